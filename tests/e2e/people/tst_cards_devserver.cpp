// Runs tst_cards_devserver.qml with a gate signed in as the demo mentor on lumora-devserver, seeded
// afresh with 10,000 participants in a temporary folder.
#include "devserver_fixture.h"
#include "quick_test_setup.h"
#include "services/memory_store.h"
#include "session/login_controller.h"
#include "session/session_gate.h"
#include "test_support.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace std::chrono_literals;

// Does all its work in the constructor, so both properties can be CONSTANT. After a failure error
// is filled and gate stays null, so the QML side has to look at error before using the gate.
class DevServerHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString error READ error CONSTANT)
    Q_PROPERTY(lumora::SessionGate* gate READ gate CONSTANT)

public:
    DevServerHarness() : server_(dir_.filePath(QStringLiteral("cards.sqlite"))) {
        if (!server_.start({QStringLiteral("--participants"), QStringLiteral("10000")})) {
            error_ = QStringLiteral("lumora-devserver did not start: ") + server_.error();
            return;
        }
        const ApiOptions options{QUrl(server_.api(QString())), 10000ms, 30000ms};
        // Signed in through the login screen's logic; the gate then restores the stored session.
        auto store = std::make_shared<MemoryStore>();
        {
            // These helpers live only in this block; the shared store is what carries the session
            // on to the gate.
            SessionService sessions(store);
            ApiService api(&sessions, options);
            bool signedIn = false;
            // The callback writes to signedIn by reference, so the flag is declared before login
            // and outlives it.
            LoginController login(&api, &sessions, [&](const AppSession&) { signedIn = true; });
            login.setEmail(QStringLiteral("mentor@lumora.test"));
            login.setPassword(QString::fromLatin1(devtest::demoPassword));
            // Waits for the sign-in to complete, as the flag is read straight afterwards.
            test::finish(login.submitAsync());
            if (!signedIn) {
                error_ = QStringLiteral("mentor sign-in failed: ") + login.errorText();
                return;
            }
        }
        // Built last, because the store must already hold the session the gate restores.
        gate_ = std::make_unique<SessionGate>(store, options);
    }

    QString error() const { return error_; }
    // The harness keeps ownership; callers get a plain pointer.
    SessionGate* gate() const { return gate_.get(); }

private:
    // Must stay above server_, whose constructor argument is a path inside this folder.
    QTemporaryDir dir_;
    devtest::DevServer server_;
    QString error_;
    std::unique_ptr<SessionGate> gate_;
};

LUMORA_QUICK_TEST_MAIN(tst_cards_devserver, "harness", DevServerHarness)
#include "tst_cards_devserver.moc"
