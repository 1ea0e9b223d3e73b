#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWebSocket>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "phones/phone_service.h"
#include "phones/phone_window.h"
#include "support/core/league_file.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;

// The browser, when this machine has one; without it the pages are not checked in one.
fs::path browser() {
    std::error_code ec;
    if (fs::exists("/usr/bin/chromium", ec)) return "/usr/bin/chromium";
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && fs::exists(fs::path(folder) / "chromium", ec))
            return fs::path(folder) / "chromium";
    return {};
}

// The page's DOM once the browser has run its script, at a phone's width. The server lives in
// this process, so the browser is waited for with the event loop turning, never blocked on.
// Everything but this computer resolves to nowhere: the page can reach no other host.
std::string domOf(const fs::path& chromium, const QString& url, const fs::path& profile) {
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"),
                     QStringLiteral("--no-proxy-server"),
                     QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"),
                     QStringLiteral("--user-data-dir=") + QString::fromStdString(profile.string()),
                     QStringLiteral("--window-size=390,844"),
                     QStringLiteral("--virtual-time-budget=3000"),
                     QStringLiteral("--dump-dom"),
                     url};
    if (geteuid() == 0) args.prepend(QStringLiteral("--no-sandbox"));
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    p.start(QString::fromStdString(chromium.string()), args);
    loop.exec();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    return p.readAllStandardOutput().toStdString();
}

int post(const QString& url, const QByteArray& form) {
    QNetworkAccessManager net;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* r = net.post(request, form);
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r->deleteLater();
    return status;
}

// The text of the element with `id`, as the browser left it.
std::string textOf(const std::string& dom, const std::string& id) {
    const std::regex e("id=\"" + id + "\"[^>]*>([^<]*)<");
    std::smatch m;
    return std::regex_search(dom, m, e) ? m[1].str() : std::string("(no #" + id + ")");
}

struct BrowserNight : test::WindowFixture {
    int ann = 0, bob = 0;
    BrowserNight() {
        EXPECT_TRUE(session.coursesFile.append(test::pineValleyWhite()));
        session.CurrentCourseNumber = 1;
        session.CompetitionPath = "NIGHT.REC";
        EXPECT_TRUE(session.openCompetition("NIGHT.REC"));
        for (const char* name : {"ANN", "BOB"}) {
            PlayerRecord p = test::savedTotalAlone(name, 1, 0, 8);
            p.NetTotal = 0;
            EXPECT_TRUE(session.competitionFile.append(p));
        }
        ann = 1;
        bob = 2;
    }
};

