/*
 * Runs the phone window with its real server and talks to it over HTTP on the local machine, while
 * clicking its buttons as the organiser would. Scores posted by send() reach the window's
 * PhoneService, appear in its table of cards, and are approved, edited or sent back there; the
 * tests then read the competition file to see what was stored. Questions and notices go to a
 * prompter, which has to be told what to expect before the action that raises them. Closing the
 * window ends the server but leaves the waiting cards in the league folder for the next opening.
 */
#include "phones/phone_window.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrlQuery>

#include "phones/phone_service.h"
#include "support/core/league_file.h"
#include "support/ui/pdf_text.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

// A plain copy of the answer, because the QNetworkReply belongs to a manager that ends with
// send(). The status stays 0 when no HTTP answer arrived, and error then tells why.
struct Reply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray header(const char* name) const { return headers.value(name); }
    QMap<QByteArray, QByteArray> headers;
};

// One request through the real network stack, to the server on this computer.
Reply send(const QString& url, const QByteArray* form = nullptr) {
    QNetworkAccessManager net;
    QNetworkRequest request{QUrl(url)};
    // Keeps Qt from following a redirect, so that a test sees the status the server itself gave.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* r = nullptr;
    if (form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        r = net.post(request, *form);
    } else {
        r = net.get(request);
    }
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Gives up after ten seconds so that a silent server cannot hang the test. The loop is the
    // timer's context, so a timer still pending is dropped when the loop goes out of scope.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply out;
    out.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.error = r->error();
    out.body = r->readAll();
    for (const auto& [name, value] : r->rawHeaderPairs()) out.headers.insert(name, value);
    r->deleteLater();
    return out;
}

