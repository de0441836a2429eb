#include "keychain_test_support.h"
#include "services/keychain_store.h"
#include "services/session_service.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using lumora::test::failureOf;

class TestKeychainUnreachable : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

private Q_SLOTS:
    void initTestCase() {
        // A session bus address that leads nowhere, no X display to start one from, and a private
        // HOME so that no file store could be found and used instead.
        QVERIFY(home_.isValid());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home_.filePath("no-bus").toLocal8Bit());
        qunsetenv("DISPLAY");
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", home_.filePath("data").toLocal8Bit());
    }

    void writeFailsClearly() {
        KeychainStore store;
        const QString failure = failureOf([&] { return store.write("uji", "rahasia"); });
        QVERIFY2(failure.startsWith("StorageException: Keyring sistem tidak dapat dijangkau"),
                 qPrintable(failure));
    }

    void saveFailsClearlyAndLeavesNoPlainCopy() {
        SessionService service(std::make_shared<KeychainStore>());
        const QString failure = failureOf([&] {
            return service.save("akses", "segar", 3600, AppUser(1, "A", "a@contoh.id", UserRole::admin));
        });
        QVERIFY2(failure.startsWith("StorageException: Keyring sistem tidak dapat dijangkau"),
                 qPrintable(failure));
        // Nothing was written anywhere under the private HOME.
        QCOMPARE(QDir(home_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestKeychainUnreachable)
#include "tst_keychain_unreachable.moc"