// A group's card through the real server as a phone's browser sees it: the page runs its
// script under its own content policy, shows one hole at a time, holds what was entered
// (a resend changing nothing), shows the player's signature and where it differs, and the
// leaderboard shows the card waiting, then posted once the organiser approves it.
TEST(PhonePageInBrowser, ACardEnteredAndSignedShowsOnThePageAndTheLeaderboard) {
    const fs::path chromium = browser();
    if (chromium.empty())
        GTEST_SKIP() << "no chromium on this machine: the phone pages are not checked in a browser";

    BrowserNight f;
    f.windows.setFactory(win::phon, [](AppContext& c) -> QWidget* { return new PhoneWindow(c); });
    auto* w = qobject_cast<PhoneWindow*>(f.windows.open(win::phon));
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->port(), 0);
    PhoneService& svc = *w->service();
    const QString root = QStringLiteral("http://127.0.0.1:%1").arg(w->port());
    const QString group = root + QStringLiteral("/g/") + QString::fromStdString(svc.groupToken(1));
    const QString board = root + QStringLiteral("/b/") + QString::fromStdString(svc.boardToken());
    const fs::path profile = f.folder.path() / "browser";

    const std::string first = domOf(chromium, group, profile);
    ASSERT_NE(first.find("<h1>Group 1</h1>"), std::string::npos) << first.substr(0, 400);
    EXPECT_EQ(textOf(first, "queue"), "Every entry has been received.");  // the script ran
    EXPECT_NE(first.find("<section class=\"hole\" id=\"h1\" data-h=\"1\" data-par=\""), std::string::npos);
    EXPECT_NE(first.find("<nav class=\"move\">"), std::string::npos);
    const std::regex hidden("<section class=\"hole\" id=\"h\\d+\"[^>]*hidden");
    EXPECT_EQ(std::distance(std::sregex_iterator(first.begin(), first.end(), hidden), std::sregex_iterator()),
              17);

    // Each hole as the page's script posts it, then all of it once more as a phone back in
    // signal resends its queue. Ann takes 5 everywhere but a 6 on the 5th, Bob 4s.
    for (int round = 0; round < 2; ++round)
        for (int h = 1; h <= 18; ++h) {
            const QByteArray form = QStringLiteral("js=1&h=%1&p%2=%3&p%4=4")
                                        .arg(h)
                                        .arg(f.ann)
                                        .arg(h == 5 ? 6 : 5)
                                        .arg(f.bob)
                                        .toUtf8();
            ASSERT_EQ(post(group + QStringLiteral("/score"), form), 200);
        }
    QByteArray signing = QStringLiteral("js=1&p=%1").arg(f.ann).toUtf8();
    for (int h = 1; h <= 18; ++h) signing += QStringLiteral("&s%1=5").arg(h).toUtf8();
    ASSERT_EQ(post(group + QStringLiteral("/sign"), signing), 200);

    const std::string entered = domOf(chromium, group, profile);
    const std::regex annRow(
        "<tr data-p=\"1\"[^>]*><td>ANN</td><td class=\"thru\">18</td><td class=\"gross\">91</td>");
    const std::regex bobRow(
        "<tr data-p=\"2\"[^>]*><td>BOB</td><td class=\"thru\">18</td><td class=\"gross\">72</td>");
    EXPECT_TRUE(std::regex_search(entered, annRow)) << entered;
    EXPECT_TRUE(std::regex_search(entered, bobRow));
    EXPECT_NE(
        entered.find("id=\"h5p1\" name=\"p1\" type=\"number\" inputmode=\"numeric\" min=\"1\" max=\"20\" "
                     "value=\"6\""),
        std::string::npos);
    EXPECT_NE(entered.find("<li>ANN: signed, differs from the marker on hole 5</li>"), std::string::npos);
    EXPECT_NE(entered.find("<li>BOB: not signed</li>"), std::string::npos);

    const std::string waiting = domOf(chromium, board, profile);
    EXPECT_NE(waiting.find("<td>ANN <small>(awaiting approval)</small></td>"), std::string::npos) << waiting;
    EXPECT_NE(waiting.find("<h2>Stableford</h2>"), std::string::npos);
    EXPECT_NE(waiting.find("<h2>Skins so far</h2>"), std::string::npos);
    EXPECT_EQ(waiting.find("<script"), std::string::npos);

    auto* cards = w->findChild<QTableWidget*>(QStringLiteral("cards"));
    ASSERT_EQ(cards->rowCount(), 2);
    cards->selectRow(0);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("approve")), Qt::LeftButton);
    PlayerRecord stored;
    ASSERT_TRUE(f.session.competitionFile.read(f.ann, stored));
    EXPECT_EQ(static_cast<int>(stored.GrossTotal), 91);

    const std::string posted = domOf(chromium, board, profile);
    EXPECT_NE(posted.find("<td>ANN</td>"), std::string::npos) << posted;
    EXPECT_EQ(posted.find("ANN <small>(awaiting approval)</small>"), std::string::npos);
    EXPECT_NE(posted.find("<td>BOB <small>(awaiting approval)</small></td>"), std::string::npos);

    f.prompter.expectNotice(
        QStringLiteral("The phones are disconnected. 1 card from the phones is still waiting for "
                       "approval: they are kept in the league folder and shown again when Game "
                       "Day on Phones is opened."),
        QStringLiteral("Attention"));
    w->close();
    EXPECT_TRUE(f.prompter.done());
}