// A league with one course and an open competition file, in which Ann and Bob form group 1 with no
// round yet. Their record numbers, 1 and 2, follow from the order in which they are appended, so
// that order must not change.
struct PhoneNightFixture : test::WindowFixture {
    int ann = 0, bob = 0;
    PhoneNightFixture() {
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
    // Opens the window through the window manager, as the program does. The result is null if what
    // opened is not a PhoneWindow.
    PhoneWindow* open() {
        windows.setFactory(win::phon, [](AppContext& c) -> QWidget* { return new PhoneWindow(c); });
        return qobject_cast<PhoneWindow*>(windows.open(win::phon));
    }
    QString local(PhoneWindow* w, const QString& path) const {
        // The port is asked from the window each time, so the address is valid only while that
        // window is open.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(w->port()).arg(path);
    }
};

TEST(PhoneWindow, PhonesEnterThroughTheServerAndTheOrganiserApprovesOnce) {
    PhoneNightFixture f;
    auto* w = f.open();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->port(), 0);
    PhoneService& svc = *w->service();
    const QString group = QStringLiteral("/g/") + QString::fromStdString(svc.groupToken(1));
    EXPECT_TRUE(w->linkOf(1).endsWith(group));
    EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("code_1")), nullptr);
    EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("code_0")), nullptr);

    // One sheet per group and one for the leaderboard, each with its link and its players.
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
    const QString pdf = QString::fromStdString((f.folder.path() / "print.pdf").string());
    EXPECT_EQ(test::pdfPageCount(pdf), 2);
    const QString printed = test::pdfText(pdf).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Group 1 ANN BOB"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(w->linkOf(1)))
        << printed.toStdString() << " / " << w->linkOf(1).toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Leaderboard")));

    const Reply page = send(f.local(w, group));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page.header("Content-Security-Policy"), QByteArray(kPhoneContentPolicy));
    EXPECT_TRUE(page.body.contains("ANN"));
    // Well formed, with 32 hexadecimal digits, but not a token that was given out.
    EXPECT_EQ(send(f.local(w, QStringLiteral("/g/0123456789abcdef0123456789abcdef"))).status, 404);
    EXPECT_EQ(send(f.local(w, QStringLiteral("/NIGHT.REC"))).status, 404);

    // The whole card, hole by hole, once as the script sends it and once more as a resend.
    for (int round = 0; round < 2; ++round)
        for (int h = 1; h <= 18; ++h) {
            // For hole 5 this gives js=1&h=5&p1=6&p2=4. Ann has 5 on the other seventeen holes, so
            // her gross is 17 x 5 + 6 = 91. The second pass sends the same figures and must change
            // nothing.
            const QByteArray form = QStringLiteral("js=1&h=%1&p%2=%3&p%4=4")
                                        .arg(h)
                                        .arg(f.ann)
                                        .arg(h == 5 ? 6 : 5)
                                        .arg(f.bob)
                                        .toUtf8();
            ASSERT_EQ(send(f.local(w, group + QStringLiteral("/score")), &form).status, 200);
        }
    const QByteArray bad = QStringLiteral("js=1&h=3&p%1=25").arg(f.ann).toUtf8();
    EXPECT_EQ(send(f.local(w, group + QStringLiteral("/score")), &bad).status, 400);
    const QByteArray huge(200 * 1024, 'x');
    const Reply flood = send(f.local(w, group + QStringLiteral("/score")), &huge);
    // Asks merely that the flood is not accepted. A server that drops the connection without an
    // answer leaves the status at 0, which passes too.
    EXPECT_NE(flood.status, 200);
    // Index 4 is hole 5. Neither the refused 25 nor the flood has disturbed the card.
    EXPECT_EQ(svc.journal().cards.at(f.ann).marker[4], 6);
    EXPECT_EQ(svc.journal().waitingCount(), 2);

    auto* cards = w->findChild<QTableWidget*>(QStringLiteral("cards"));
    ASSERT_EQ(cards->rowCount(), 2);
    EXPECT_EQ(cards->item(0, 0)->text(), QStringLiteral("ANN"));
    EXPECT_EQ(cards->item(0, 2)->text(), QStringLiteral("18 of 18"));
    EXPECT_EQ(cards->item(0, 3)->text(), QStringLiteral("91"));
    EXPECT_EQ(cards->item(0, 5)->text(), QStringLiteral("Not signed"));

    int announced = 0;
    // Other windows learn of the posted round from this signal, and one approval must send it
    // exactly once.
    QObject::connect(f.ctx.league.get(), &LeagueEvents::leagueChanged, [&](QObject*) { ++announced; });
    // The approve button works on the selected row, so the selection comes first.
    cards->selectRow(0);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("approve")), Qt::LeftButton);
    // Ann had no round in the file, so the card is posted without a question about replacing one.
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(announced, 1);
    PlayerRecord stored;
    ASSERT_TRUE(f.session.competitionFile.read(f.ann, stored));
    EXPECT_EQ(static_cast<int>(stored.GrossTotal), 91);
    EXPECT_EQ(stored.HoleScores[4], 6);
    // An approved card leaves the table, and Bob's is the one remaining.
    EXPECT_EQ(cards->rowCount(), 1);
    const QByteArray late = QStringLiteral("js=1&h=1&p%1=3").arg(f.ann).toUtf8();
    EXPECT_EQ(send(f.local(w, group + QStringLiteral("/score")), &late).status, 409);

    // The board sees the posted card and the waiting one, marked as such.
    const Reply board = send(f.local(w, QStringLiteral("/b/") + QString::fromStdString(svc.boardToken())));
    EXPECT_EQ(board.status, 200);
    EXPECT_TRUE(board.body.contains("<td>ANN</td>"));
    EXPECT_TRUE(board.body.contains("BOB <small>(awaiting approval)</small>"));

    // Closed, it says what still waits and the phones reach nothing any more.
    const QString url = f.local(w, group);
    const std::string oldToken = svc.groupToken(1);
    f.prompter.expectNotice(
        QStringLiteral("The phones are disconnected. 1 card from the phones is still waiting for "
                       "approval: they are kept in the league folder and shown again when Game "
                       "Day on Phones is opened."),
        QStringLiteral("Attention"));
    w->close();
    // Carries out the deletion that close() leaves for later, without waiting for the event loop.
    // The port has to be free of its server before the next request can be refused.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(send(url).error, QNetworkReply::ConnectionRefusedError);

    // Opened again, the waiting card is there, under new codes.
    auto* again = f.open();
    ASSERT_NE(again, nullptr);
    // The card was read back from the league folder, since the first window and its service are
    // gone.
    EXPECT_EQ(again->service()->journal().waitingCount(), 1);
    EXPECT_NE(again->service()->groupToken(1), oldToken);
    f.prompter.expectNotice(
        QStringLiteral("The phones are disconnected. 1 card from the phones is still waiting for "
                       "approval: they are kept in the league folder and shown again when Game "
                       "Day on Phones is opened."),
        QStringLiteral("Attention"));
    again->close();
}

