// A game day's load on the phone server: 60 phones (15 groups of 4, one a player, each
// player's card marked and then signed) entering 18 holes over the real server on this computer,
// every entry sent as the page's script sends it and a share of them sent again as a phone
// back in signal does. Each phone is a thread of its own with its own connections, so the
// server's event loop here sees them as it sees phones. At the end the journal must hold every
// figure once, as last sent, and each request's time from connect to the whole answer is
// given at the 50th, 95th and 99th percentile; the service alone (PhoneService::handle, the
// journal written to disk each time) is timed apart.
//
//   parvane_phones_bench [seconds]   (default 120: the whole day's entries in two minutes)
#include <unistd.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "phones/phone_journal.h"
#include "phones/phone_server.h"
#include "phones/phone_service.h"
#include "storage/session.h"

namespace {

using namespace parvane;
using Steady = std::chrono::steady_clock;

constexpr int kGroups = 15;
constexpr int kPlayers = kGroups * 4;

std::filesystem::path makeLeague(Session*& out) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("parvane-bench-phones-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto* s = new Session(folder);
    if (!s->OpenDataFiles().ok()) std::abort();
    CourseRecord course;
    course.CourseName.set("OAK HILL");
    course.Pars.fill(4);
    course.TotalPar = 72;
    for (int h = 0; h < 18; ++h)
        course.HandicapHoles[static_cast<std::size_t>(h)] = static_cast<std::int16_t>(h + 1);
    if (!s->coursesFile.append(course)) std::abort();
    s->countCourses();
    s->CurrentCourseNumber = 1;
    s->CompetitionPath = "NIGHT.REC";
    if (!s->openCompetition("NIGHT.REC")) std::abort();
    for (int m = 0; m < kPlayers; ++m) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set("MEMBER " + std::to_string(m + 1));
        p.InPlay.set("Y");
        p.GroupNumber = static_cast<std::int16_t>(m / 4 + 1);
        p.CourseNumber = 1;
        p.CourseHandicap = static_cast<std::int16_t>(m % 30);
        if (!s->competitionFile.append(p)) std::abort();
    }
    out = s;
    return folder;
}

int strokesOf(int record, int hole, int round) {
    return 3 + (record + hole + round) % 5;
}

