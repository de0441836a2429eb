// The shell's one reload against a scripted service: each role's requests in flight together, groups
// that fail assign nothing, a final 401 signs out, overlapping reloads are dropped, the timer and the
// application's return start silent reloads. Also the navigation and the frame's texts.
#include "components/text_rules.h"
#include "gate_test_support.h"
#include "pictures/picture_loader.h"
#include "session/session_gate.h"
#include "shell/shell_controller.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

const QString logbooksRoute = QStringLiteral("logbook/assigned/");
const QString mentorParticipantsRoute = QStringLiteral("mobile/mentor/participants/");
const QString companionParticipantsRoute = QStringLiteral("mobile/guru/participants/");
const QString mentorsRoute = QStringLiteral("mentors/");
const QString summaryRoute = QStringLiteral("mobile/admin/summary/");

const QByteArray participantsBody =
    R"({"data":{"total":2,"participants":[{"name":"Andi"},{"name":"Budi"}],
        "attendance_trend":[{"date":"2026-12-14","avg_check_in_time":"07:50"}]}})";
const QByteArray logbooksBody =
    R"({"data":{"logbooks":[{"id":1,"title":"A","review_status":"PENDING"},
        {"id":2,"title":"B","review_status":"DINILAI"},{"id":3,"title":"C"}]}})";
const QByteArray mentorsBody = R"({"data":{"mentors":[{"name":"Hendra"}]}})";
const QByteArray summaryBody =
    R"({"data":{"total_users":12,"rasio":12.0,"label":"x","attendance_trend":[{"date":"2026-12-14","avg_check_in_time":"07:50"}]}})";

// The normal answers of every reading request.
ScriptedReply answerFor(const RecordedRequest& request) {
    if (request.route == logbooksRoute)
        return ScriptedReply::json(200, logbooksBody);
    if (request.route == mentorParticipantsRoute || request.route == companionParticipantsRoute)
        return ScriptedReply::json(200, participantsBody);
    if (request.route == mentorsRoute)
        return ScriptedReply::json(200, mentorsBody);
    if (request.route == summaryRoute)
        return ScriptedReply::json(200, summaryBody);
    return ScriptedReply::json(200, R"({"success":true})");
}

struct Harness {
    explicit Harness(const QByteArray& role)
        : server([this](const RecordedRequest& r) { return handle(r); }) {
        storeSession(*store, role, QStringLiteral("token-1"), 3600);
        gate = std::make_unique<SessionGate>(store, optionsFor(server.baseUrl()));
        QTRY_VERIFY(gate->view() != SessionGate::Restoring);
        drainEvents();
    }

    ScriptedReply handle(const RecordedRequest& request) {
        ScriptedReply reply = override ? override(request) : answerFor(request);
        reply.delayMs = std::max(reply.delayMs, delayMs);
        return reply;
    }
    std::unique_ptr<ShellController> shell(std::chrono::milliseconds period = 60s) {
        return std::make_unique<ShellController>(gate.get(), period);
    }
    int reads() const {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.method == "GET" ? 1 : 0;
        return count;
    }

    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    ScriptedServer::Handler override;
    int delayMs = 0;
    ScriptedServer server;
    std::unique_ptr<SessionGate> gate;
};

void waitIdle(ShellController& shell) {
    QTRY_VERIFY_WITH_TIMEOUT(!shell.reloading(), 5000);
}

} // namespace

class ShellControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each role asks for its data together and fills what it loads.
    void roleLoads_data() {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QList<int>>("counts"); // participants, logbooks, mentors, trend, summary
        QTest::addRow("mentor") << QByteArray("mentor")
                                << QStringList{logbooksRoute, mentorParticipantsRoute, mentorsRoute}
                                << QList<int>{2, 3, 1, 1, 0};
        QTest::addRow("guru") << QByteArray("guru_pendamping")
                              << QStringList{companionParticipantsRoute, mentorsRoute}
                              << QList<int>{2, 0, 1, 1, 3};
        QTest::addRow("admin") << QByteArray("admin") << QStringList{summaryRoute}
                               << QList<int>{0, 0, 0, 1, 4};
    }
    void roleLoads() {
        QFETCH(QByteArray, role);
        QFETCH(QStringList, routes);
        QFETCH(QList<int>, counts);
        Harness h(role);
        h.delayMs = 150;
        auto shell = h.shell();
        QVERIFY(shell->loading());
        QVERIFY(shell->reloading());
        // Every request of the group arrives before the first answer.
        QTRY_COMPARE(h.reads(), routes.size());
        QVERIFY(shell->reloading());
        for (const QString& route : routes) {
            QCOMPARE(h.server.count(route), 1);
            QCOMPARE(h.server.requestsTo(route).first().header("Authorization"),
                     QByteArray("Bearer token-1"));
        }
        waitIdle(*shell);
        QVERIFY(!shell->loading());
        QVERIFY(!shell->hasError());
        QVERIFY(shell->updatedAt().isValid());
        QCOMPARE((QList<int>{shell->participants()->count(), shell->logbooks()->count(),
                             shell->mentors()->count(), shell->trend()->count(), shell->summary()->count()}),
                 counts);
    }

    // The summary keeps the service's key order and each value's own text.
    void summaryKeepsOrderAndForm() {
        Harness h("admin");
        auto shell = h.shell();
        waitIdle(*shell);
        const auto& entries = shell->summary()->records();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[0].key, QStringLiteral("total_users"));
        QCOMPARE(entries[1].key, QStringLiteral("rasio"));
        QCOMPARE(entries[1].text, QStringLiteral("12.0"));
        QCOMPARE(entries[1].kind, SummaryEntry::Kind::Real);
        QCOMPARE(entries[3].kind, SummaryEntry::Kind::Array);
    }

    // A failed request of a group assigns nothing; the message comes from the answer or the client.
    void failedGroupKeepsData_data() {
        QTest::addColumn<QString>("failingRoute");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addRow("mentors refused")
            << mentorsRoute << 500 << QByteArray(R"({"message":"Server sibuk."})")
            << QStringLiteral("Server sibuk.");
        QTest::addRow("logbooks not found")
            << logbooksRoute << 404 << QByteArray(R"({"message":"Tidak ada."})")
            << QStringLiteral("Tidak ada.");
        QTest::addRow("participants not JSON")
            << mentorParticipantsRoute << 200 << QByteArray(R"({"data":{"participants":[)")
            << QStringLiteral("Jawaban server bukan JSON yang valid (status 200).");
        // A number out of every range is still JSON: only the field that needs it fails, with the
        // reader's own message.
        QTest::addRow("participants unreadable")
            << mentorParticipantsRoute << 200
            << QByteArray(R"({"data":{"participants":[{"attendance_percent":1e400}]}})")
            << QStringLiteral("Data gagal dimuat: FormatException: Angka Infinity tidak dapat diubah menjadi "
                              "bilangan bulat.");
    }
    void failedGroupKeepsData() {
        QFETCH(QString, failingRoute);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Harness h("mentor");
        auto shell = h.shell();
        waitIdle(*shell);
        const QDateTime updated = shell->updatedAt();
        const auto participants = shell->participants()->records();
        const auto logbooks = shell->logbooks()->records();

        h.override = [&](const RecordedRequest& request) {
            if (request.route == failingRoute)
                return ScriptedReply::json(status, body);
            // The other answers of the group differ, so an assignment would show.
            if (request.route == mentorParticipantsRoute)
                return ScriptedReply::json(200, R"({"data":{"participants":[]}})");
            return ScriptedReply::json(200, R"({"data":{}})");
        };
        QSignalSpy resets(shell->participants(), &QAbstractItemModel::modelReset);
        shell->startReload(false);
        waitIdle(*shell);
        QVERIFY(shell->hasError());
        QCOMPARE(shell->errorText(), message);
        QCOMPARE(shell->participants()->records(), participants);
        QCOMPARE(shell->logbooks()->records(), logbooks);
        QCOMPARE(shell->mentors()->count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(shell->updatedAt(), updated);

        // The next reload clears the message as it starts and brings the data back.
        h.override = nullptr;
        h.delayMs = 100;
        shell->startReload(true);
        QVERIFY(!shell->hasError());
        QVERIFY(!shell->loading());
        waitIdle(*shell);
        QVERIFY(!shell->hasError());
        QVERIFY(shell->updatedAt() > updated);
    }

    // A 401 that outlives the renewal ends the session: the gate signs out, no message is shown.
    void finalUnauthorizedSignsOut() {
        Harness h("mentor");
        h.override = [](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/refresh/"))
                return ScriptedReply::json(401, R"({"message":"Sesi berakhir."})");
            if (request.route == QLatin1String("auth/logout/"))
                return ScriptedReply::json(200, R"({"success":true})");
            return ScriptedReply::json(401, R"({"message":"Token tidak valid."})");
        };
        auto shell = h.shell();
        waitIdle(*shell);
        QTRY_COMPARE(h.gate->view(), SessionGate::Login);
        QVERIFY(!shell->hasError());
        QVERIFY(!shell->loading());
        QVERIFY(!shell->updatedAt().isValid());
        QVERIFY(h.store->entries().empty());
    }

    // Only one reload at a time: a second request while one runs is dropped, not queued, and the timer
    // skips its ticks meanwhile.
    void overlappingReloadsAreDropped() {
        Harness h("admin");
        h.delayMs = 400;
        auto shell = h.shell(50ms);
        QTRY_COMPARE(h.reads(), 1);
        shell->startReload(false);
        shell->startReload(true);
        QTest::qWait(250); // several ticks
        QCOMPARE(h.reads(), 1);
        // Nothing was queued: once the reload has ended, no other follows by itself.
        shell->setReloadInterval(600000);
        waitIdle(*shell);
        QTest::qWait(100);
        QCOMPARE(h.reads(), 1);

        // The next tick reloads silently: the page stays, no progress ring.
        bool everLoading = false;
        connect(shell.get(), &ShellController::stateChanged, this, [&] { everLoading |= shell->loading(); });
        shell->setReloadInterval(20);
        QTRY_VERIFY(h.reads() >= 2);
        QVERIFY(!everLoading);
    }

    // Pictures kept in memory outlive silent reloads; a reload the user asks for forgets them, so a
    // photo replaced at the same address is fetched anew.
    void userReloadForgetsKeptPictures() {
        Harness h("admin");
        auto shell = h.shell();
        waitIdle(*shell);
        pictures::PictureCache& cache = pictures::PictureCache::instance();
        const auto keepOne = [&cache] {
            QImage image(4, 4, QImage::Format_ARGB32);
            image.fill(Qt::red);
            cache.keep(QStringLiteral("http://127.0.0.1:1/a.png"), pictures::Decoded{image, image.size()});
        };
        keepOne();
        shell->startReload(true);
        waitIdle(*shell);
        QCOMPARE(cache.count(), 1);
        shell->startReload(false);
        QCOMPARE(cache.count(), 0);
        waitIdle(*shell);
        QCOMPARE(h.reads(), 3);
    }

    // The window coming back from minimised or hidden starts one silent reload, unless one runs; a
    // change of focus alone (Alt+Tab away and back) starts none.
    void windowReturnReloadsSilently() {
        Harness h("admin");
        auto shell = h.shell();
        QWindow window;
        window.show();
        shell->setWindow(&window);
        waitIdle(*shell);
        QCOMPARE(h.reads(), 1);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(20);
        QCOMPARE(h.reads(), 1);

        h.delayMs = 200;
        Q_EMIT window.visibilityChanged(QWindow::Minimized);
        QCOMPARE(h.reads(), 1);
        Q_EMIT window.visibilityChanged(QWindow::Maximized);
        QVERIFY(shell->reloading());
        QVERIFY(!shell->loading());
        // Back again while that reload runs: nothing more.
        Q_EMIT window.visibilityChanged(QWindow::Hidden);
        Q_EMIT window.visibilityChanged(QWindow::Windowed);
        waitIdle(*shell);
        QCOMPARE(h.reads(), 2);
    }

    // A shell removed while its reload runs is never touched by it; a renewed session starts nothing
    // and is used by the next reload.
    void removalAndRenewal() {
        Harness h("admin");
        h.delayMs = 200;
        auto shell = h.shell();
        QTRY_COMPARE(h.reads(), 1);
        shell.reset();
        QTest::qWait(300);

        h.delayMs = 0;
        auto second = h.shell();
        waitIdle(*second);
        const int before = h.reads();
        const auto handler = h.server.handler();
        h.server.setHandler([handler](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/refresh/"))
                return ScriptedReply::json(
                    200, R"({"success":true,"data":{"token":"token-9","refresh_token":"refresh-9"}})");
            return handler(request);
        });
        QVERIFY(test::finish(h.gate->userSession()->renew()).succeeded());
        QTest::qWait(50);
        QCOMPARE(h.reads(), before); // a renewal starts no reload
        second->startReload(false);
        waitIdle(*second);
        QCOMPARE(h.server.requests().last().header("Authorization"), QByteArray("Bearer token-9"));
    }

    void destinations_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("titles");
        QTest::addRow("mentor") << int(UserRole::mentor)
                                << QStringList{"Dashboard", "Peserta", "Review Logbook", "Daftar Mentor",
                                               "Profil"};
        QTest::addRow("guru") << int(UserRole::guruPendamping)
                              << QStringList{"Dashboard", "Peserta", "Daftar Mentor", "Profil"};
        QTest::addRow("admin") << int(UserRole::admin)
                               << QStringList{"Dashboard", "Ringkasan Sistem", "Profil"};
        QTest::addRow("peserta") << int(UserRole::peserta) << QStringList{};
    }
    void destinations() {
        QFETCH(int, role);
        QFETCH(QStringList, titles);
        QStringList shown;
        QSet<QString> icons;
        for (const Destination& entry : destinationsFor(UserRole(UserRole::Value(role)))) {
            shown.append(entry.title);
            QVERIFY(!entry.icon.isEmpty());
            icons.insert(entry.icon);
        }
        QCOMPARE(shown, titles);
        QCOMPARE(icons.size(), titles.size()); // every entry has an icon of its own
    }

    void pages() {
        // Each title names its own page, in every role that has it.
        const QList<Destination> mentor = destinationsFor(UserRole::mentor);
        const QList<Destination> admin = destinationsFor(UserRole::admin);
        QCOMPARE(mentor.at(0).page, ShellController::Dashboard);
        QCOMPARE(mentor.at(1).page, ShellController::Participants);
        QCOMPARE(mentor.at(2).page, ShellController::Logbooks);
        QCOMPARE(mentor.at(3).page, ShellController::Mentors);
        QCOMPARE(mentor.at(4).page, ShellController::Profile);
        QCOMPARE(admin.at(1).page, ShellController::Summary);
        QCOMPARE(destinationsFor(UserRole::guruPendamping).at(2).page, ShellController::Mentors);
    }

    void badge_data() {
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("text");
        QTest::addRow("none") << 0 << QString();
        QTest::addRow("one") << 1 << QStringLiteral("1");
        QTest::addRow("99") << 99 << QStringLiteral("99");
        QTest::addRow("100") << 100 << QStringLiteral("99+");
        QTest::addRow("120") << 120 << QStringLiteral("99+");
    }
    void badge() {
        QFETCH(int, pending);
        QFETCH(QString, text);
        QCOMPARE(badgeText(pending), text);
    }

    // Logbooks graded in any capitalisation do not count towards the badge.
    void pendingCount() {
        Harness h("mentor");
        auto shell = h.shell();
        waitIdle(*shell);
        QCOMPARE(shell->logbooks()->pendingCount(), 2);
        QCOMPARE(shell->logbooks()->gradedCount(), 1);
        QCOMPARE(shell->reviewBadge(), QStringLiteral("2"));
    }

    void clockText_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::addRow("seconds dropped") << QTime(7, 5, 59, 999) << QStringLiteral("07:05");
        QTest::addRow("midnight") << QTime(0, 0) << QStringLiteral("00:00");
        QTest::addRow("last minute") << QTime(23, 59, 59) << QStringLiteral("23:59");
    }
    void clockText() {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(clock(QDateTime(QDate(2026, 12, 15), time)), text);
    }
};

QTEST_MAIN(ShellControllerTest)
#include "tst_shell_controller.moc"