TEST(PhoneWindow, ARoundTypedAtTheDeskIsReplacedOnlyWhenSaidAndACardCanBeEditedOrSentBack) {
    PhoneNightFixture f;
    // Gives Ann a round of 18 x 6 = 108 in the file before any phone connects, so that approving
    // her card has something to replace.
    PlayerRecord typed = test::savedRound(test::pineValleyWhite(), "ANN", 1, test::allHoles(6), 8);
    ASSERT_TRUE(f.session.competitionFile.write(f.ann, typed));
    PhoneWindow* w = f.open();
    ASSERT_GT(w->port(), 0);
    PhoneService& svc = *w->service();
    const QString score =
        f.local(w, QStringLiteral("/g/") + QString::fromStdString(svc.groupToken(1)) + "/score");
    for (int h = 1; h <= 18; ++h) {
        const QByteArray form = QStringLiteral("js=1&h=%1&p%2=4&p%3=5").arg(h).arg(f.ann).arg(f.bob).toUtf8();
        ASSERT_EQ(send(score, &form).status, 200);
    }
    auto* cards = w->findChild<QTableWidget*>(QStringLiteral("cards"));
    ASSERT_EQ(cards->rowCount(), 2);
    const QString question = QStringLiteral(
        "The competition file already holds a round of ANN. Replace it with the card from the phone?");
    cards->selectRow(0);
    // Answered with No, the approval must leave the file alone: the gross read below is still 108
    // and not the card's 72.
    f.prompter.expect(question, QStringLiteral("Attention"), Buttons::YesNo, Icon::Question, Answer::No);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("approve")), Qt::LeftButton);
    EXPECT_TRUE(f.prompter.done());
    PlayerRecord stored;
    ASSERT_TRUE(f.session.competitionFile.read(f.ann, stored));
    EXPECT_EQ(static_cast<int>(stored.GrossTotal), 108);

    // Edited before posting: the organiser's figures are what the file gets.
    PhoneFigures corrected{};
    corrected.fill(4);
    corrected[17] = 7;
    // Stands in for the dialog that asks for corrected figures. Seventeen holes of 4 and a 7 on
    // the last make 17 x 4 + 7 = 75. The lambda holds corrected by reference, so the array must
    // outlive the click.
    w->askFigures = [&](const PhoneCard&) { return std::optional<PhoneFigures>(corrected); };
    f.prompter.expect(question, QStringLiteral("Attention"), Buttons::YesNo, Icon::Question, Answer::Yes);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("edit")), Qt::LeftButton);
    EXPECT_TRUE(f.prompter.done());
    ASSERT_TRUE(f.session.competitionFile.read(f.ann, stored));
    EXPECT_EQ(static_cast<int>(stored.GrossTotal), 75);
    EXPECT_EQ(stored.HoleScores[17], 7);

    // Bob's card goes back with a reason his group's page shows.
    ASSERT_EQ(cards->rowCount(), 1);
    cards->selectRow(0);
    w->askReason = [] { return std::optional<QString>(QStringLiteral("Hole 9 was a 6")); };
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("reject")), Qt::LeftButton);
    // Unlike an approved card, a rejected one keeps its row, which shows the reason.
    EXPECT_EQ(cards->item(0, 7)->text(), QStringLiteral("Sent back: Hole 9 was a 6"));
    EXPECT_TRUE(send(f.local(w, QStringLiteral("/g/") + QString::fromStdString(svc.groupToken(1))))
                    .body.contains("sent back: Hole 9 was a 6"));
    ASSERT_TRUE(f.session.competitionFile.read(f.bob, stored));
    EXPECT_EQ(stored.GrossTotal, 0);

    // Another competition file opened ends the night: its record numbers are not these cards'.
    QPointer<PhoneWindow> alive(w);
    ASSERT_TRUE(f.session.openCompetition("OTHER.REC"));
    f.session.CompetitionPath = "OTHER.REC";
    // No card is waiting now: Ann's is posted and Bob's was sent back. The notice has to be
    // expected before the change is announced, because the window closes itself in answer to it.
    f.prompter.expectNotice(QStringLiteral("The phones are disconnected. No card is waiting for approval."),
                            QStringLiteral("Attention"));
    f.ctx.leagueChanged(nullptr);
    EXPECT_TRUE(f.prompter.done());
    // The window is deleted through a deferred event, which has to be delivered before the pointer
    // can be seen to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

}  // namespace
}  // namespace parvane