// One request on a connection of its own, as a phone opens one for each: the status, or 0.
int send(quint16 port, const std::string& path, const std::string& form) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000)) return 0;
    const std::string request = "POST " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(form.size()) + "\r\n\r\n" + form;
    socket.write(request.data(), static_cast<qint64>(request.size()));
    // The answer is whole once its head and the length it gives have come.
    QByteArray answer;
    auto whole = [&] {
        const qsizetype head = answer.indexOf("\r\n\r\n");
        if (head < 0) return false;
        const qsizetype at = answer.toLower().indexOf("content-length:");
        const qsizetype length =
            at < 0 || at > head ? 0
                                : answer.mid(at + 15, head - at - 15).split('\r')[0].trimmed().toLongLong();
        return answer.size() >= head + 4 + length;
    };
    while (!whole() && socket.waitForReadyRead(5000)) answer += socket.readAll();
    // "HTTP/1.1 200 ..."
    return answer.size() > 12 ? answer.mid(9, 3).toInt() : 0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void report(const char* what, const std::vector<double>& ms) {
    std::printf("%-34s %6zu requests   p50 %7.2f ms   p95 %7.2f ms   p99 %7.2f ms   max %7.2f ms\n", what,
                ms.size(), percentile(ms, 0.50), percentile(ms, 0.95), percentile(ms, 0.99),
                ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 120.0;
    Session* s = nullptr;
    const auto folder = makeLeague(s);

    // The service alone: one group's card, each hole a request, on a journal of its own.
    {
        const auto alone = folder / "alone";
        std::filesystem::create_directories(alone);
        PhoneService svc(alone, phoneNightOf(*s), PhoneJournal{});
        std::vector<double> ms;
        for (int round = 0; round < 3; ++round)
            for (int r = 1; r <= kPlayers; ++r)
                for (int h = 1; h <= 18; ++h) {
                    PhoneRequest q;
                    q.method = "POST";
                    q.path = "/g/" + svc.groupToken((r - 1) / 4 + 1) + "/score";
                    q.form = {{"js", "1"}, {"h", std::to_string(h)}, {"p" + std::to_string(r), "4"}};
                    const auto t0 = Steady::now();
                    if (svc.handle(q).status != 200) std::abort();
                    ms.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
                }
        report("service alone (journal written)", ms);
    }

    PhoneService svc(folder, phoneNightOf(*s), *readPhoneJournal(folder));
    PhoneServer server(svc);
    QString error;
    const quint16 port = server.start(error);
    if (port == 0) {
        std::fprintf(stderr, "the server did not start: %s\n", qPrintable(error));
        return 1;
    }

    std::mutex lock;
    std::vector<double> ms;
    std::atomic<int> failed{0}, refused{0}, done{0}, resent{0};
    std::vector<std::thread> phones;
    const auto start = Steady::now();
    // Each phone marks one player's card and signs it: 18 holes spread over the time given, a
    // fifth of them sent twice (the second time as the queue's resend, with the same figure).
    for (int r = 1; r <= kPlayers; ++r) {
        const std::string base = "/g/" + svc.groupToken((r - 1) / 4 + 1);
        phones.emplace_back([&, r, base] {
            std::mt19937 random(static_cast<unsigned>(r));
            std::uniform_real_distribution<double> jitter(0.5, 1.5);
            // As the page's script does: an entry the computer could not store, or that got no
            // answer, is sent again a few seconds later, until it is stored.
            auto timed = [&](const std::string& path, const std::string& form) {
                for (int attempt = 0; attempt < 10; ++attempt) {
                    const auto t0 = Steady::now();
                    const int status = send(port, path, form);
                    const double took = std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
                    {
                        const std::lock_guard<std::mutex> g(lock);
                        ms.push_back(took);
                    }
                    if (status == 200) return;
                    ++refused;
                    std::fprintf(stderr, "%s: %d after %.1f ms, sent again\n", path.c_str(), status, took);
                    std::this_thread::sleep_for(std::chrono::seconds(4));
                }
                ++failed;
            };
            const double gap = seconds / 19.0;
            for (int h = 1; h <= 18; ++h) {
                std::this_thread::sleep_for(std::chrono::duration<double>(gap * jitter(random)));
                const std::string form = "js=1&h=" + std::to_string(h) + "&p" + std::to_string(r) + "=" +
                                         std::to_string(strokesOf(r, h, 0));
                timed(base + "/score", form);
                if (random() % 5 == 0) {
                    ++resent;
                    timed(base + "/score", form);
                }
            }
            std::string sign = "js=1&p=" + std::to_string(r);
            for (int h = 1; h <= 18; ++h)
                sign += "&s" + std::to_string(h) + "=" + std::to_string(strokesOf(r, h, 0));
            timed(base + "/sign", sign);
            if (++done == kPlayers)
                QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        });
    }

    // The desktop's side meanwhile: how late the event loop turns for a timer due every 10 ms.
    std::vector<double> lateness;
    QTimer tick;
    auto last = Steady::now();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = Steady::now();
        lateness.push_back(std::chrono::duration<double, std::milli>(now - last).count() - 10.0);
        last = now;
    });
    tick.start(10);
    app.exec();
    for (std::thread& t : phones) t.join();
    const double wall = std::chrono::duration<double>(Steady::now() - start).count();

    // Every figure once, as sent; every card signed as marked.
    const auto journal = readPhoneJournal(folder);
    int wrong = 0;
    for (int r = 1; r <= kPlayers; ++r) {
        const auto it = journal->cards.find(r);
        if (it == journal->cards.end() || !it->second.signedFigures || !it->second.differingHoles().empty()) {
            ++wrong;
            continue;
        }
        for (int h = 1; h <= 18; ++h)
            if (it->second.marker[static_cast<std::size_t>(h - 1)] != strokesOf(r, h, 0)) ++wrong;
    }
    std::printf(
        "%d phones, %d groups, %.1f s; %d resends; %d refused and sent again; %d never stored; %d cards "
        "waiting; %d wrong figures\n",
        kPlayers, kGroups, wall, resent.load(), refused.load(), failed.load(), journal->waitingCount(),
        wrong);
    report("over the network (connect to answer)", ms);
    report("event loop lateness (10 ms timer)", lateness);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    delete s;
    return wrong == 0 && failed == 0 ? 0 : 1;
}
