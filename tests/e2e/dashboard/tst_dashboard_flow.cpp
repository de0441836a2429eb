// The dashboard of each desktop role after the shell's real reload from lumora-devserver: its cards
// agree with the service's answers read here as plain JSON, and the chart lays out every day sent.
#include "dashboard/attendance_chart.h"
#include "dashboard/dashboard_figures.h"
#include "devserver_fixture.h"
#include "services/memory_store.h"
#include "session/login_controller.h"
#include "session/session_gate.h"
#include "shell/shell_controller.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace std::chrono_literals;

namespace {

// Any value that is not a string, null for example, becomes an empty string instead of making get
// throw, so such a review status matches nothing.
QString lowered(const devtest::Json& text) {
    return text.is_string() ? QString::fromStdString(text.get<std::string>()).toLower() : QString();
}

} // namespace

// One server process serves every data row, while each row signs in afresh with its own store,
// gate and shell. The expected figures are worked out from the raw answers first, then compared
// with what the controllers show.
class DashboardFlowTest : public QObject {
    Q_OBJECT

private:
    // Declared before server_ so that it is destroyed after it: the folder holding the database
    // must outlive the server.
    QTemporaryDir dir_;
    std::unique_ptr<devtest::DevServer> server_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<devtest::DevServer>(dir_.filePath(QStringLiteral("dashboard.sqlite")));
        QVERIFY2(server_->start(), qPrintable(server_->error()));
    }

    // The start of each email matters, because the test derives the role from it; the companion is
    // the case where neither prefix matches.
    void figuresAgreeWithTheService_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("participantsPath");
        QTest::newRow("mentor") << "mentor@lumora.test"
                                << "mobile/mentor/participants/";
        QTest::newRow("companion") << "guru@lumora.test"
                                   << "mobile/guru/participants/";
        QTest::newRow("administrator") << "admin@lumora.test"
                                       << "mobile/admin/summary/";
    }

    void figuresAgreeWithTheService() {
        QFETCH(QString, email);
        QFETCH(QString, participantsPath);

        // What the service says, read as plain JSON.
        devtest::Http http;
        const std::optional<devtest::Session> raw = devtest::signIn(http, *server_, email);
        QVERIFY(raw);
        const bool admin = email.startsWith(QLatin1String("admin"));
        const bool mentor = email.startsWith(QLatin1String("mentor"));
        const devtest::Json data = devtest::dataOf(http, *server_, raw->token, participantsPath);
        // A missing key falls back to an empty array, so an answer without participants gives a
        // count and average of 0 rather than an exception.
        const devtest::Json participants = data.value("participants", devtest::Json::array());
        const devtest::Json trend = data.value("attendance_trend", devtest::Json::array());
        qint64 percentSum = 0;
        // A participant without attendance_percent adds 0 to the sum but still counts in the
        // divisor.
        for (const auto& participant : participants)
            percentSum += participant.value("attendance_percent", 0);
        int graded = 0;
        int pending = 0;
        if (mentor) {
            const devtest::Json logbooks =
                devtest::dataOf(http, *server_, raw->token, "logbook/assigned/")["logbooks"];
            // The conditional yields the counter itself, so each logbook raises exactly one of the
            // two. Only "dinilai", in any letter case, is graded; every other status is pending.
            for (const auto& logbook : logbooks)
                (lowered(logbook["review_status"]) == QLatin1String("dinilai") ? graded : pending) += 1;
        }
        const std::size_t mentors =
            admin ? 0 : devtest::dataOf(http, *server_, raw->token, "mentors/")["mentors"].size();
        // Whole-number division drops the fraction: 90, 85, 80 and 80 sum to 335, and 335 / 4
        // gives 83. The empty check prevents a division by zero.
        const qint64 average = participants.empty() ? 0 : percentSum / qint64(participants.size());

        // The console: signed in through the login screen's logic, the shell's first reload.
        SessionGate gate(std::make_shared<MemoryStore>(),
                         ApiOptions{QUrl(server_->api(QString())), 5000ms, 10000ms});
        // The gate reaches its login view through the event loop, so the form is filled only after
        // that.
        QTRY_COMPARE(gate.view(), SessionGate::Login);
        LoginController login;
        login.setGate(&gate);
        login.setEmail(email);
        login.setPassword(QString::fromLatin1(devtest::demoPassword));
        login.submit();
        QTRY_COMPARE_WITH_TIMEOUT(gate.view(), SessionGate::Shell, 10000);
        ShellController shell(&gate, 60000ms);
        // The dashboard reads its figures from the shell, so they are compared only once the
        // reload has ended, and ended without an error.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.reloading(), 10000);
        QVERIFY2(!shell.hasError(), qPrintable(shell.errorText()));

        DashboardController dashboard;
        dashboard.setShell(&shell);
        QStringList cards;
        // Joining label and value lets a single list comparison check the order, wording and
        // numbers of the cards.
        for (const QVariant& card : dashboard.metrics())
            cards.append(card.value<Metric>().label + u' ' + card.value<Metric>().value);
        // For an administrator without participants the first card counts the top-level entries of
        // the answer: six keys give "Data ringkasan 6".
        const QString first = admin && participants.empty() && mentors == 0
                                  ? QStringLiteral("Data ringkasan %1").arg(data.size())
                                  : QStringLiteral("Peserta %1").arg(participants.size());
        QCOMPARE(cards, (QStringList{first, QStringLiteral("Menunggu review %1").arg(pending),
                                     QStringLiteral("Rata-rata hadir %1%").arg(average),
                                     QStringLiteral("Assignment dinilai %1").arg(graded)}));
        // The attendance list stops at 8 entries: 3 participants give 3, 20 give 8.
        QCOMPARE(dashboard.attendance().size(), std::min<qsizetype>(participants.size(), 8));
        QCOMPARE(dashboard.showsDesktopInfo(), participants.empty() && pending + graded == 0);

        // The chart stands every day the service sent, in its order.
        QVERIFY(!trend.empty());
        const ChartGeometry geometry = chartGeometry(shell.trend()->records(), QSizeF(1000, 280));
        // Must pass before the loop, which indexes the labels by the position in trend; a failed
        // comparison leaves the function here.
        QCOMPARE(geometry.dateLabels.size(), qsizetype(trend.size()));
        for (std::size_t i = 0; i < trend.size(); ++i) {
            const QString date = QString::fromStdString(trend[i]["date"].get<std::string>());
            QCOMPARE(geometry.dateLabels[qsizetype(i)].text, shortDate(date));
        }
        QVERIFY(!geometry.checkIn.runs.isEmpty());
    }

    // Releases the server while its temporary folder still exists.
    void cleanupTestCase() { server_.reset(); }
};

QTEST_GUILESS_MAIN(DashboardFlowTest)
#include "tst_dashboard_flow.moc"