// A headless browser driven over its debugging socket, as a phone's owner drives his: taps,
// typed figures, the network switched off and on. Its own profile, no other host reachable,
// and every wait bounded.
class DrivenBrowser {
public:
    DrivenBrowser(const fs::path& chromium, const fs::path& profile) {
        QStringList args{QStringLiteral("--headless"),
                         QStringLiteral("--disable-gpu"),
                         QStringLiteral("--no-first-run"),
                         QStringLiteral("--disable-background-networking"),
                         QStringLiteral("--disable-component-update"),
                         QStringLiteral("--disable-sync"),
                         QStringLiteral("--no-proxy-server"),
                         QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"),
                         QStringLiteral("--user-data-dir=") + QString::fromStdString(profile.string()),
                         QStringLiteral("--window-size=390,844"),
                         QStringLiteral("--remote-debugging-address=127.0.0.1"),
                         QStringLiteral("--remote-debugging-port=0"),
                         QStringLiteral("about:blank")};
        if (geteuid() == 0) args.prepend(QStringLiteral("--no-sandbox"));
        m_process.start(QString::fromStdString(chromium.string()), args);
        // The browser names its socket on its error output once it listens.
        QString address;
        QByteArray said;
        waitFor(
            [&] {
                said += m_process.readAllStandardError();
                const qsizetype at = said.indexOf("ws://");
                if (at < 0 || said.indexOf('\n', at) < 0) return false;
                address = QString::fromUtf8(said.mid(at, said.indexOf('\n', at) - at)).trimmed();
                return true;
            },
            30000);
        if (address.isEmpty()) return;
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& m) {
            m_messages.push_back(QJsonDocument::fromJson(m.toUtf8()).object());
        });
        m_socket.open(QUrl(address));
        waitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 10000);
    }
    ~DrivenBrowser() {
        m_socket.close();
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ready() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // Opens `url` in a page of its own the size of a phone's screen, from now on the one driven.
    bool open(const QString& url) {
        const QJsonObject target =
            call(QStringLiteral("Target.createTarget"), {{"url", QStringLiteral("about:blank")}}, false);
        const QJsonObject attached = call(QStringLiteral("Target.attachToTarget"),
                                          {{"targetId", target.value("targetId")}, {"flatten", true}}, false);
        m_session = attached.value("sessionId").toString();
        if (m_session.isEmpty()) return false;
        call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
             {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 3}, {"mobile", true}});
        call(QStringLiteral("Page.navigate"), {{"url", url}});
        waitFor([&] { return evaluate(QStringLiteral("location.href")) == url; }, 20000);
        // Loaded and its script run: the queue line is filled by the script.
        return waitFor([&] { return evaluate(QStringLiteral("document.readyState")) == "complete"; }, 20000);
    }
    void offline(bool off) {
        call(QStringLiteral("Network.enable"), {});
        call(QStringLiteral("Network.emulateNetworkConditions"),
             {{"offline", off}, {"latency", 0}, {"downloadThroughput", -1}, {"uploadThroughput", -1}});
    }
    // The value of `expression` in the page, as text.
    QString evaluate(const QString& expression) {
        const QJsonObject r =
            call(QStringLiteral("Runtime.evaluate"),
                 {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
        const QJsonValue v = r.value("result").toObject().value("value");
        return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble()) : QString();
    }

    template <class Done>
    static bool waitFor(Done done, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

private:
    QJsonObject call(const QString& method, const QJsonObject& params, bool inPage = true) {
        const int id = ++m_id;
        QJsonObject m{{"id", id}, {"method", method}, {"params", params}};
        if (inPage) m.insert("sessionId", m_session);
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact)));
        QJsonObject answer;
        waitFor(
            [&] {
                for (auto it = m_messages.begin(); it != m_messages.end(); ++it)
                    if (it->value("id").toInt() == id) {
                        answer = it->value("result").toObject();
                        m_messages.erase(it);
                        return true;
                    }
                return false;
            },
            20000);
        return answer;
    }

    QProcess m_process;
    QWebSocket m_socket;
    std::vector<QJsonObject> m_messages;
    QString m_session;
    int m_id = 0;
};

