// Profile editing and the update check against lumora-devserver, the session in a real keyring: a
// mentor's edited phone and position reach the shell's user (what the profile page and the pane
// header show) and the service, survive a restart of the console, and the update check reports the
// service's newer release; a dead service gives the failure dialog's message.
#include "account/edit_profile_controller.h"
#include "account/version_check.h"
#include "devserver_fixture.h"
#include "session/login_controller.h"
#include "session/session_gate.h"
#include "shell/shell_controller.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

const QString mentorEmail = QStringLiteral("mentor@lumora.test");
const QString newPhone = QStringLiteral("0812 3456 7890");
const QString newPosition = QStringLiteral("Koordinator Lapangan");

} // namespace

class ProfileFlowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<devtest::DevServer> server_;

    // One start of the console: a gate on the platform's store (the keyring), once it has restored.
    std::unique_ptr<SessionGate> startConsole(const QUrl& base) {
        auto gate =
            std::make_unique<SessionGate>(createPlatformStore(base), ApiOptions{base, 5000ms, 10000ms});
        [&] { QTRY_VERIFY_WITH_TIMEOUT(gate->view() != SessionGate::Restoring, 10000); }();
        return gate;
    }
    QUrl serviceUrl() const { return QUrl(server_->api(QString())); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<devtest::DevServer>(dir_.filePath(QStringLiteral("profile.sqlite")));
        QVERIFY2(server_->start(), qPrintable(server_->error()));
    }

    void editedProfileSurvivesRestart() {
        auto gate = startConsole(serviceUrl());
        QCOMPARE(gate->view(), SessionGate::Login);
        LoginController login;
        login.setGate(gate.get());
        login.setEmail(mentorEmail);
        login.setPassword(QString::fromLatin1(devtest::demoPassword));
        QVERIFY(finish(login.submitAsync()).succeeded());
        QVERIFY2(!login.hasError(), qPrintable(login.errorText()));
        QTRY_COMPARE(gate->view(), SessionGate::Shell);
        const AppSession signedIn = *gate->session();

        ShellController shell(gate.get(), 60s);
        QSignalSpy userChanged(&shell, &ShellController::userChanged);
        EditProfileController form(gate->userSession());
        QVERIFY(form.isMentor());
        form.setPhone(newPhone);
        form.setPosition(QStringLiteral("  ") + newPosition);
        QVERIFY(finish(form.saveAsync()).succeeded());
        QVERIFY2(!form.hasError(), qPrintable(form.errorText()));

        // The shell's user is what the profile page and the pane header show.
        QTRY_COMPARE(shell.user().phoneNumber(), QVariant(newPhone));
        QVERIFY(userChanged.count() >= 1);
        QCOMPARE(shell.user().mentorPosition(), QVariant(newPosition));
        QCOMPARE(shell.user().name(), signedIn.user().name());
        QCOMPARE(gate->session()->accessToken(), signedIn.accessToken());
        QCOMPARE(gate->session()->refreshToken(), signedIn.refreshToken());

        // The service keeps it too: a new sign-in returns the edited user.
        devtest::Http http;
        const std::optional<devtest::Session> fresh = devtest::signIn(http, *server_, mentorEmail);
        QVERIFY(fresh);
        QCOMPARE(QString::fromStdString(fresh->user.value("phone", std::string())), newPhone);
        QCOMPARE(QString::fromStdString(fresh->user.value("posisi_jabatan", std::string())), newPosition);

        // The next start restores the edited user from the keyring, without signing in.
        gate.reset();
        auto next = startConsole(serviceUrl());
        QCOMPARE(next->view(), SessionGate::Shell);
        QCOMPARE(next->session()->user().phoneNumber(), std::optional<QString>(newPhone));
        QCOMPARE(next->session()->user().mentorPosition(), std::optional<QString>(newPosition));
        QCOMPARE(next->session()->accessToken(), signedIn.accessToken());
        ShellController restarted(next.get(), 60s);
        QCOMPARE(restarted.user().phoneNumber(), QVariant(newPhone));

        QVERIFY(finish(next->logout()).succeeded());
    }

    void updateCheckReportsTheNewerRelease() {
        // "Cek versi terbaru" is in the shell: it runs as the signed-in session's work.
        auto gate = startConsole(serviceUrl());
        LoginController login;
        login.setGate(gate.get());
        login.setEmail(mentorEmail);
        login.setPassword(QString::fromLatin1(devtest::demoPassword));
        QVERIFY(finish(login.submitAsync()).succeeded());
        QTRY_COMPARE(gate->view(), SessionGate::Shell);
        VersionCheck check(gate->userSession());
        QSignalSpy checked(&check, &VersionCheck::checked);
        check.start();
        QTRY_COMPARE(checked.count(), 1);
        const auto result = checked.first().first().value<ReleaseResult>();
        QCOMPARE(result.title, QStringLiteral("Versi baru tersedia"));
        QCOMPARE(result.latest, QStringLiteral("1.0.7"));
        QCOMPARE(result.installed, QStringLiteral("1.0.6 (build 11)"));
        QVERIFY(!result.releaseNotes.isEmpty());
        QVERIFY(!result.publishedAt.isEmpty());
        QVERIFY(result.downloadUrl.startsWith(server_->origin()));
        QVERIFY(finish(gate->logout()).succeeded());
    }

    void updateCheckAgainstADeadService() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        QUrl dead = serviceUrl();
        dead.setPort(probe.serverPort());
        probe.close();
        auto gate = startConsole(dead);
        gate->adoptSession(AppSession(AppUser(7, QStringLiteral("Sari"), mentorEmail, UserRole::mentor),
                                      QStringLiteral("token"), QStringLiteral("refresh"),
                                      QDateTime::currentDateTime().addSecs(3600)));
        VersionCheck check(gate->userSession());
        QSignalSpy failed(&check, &VersionCheck::failed);
        check.start();
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
    }

    void cleanupTestCase() {
        if (server_)
            QCOMPARE(server_->stop(), 0);
    }
};

QTEST_GUILESS_MAIN(ProfileFlowTest)
#include "tst_profile_flow.moc"
