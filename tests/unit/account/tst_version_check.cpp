// The update check: the version comparison against the installed 1.0.6, the release as read from the
// service's answer, and the check's reports against a scripted service and a dead one.
#include "account/version_check.h"
#include "gate_test_support.h"
#include "session/session_gate.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

JsonBody bodyOf(const QByteArray& json) {
    return JsonDocument::parse(json.toStdString());
}

// Owns the scripted server that the gate talks to. Tests declare the harness first, then the gate,
// then the check, so destruction runs in reverse and the server outlives both of its users.
struct Harness {
    explicit Harness(ScriptedServer::Handler handler) : server(std::move(handler)) {}
    // Without an argument the gate talks to the harness's own server; a given address replaces it,
    // which is how the dead service is played. The caller owns the returned gate.
    std::unique_ptr<SessionGate> startGate(std::optional<QUrl> baseUrl = std::nullopt) {
        // Signed in: the check runs as the session's work.
        auto store = std::make_shared<MemoryStore>();
        // The session is put in the store before the gate is built on it, so the gate has one to
        // restore when it starts.
        storeSession(*store, "mentor", QStringLiteral("token-1"), 3600);
        auto gate = std::make_unique<SessionGate>(store, optionsFor(baseUrl.value_or(server.baseUrl())));
        // QTRY_VERIFY leaves its function with a plain return, which does not compile in one that
        // returns a pointer, hence the lambda. A timeout marks the test as failed but leaves just
        // the lambda, so the gate is still handed back.
        [&] { QTRY_VERIFY(gate->view() != SessionGate::Restoring); }();
        return gate;
    }
    ScriptedServer server;
};

ScriptedReply answerWith(const QByteArray& body) {
    return ScriptedReply::json(200, body);
}

} // namespace

class VersionCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A session ended in a test is told to the service in the background; the gate's end aborts that,
    // and the aborted work finishes from the event loop: let it, before the next test or the exit.
    void cleanup() { drainEvents(); }

    // The rows of compareWithInstalled and the titles in resultDialog are written against 1.0.6,
    // so a new installed version means revising them along with these texts.
    void installedVersion() {
        QCOMPARE(installedVersionNumber(), QStringLiteral("1.0.6"));
        QCOMPARE(installedVersionText(), QStringLiteral("1.0.6 (build 11)"));
        QCOMPARE(AppVersion::text(), installedVersionText());
    }

    void compareWithInstalled_data() {
        QTest::addColumn<QString>("latest");
        // 1 means that the offered version is newer than the installed 1.0.6, 0 that it counts as
        // the same, and -1 that it is older or unreadable.
        QTest::addColumn<int>("sign");
        QTest::addRow("1.0.7") << QStringLiteral("1.0.7") << 1;
        QTest::addRow("v1.0.7") << QStringLiteral("v1.0.7") << 1;
        // As numbers 10 is above 6, while as text "1.0.10" would sort before "1.0.6" and the
        // update would be missed.
        QTest::addRow("1.0.10, numbers not text") << QStringLiteral("1.0.10") << 1;
        // Decided at the second piece, where 1 is above 0; the third piece being absent does not
        // matter.
        QTest::addRow("1.1") << QStringLiteral("1.1") << 1;
        QTest::addRow("2") << QStringLiteral("2") << 1;
        QTest::addRow("1.0.6.1") << QStringLiteral("1.0.6.1") << 1;
        QTest::addRow("1.0.6") << QStringLiteral("1.0.6") << 0;
        QTest::addRow("V1.0.6") << QStringLiteral("V1.0.6") << 0;
        // The installed build is 11, yet +12 does not count as newer: what follows the plus sign
        // takes no part in the comparison.
        QTest::addRow("1.0.6+12, build ignored") << QStringLiteral("1.0.6+12") << 0;
        QTest::addRow("1.0.6-beta, tag ignored") << QStringLiteral("1.0.6-beta") << 0;
        QTest::addRow("1.0.6.0") << QStringLiteral("1.0.6.0") << 0;
        QTest::addRow("1.0.5") << QStringLiteral("1.0.5") << -1;
        QTest::addRow("0.9.9") << QStringLiteral("0.9.9") << -1;
        // Text without a number ranks below the installed version, so an odd answer from the
        // service is not announced as an update. The empty text is treated alike.
        QTest::addRow("no digits") << QStringLiteral("terbaru") << -1;
        QTest::addRow("empty") << QString() << -1;
        // One leading v is dropped and "v1.0.7" is left, whose first piece is not a number, so the
        // result is older although 1.0.7 itself would be newer.
        QTest::addRow("only the first v goes") << QStringLiteral("vv1.0.7") << -1;
        // With both marks present the text is still cut down to 1.0.7, which is newer than 1.0.6.
        QTest::addRow("+ before -") << QStringLiteral("1.0.7+5-x") << 1;
        // The pieces are 1, empty and 6, read as 1.0.6. Skipping the empty piece instead would
        // give 1.6 and a false update.
        QTest::addRow("empty piece counts 0") << QStringLiteral("1..6") << 0;
    }
    void compareWithInstalled() {
        QFETCH(QString, latest);
        QFETCH(int, sign);
        const int result = compareVersionNumbers(latest);
        // Reduces the result to its sign, so a result of 4 becomes 1 - 0 = 1 and one of -4 becomes
        // 0 - 1 = -1. The comparison may return any size of number.
        QCOMPARE((result > 0) - (result < 0), sign);
    }

    // The four members, trimmed and as text; anything but an object under "data" reads as nothing.
    void releaseFromAnswer() {
        const QByteArray data =
            R"({"latest_version":"  1.0.7 ","release_notes":" Perbaikan  ",)"
            R"("published_at":"2025-02-01","download_url":" https://unduh.test/lumora.msi"})";
        const ReleaseInfo release = ReleaseInfo::fromAnswer(bodyOf(R"({"data":)" + data + "}"));
        QCOMPARE(release.latestVersion, QStringLiteral("1.0.7"));
        QCOMPARE(release.releaseNotes, QStringLiteral("Perbaikan"));
        QCOMPARE(release.publishedAt, QStringLiteral("2025-02-01"));
        QCOMPARE(release.downloadUrl, QStringLiteral("https://unduh.test/lumora.msi"));
        QVERIFY(release.isNewer());

        // A version sent as a JSON number is taken as its text, so a bare 2 is not lost.
        QCOMPARE(ReleaseInfo::fromAnswer(bodyOf(R"({"data":{"latest_version":2}})")).latestVersion,
                 QStringLiteral("2"));
        // In turn: "data" is a string, "data" is absent, the version is null, and the answer is a
        // list. The body is passed as the failure message to show which of them broke.
        for (const QByteArray& body : {QByteArray(R"({"data":"1.0.7"})"), QByteArray(R"({"success":true})"),
                                       QByteArray(R"({"data":{"latest_version":null}})"), QByteArray("[]")}) {
            const ReleaseInfo none = ReleaseInfo::fromAnswer(bodyOf(body));
            QVERIFY2(none.latestVersion.isEmpty() && none.downloadUrl.isEmpty(), body.constData());
            QVERIFY(!none.isNewer());
        }
        // With no parsed body at all the release must also be empty rather than newer.
        QVERIFY(!ReleaseInfo::fromAnswer(std::nullopt).isNewer());
    }

    void resultDialog_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("latest");
        QTest::addRow("newer") << QByteArray(R"({"latest_version":"1.0.7"})")
                               << QStringLiteral("Versi baru tersedia") << QStringLiteral("1.0.7");
        // The title follows the comparison, which ignores the build, while the dialog shows the
        // version as sent, with its +12.
        QTest::addRow("build number only")
            << QByteArray(R"({"latest_version":"1.0.6+12"})") << QStringLiteral("Lumora sudah terbaru")
            << QStringLiteral("1.0.6+12");
        QTest::addRow("older") << QByteArray(R"({"latest_version":"1.0.5"})")
                               << QStringLiteral("Lumora sudah terbaru") << QStringLiteral("1.0.5");
        // Without a version the dialog shows a placeholder text, and the title is the same as for
        // an up-to-date installation.
        QTest::addRow("no version") << QByteArray("{}") << QStringLiteral("Lumora sudah terbaru")
                                    << QStringLiteral("Tidak tersedia");
    }
    void resultDialog() {
        QFETCH(QByteArray, data);
        QFETCH(QString, title);
        QFETCH(QString, latest);
        const ReleaseResult dialog =
            ReleaseInfo::fromAnswer(bodyOf(R"({"data":)" + data + "}")).resultDialog();
        QCOMPARE(dialog.title, title);
        QCOMPARE(dialog.latest, latest);
        QCOMPARE(dialog.installed, QStringLiteral("1.0.6 (build 11)"));
        // None of the rows sends "published_at", so the field must stay empty instead of receiving
        // a placeholder.
        QCOMPARE(dialog.publishedAt, QString());
    }

    // The check asks without "Authorization"; two checks in a row report twice, each on its own.
    void checkReportsEachResult() {
        Harness h([](const RecordedRequest&) {
            return answerWith(R"({"success":true,"data":{"latest_version":"1.0.7","release_notes":"Baru"}})");
        });
        auto gate = h.startGate();
        VersionCheck check(gate->userSession());
        QSignalSpy checked(&check, &VersionCheck::checked);
        QSignalSpy failed(&check, &VersionCheck::failed);
        // Started twice with no wait in between, so the second check begins before the test has
        // seen a report of the first. Both must still report.
        check.start();
        check.start();
        QTRY_COMPARE(checked.count(), 2);
        QCOMPARE(failed.count(), 0);
        // The outer first() picks the earliest emission and the inner one its first argument, a
        // QVariant that holds the result.
        const auto result = checked.first().first().value<ReleaseResult>();
        QCOMPARE(result.title, QStringLiteral("Versi baru tersedia"));
        QCOMPARE(result.releaseNotes, QStringLiteral("Baru"));
        const auto requests = h.server.requestsTo(QStringLiteral("app/windows/version/"));
        QCOMPARE(requests.size(), 2);
        // The gate is signed in with a stored token, so the absent header shows that the check
        // leaves it out, not that there was nothing to send.
        QVERIFY(requests[0].header("Authorization").isNull());
        // The differing query value gives each request its own URL, so a cache keyed by URL cannot
        // answer the second check with the first one's reply.
        QVERIFY(requests[0].queryValue(QStringLiteral("_refresh")) !=
                requests[1].queryValue(QStringLiteral("_refresh")));
    }

    void checkFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("dead");
        // An empty message means that the wording is left open: checkFailures() then just requires
        // some text to be shown.
        QTest::addColumn<QString>("message");
        QTest::addRow("service message") << 503 << QByteArray(R"({"message":"Sedang perawatan."})") << false
                                         << QStringLiteral("Sedang perawatan.");
        QTest::addRow("unreadable answer") << 200 << QByteArray("<html>") << false << QString();
        // Status and body are unused here, since the gate is pointed at an unreachable address and
        // the scripted handler is not asked.
        QTest::addRow("dead service") << 0 << QByteArray() << true << QString();
    }
    void checkFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, dead);
        QFETCH(QString, message);
        // The handler refers to the fetched locals, which is sound because they are declared
        // before the harness and so outlive its server.
        Harness h([&](const RecordedRequest&) { return ScriptedReply::json(status, body); });
        auto gate = h.startGate(dead ? std::optional<QUrl>(unreachableBaseUrl()) : std::nullopt);
        VersionCheck check(gate->userSession());
        QSignalSpy checked(&check, &VersionCheck::checked);
        QSignalSpy failed(&check, &VersionCheck::failed);
        check.start();
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(checked.count(), 0);
        const QString shown = failed.first().first().toString();
        QVERIFY2(!shown.isEmpty(), "a failure always has a message");
        // Compares the beginning only, which leaves room for further text after the service's own
        // message.
        if (!message.isEmpty())
            QVERIFY2(shown.startsWith(message), qPrintable(shown));
    }

    // The shell went while the service was answering: nothing is reported.
    void checkAfterTheShellWentReportsNothing() {
        Harness h([](const RecordedRequest&) {
            ScriptedReply reply = answerWith(R"({"data":{"latest_version":"1.0.7"}})");
            // The delay holds the answer back long enough for the check to be destroyed while its
            // request is still open.
            reply.delayMs = 200;
            return reply;
        });
        auto gate = h.startGate();
        auto check = std::make_unique<VersionCheck>(gate->userSession());
        int reports = 0;
        connect(check.get(), &VersionCheck::checked, this, [&] { ++reports; });
        connect(check.get(), &VersionCheck::failed, this, [&] { ++reports; });
        check->start();
        // Only the check goes; the gate and its session stay alive. The request must still reach
        // the server, which the next line waits for, or the silence afterwards would prove
        // nothing.
        check.reset();
        QTRY_COMPARE(h.server.count(QStringLiteral("app/windows/version/")), 1);
        // 400 ms is twice the reply's delay, so the answer has time to arrive and a late report
        // would be counted.
        QTest::qWait(400);
        QCOMPARE(reports, 0);
    }
};

QTEST_GUILESS_MAIN(VersionCheckTest)
#include "tst_version_check.moc"