// The marker enters the card on the phone, hole by hole through the page's own buttons; with
// the signal gone the entries wait in the phone and the page says so, and they arrive once it
// is back. A player signs his card on the same page, and the leaderboard shows it waiting.
TEST(PhonePageInBrowser, TheMarkerEntersTheCardOnThePageThroughADroppedSignal) {
    const fs::path chromium = browser();
    if (chromium.empty())
        GTEST_SKIP() << "no chromium on this machine: the phone pages are not checked in a browser";

    BrowserNight f;
    f.windows.setFactory(win::phon, [](AppContext& c) -> QWidget* { return new PhoneWindow(c); });
    auto* w = qobject_cast<PhoneWindow*>(f.windows.open(win::phon));
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->port(), 0);
    PhoneService& svc = *w->service();
    const QString root = QStringLiteral("http://127.0.0.1:%1").arg(w->port());

    DrivenBrowser phone(chromium, f.folder.path() / "phone");
    ASSERT_TRUE(phone.ready());
    ASSERT_TRUE(phone.open(root + QStringLiteral("/g/") + QString::fromStdString(svc.groupToken(1))));
    EXPECT_EQ(phone.evaluate(QStringLiteral("String(window.innerWidth)")), QStringLiteral("390"));
    EXPECT_EQ(phone.evaluate(QStringLiteral("document.getElementById('queue').textContent")),
              QStringLiteral("Every entry has been received."));

    // One hole as the marker enters it: a tap on "+" from empty gives the par, typed figures
    // otherwise, then "Enter hole". Ann takes 5s but a 6 on the 5th, Bob the par (4s here).
    auto enterHole = [&](int h) {
        const QString js = QStringLiteral(
                               "(function(){var s=document.getElementById('h%1');"
                               "if(s.hidden) return 'hole %1 not shown';"
                               "document.getElementById('h%1p1').value='%2';"
                               "document.getElementById('h%1p2').value='';"
                               "s.querySelectorAll('button.step')[3].click();"
                               "s.querySelector('button.go').click();return 'ok';})()")
                               .arg(h)
                               .arg(h == 5 ? 6 : 5);
        return phone.evaluate(js);
    };
    const auto& pars = svc.night().pars;
    for (int h = 1; h <= 9; ++h) ASSERT_EQ(enterHole(h), QStringLiteral("ok")) << h;
    ASSERT_TRUE(DrivenBrowser::waitFor(
        [&] { return svc.journal().cards.contains(f.bob) && svc.journal().cards.at(f.bob).marker[8] > 0; },
        20000));

    phone.offline(true);
    for (int h = 10; h <= 18; ++h) ASSERT_EQ(enterHole(h), QStringLiteral("ok")) << h;
    EXPECT_TRUE(DrivenBrowser::waitFor(
        [&] {
            return phone.evaluate(QStringLiteral("document.getElementById('queue').textContent"))
                .contains(QStringLiteral("not yet received"));
        },
        5000));
    EXPECT_EQ(svc.journal().cards.at(f.ann).marker[9], 0);  // nothing came through the dropped signal
    EXPECT_EQ(phone.evaluate(
                  QStringLiteral("document.querySelector('#totals tr[data-p=\"1\"] .gross').textContent")),
              QStringLiteral("91"));  // the running total counts what waits in the phone

    phone.offline(false);
    ASSERT_TRUE(DrivenBrowser::waitFor(
        [&] {
            return phone.evaluate(QStringLiteral("document.getElementById('queue').textContent")) ==
                   QStringLiteral("Every entry has been received.");
        },
        20000));
    const PhoneCard& ann = svc.journal().cards.at(f.ann);
    const PhoneCard& bob = svc.journal().cards.at(f.bob);
    for (std::size_t h = 0; h < 18; ++h) {
        EXPECT_EQ(ann.marker[h], h == 4 ? 6 : 5) << h;
        EXPECT_EQ(bob.marker[h], pars[h]) << h;
    }

    // Bob signs his own card on the group's page, one figure his marker does not have.
    const QString sign = QStringLiteral(
        "(function(){var f=document.querySelector('form.signing');f.elements['p'].value='2';"
        "var pars=%1;for(var h=1;h<=18;h++)f.elements['s'+h].value=String(h===7?pars[h-1]+1:pars[h-1]);"
        "f.querySelector('button.go').click();return document.getElementById('note').textContent;})()");
    QString parList = QStringLiteral("[");
    for (std::size_t h = 0; h < 18; ++h)
        parList += (h ? QStringLiteral(",") : QString()) + QString::number(pars[h]);
    EXPECT_EQ(phone.evaluate(sign.arg(parList + QStringLiteral("]"))),
              QStringLiteral("Card signed: it reaches the organiser with the marker's."));
    ASSERT_TRUE(DrivenBrowser::waitFor(
        [&] { return svc.journal().cards.at(f.bob).signedFigures.has_value(); }, 20000));
    EXPECT_EQ(svc.journal().cards.at(f.bob).differingHoles(), std::vector<int>{6});

    ASSERT_TRUE(phone.open(root + QStringLiteral("/b/") + QString::fromStdString(svc.boardToken())));
    const QString board = phone.evaluate(QStringLiteral("document.body.innerText"));
    EXPECT_TRUE(board.contains(QStringLiteral("ANN (awaiting approval)"))) << board.toStdString();
    EXPECT_TRUE(board.contains(QStringLiteral("Skins so far"))) << board.toStdString();
    EXPECT_EQ(phone.evaluate(QStringLiteral("String(document.scripts.length)")), QStringLiteral("0"));
    // Nothing at a phone's width runs off its side.
    EXPECT_EQ(phone.evaluate(QStringLiteral("String(document.documentElement.scrollWidth <= 390)")),
              QStringLiteral("true"));

    f.prompter.expectNotice(
        QStringLiteral("The phones are disconnected. 2 cards from the phones are still waiting for "
                       "approval: they are kept in the league folder and shown again when Game "
                       "Day on Phones is opened."),
        QStringLiteral("Attention"));
    w->close();
    EXPECT_TRUE(f.prompter.done());
}

}  // namespace
}  // namespace parvane
