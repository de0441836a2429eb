/*
 * Runs KeychainStore and SessionService against the platform's own store instead of the in-memory
 * one. The store's operations are coroutine tasks, so each test hands them to failureOf and
 * compares the text it returns, where an empty string means success. The tests build up from
 * single entries, through operations issued together, to whole sessions and two services side by
 * side. Entries outlive the process, so the tests that expect absence at the start rely on earlier
 * runs having removed theirs.
 */
#include "keychain_test_support.h"
#include "services/keychain_store.h"
#include "services/session_service.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using lumora::test::failureOf;

namespace {

// A failed read stops the whole test process, so a returned nullopt can only mean that the store
// has no such entry. Callers may therefore compare with nullopt without checking for an error
// first.
std::optional<QString> readFrom(ProtectedStore& store, const QString& key) {
    std::optional<QString> value;
    const QString failure = failureOf([&]() -> QCoro::Task<> { value = co_await store.read(key); });
    if (!failure.isEmpty())
        qFatal("%s", qPrintable(failure));
    return value;
}

} // namespace

class TestKeychainStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeReadOverwriteDelete() {
        KeychainStore store;
        const QString key = QStringLiteral("uji_nilai");
        // Accented and CJK characters, quotes, a backslash and a line break must come back
        // unchanged, which would reveal a lossy encoding or a quoting mistake on the way to the
        // keyring.
        const QString first = QStringLiteral("Sékar – 吉 \"kutip\" \\ baris\nbaru");
        const QString second = QString(4096, QLatin1Char('x'));

        // The key has to be absent before the first write; an entry left by an interrupted run
        // makes the test fail here.
        QCOMPARE(readFrom(store, key), std::nullopt);
        QCOMPARE(failureOf([&] { return store.write(key, first); }), QString());
        QVERIFY(readFrom(store, key) == first);
        QCOMPARE(failureOf([&] { return store.write(key, second); }), QString());
        QVERIFY(readFrom(store, key) == second);
        QCOMPARE(failureOf([&] { return store.remove(key); }), QString());
        QCOMPARE(readFrom(store, key), std::nullopt);
        // Deleting what is not there is no error.
        QCOMPARE(failureOf([&] { return store.remove(key); }), QString());
        QCOMPARE(failureOf([&] { return store.remove(QStringLiteral("tidak_pernah_ada")); }), QString());
    }

    // Operations issued together are carried out one at a time in the order issued.
    void operationsKeepTheirOrder() {
        KeychainStore store;
        const QString key = QStringLiteral("uji_urutan");
        std::optional<QString> afterWrite;
        // Starts with a text because the expected result is nullopt: were the last read never
        // assigned, the comparison below would fail instead of passing by accident.
        std::optional<QString> afterRemove = QStringLiteral("belum dibaca");
        const QString failure = failureOf([&]() -> QCoro::Task<> {
            // All four tasks are created before the first co_await, so later operations are issued
            // without waiting for earlier ones. Awaiting each call on the spot would impose the
            // order from outside and prove nothing about the store.
            auto write = store.write(key, QStringLiteral("satu"));
            auto readBack = store.read(key);
            auto remove = store.remove(key);
            auto readAgain = store.read(key);
            co_await write;
            afterWrite = co_await readBack;
            co_await remove;
            afterRemove = co_await readAgain;
        });
        QCOMPARE(failure, QString());
        QVERIFY(afterWrite == QStringLiteral("satu"));
        QCOMPARE(afterRemove, std::nullopt);
    }

    void sessionRoundTrip() {
        // Shared with the service so that the test can later damage one entry behind its back and
        // look at the raw keys.
        auto store = std::make_shared<KeychainStore>();
        SessionService service(store);
        QSignalSpy updated(&service, &SessionService::sessionUpdated);
        const AppUser user(9, QStringLiteral("Dewi Lestari"), QStringLiteral("dewi@contoh.id"),
                           UserRole::guruPendamping, QStringLiteral("https://contoh.id/foto.png"));

        QCOMPARE(failureOf([&] { return service.save("akses-uji", "segar-uji", 3600, user); }), QString());
        // The signal may arrive after save has finished, so this runs the event loop until it
        // does. The session it carries is compared with the loaded one below.
        QTRY_COMPARE(updated.count(), 1);

        std::optional<AppSession> loaded;
        QCOMPARE(failureOf([&]() -> QCoro::Task<> { loaded = co_await service.load(); }), QString());
        QVERIFY(loaded);
        QCOMPARE(*loaded, updated.first().first().value<AppSession>());
        QCOMPARE(loaded->user(), user);
        QVERIFY(loaded->accessToken() == "akses-uji" && loaded->refreshToken() == "segar-uji");
        QVERIFY(loaded->hasFreshAccessToken());

        // A damaged user entry reads as no session and takes the other entries with it.
        QCOMPARE(failureOf([&] { return store->write(SessionService::userKey, "[]"); }), QString());
        QCOMPARE(failureOf([&]() -> QCoro::Task<> { loaded = co_await service.load(); }), QString());
        QCOMPARE(loaded, std::nullopt);
        // Nothing in the test removes these entries, so their absence shows that load itself
        // cleared them. It also leaves the keyring empty for the next run.
        for (const QString& key : {SessionService::tokenKey, SessionService::refreshTokenKey,
                                   SessionService::expiresAtKey, SessionService::userKey})
            QCOMPARE(readFrom(*store, key), std::nullopt);
    }

    // A development build and the deployment's build on one machine: each keeps its own session in
    // the keyring, and signing out of one leaves the other's alone.
    void twoServicesKeepTwoSessions() {
        // The origin is what remains after lowering the host's case, dropping the path and filling
        // in the scheme's default port: https without a port becomes 443, while the explicit 8787
        // below is kept.
        QCOMPARE(serviceOrigin(QUrl(QStringLiteral("https://API.example.id/_/mng/api/v1/"))),
                 QStringLiteral("https://api.example.id:443"));
        QCOMPARE(serviceOrigin(QUrl(QStringLiteral("http://127.0.0.1:8787/_/mng/api/v1/"))),
                 QStringLiteral("http://127.0.0.1:8787"));
        SessionService production(
            createPlatformStore(QUrl(QStringLiteral("https://api.example.id/_/mng/api/v1/"))));
        SessionService development(
            createPlatformStore(QUrl(QStringLiteral("http://127.0.0.1:8787/_/mng/api/v1/"))));
        const AppUser user(9, QStringLiteral("Dewi"), QStringLiteral("dewi@contoh.id"), UserRole::mentor);
        QCOMPARE(failureOf([&] { return production.save("akses-prod", "segar-prod", 3600, user); }),
                 QString());

        std::optional<AppSession> loaded;
        QCOMPARE(failureOf([&]() -> QCoro::Task<> { loaded = co_await development.load(); }), QString());
        QCOMPARE(loaded, std::nullopt);
        // Development gets a session of its own first, so that the clear below has entries to
        // delete and could hit production's if the two shared keys.
        QCOMPARE(failureOf([&] { return development.save("akses-dev", "segar-dev", 3600, user); }),
                 QString());
        QCOMPARE(failureOf([&] { return development.clear(); }), QString());
        QCOMPARE(failureOf([&]() -> QCoro::Task<> { loaded = co_await production.load(); }), QString());
        QVERIFY(loaded);
        QCOMPARE(loaded->accessToken(), std::optional<QString>(QStringLiteral("akses-prod")));
        // Removes the production entries too; a check that fails earlier returns from the test
        // before this and leaves them in the keyring.
        QCOMPARE(failureOf([&] { return production.clear(); }), QString());
    }
};

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychain_store.moc"
