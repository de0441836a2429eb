// The Windows session store: one DPAPI-encrypted file per user, replaced atomically on every write.
#include "keychain_test_support.h"
#include "services/dpapi_file_store_win.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using lumora::test::failureOf;

namespace {

// An empty string from failureOf means the coroutine finished without an exception. A failed read
// ends the whole test run through qFatal, so a returned nullopt means the store has no entry for
// the key, not that reading went wrong.
std::optional<QString> readKey(DpapiFileStore& store, const QString& key) {
    std::optional<QString> value;
    const QString failure = failureOf([&]() -> QCoro::Task<> { value = co_await store.read(key); });
    if (!failure.isEmpty())
        qFatal("read failed: %s", qPrintable(failure));
    return value;
}

// QVERIFY here would only return from this helper and let the calling test carry on, whereas
// qFatal stops the run.
void writeKey(DpapiFileStore& store, const QString& key, const QString& value) {
    const QString failure = failureOf([&]() -> QCoro::Task<> { co_await store.write(key, value); });
    if (!failure.isEmpty())
        qFatal("write failed: %s", qPrintable(failure));
}

} // namespace

class TestDpapiFileStore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so no test sees entries left by another. The
    // Lumora subfolder is not created here, so the first write has to succeed without it.
    void init() {
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("Lumora/session.dat"));
        QFile::remove(path_);
    }

    void defaultFileIsPerUserAppData() {
        // GenericDataLocation carries no organisation or application name, so the expected path
        // does not depend on what the test executable is called.
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Lumora/session.dat");
        QCOMPARE(DpapiFileStore::defaultFilePath(), expected);
    }

    // Write, replace, read back (non-Latin text included), delete, delete again.
    void keepsEntriesAcrossInstances() {
        const QString user = QStringLiteral("{\"name\":\"Sékar Ayu – 吉\"}");
        {
            // The inner scope destroys this store before the second one is built, so the later
            // reads cannot lean on this object's state.
            DpapiFileStore store(path_);
            QCOMPARE(readKey(store, QStringLiteral("access_token")), std::nullopt);
            writeKey(store, QStringLiteral("access_token"), QStringLiteral("akses-lama"));
            writeKey(store, QStringLiteral("access_token"), QStringLiteral("akses-baru"));
            writeKey(store, QStringLiteral("user"), user);
        }
        DpapiFileStore reopened(path_);
        QCOMPARE(readKey(reopened, QStringLiteral("access_token")), QStringLiteral("akses-baru"));
        QCOMPARE(readKey(reopened, QStringLiteral("user")), user);

        QCOMPARE(failureOf([&]() -> QCoro::Task<> { co_await reopened.remove(QStringLiteral("user")); }),
                 QString());
        // Removing a key that is already gone must also count as success.
        QCOMPARE(failureOf([&]() -> QCoro::Task<> { co_await reopened.remove(QStringLiteral("user")); }),
                 QString());
        QCOMPARE(readKey(reopened, QStringLiteral("user")), std::nullopt);
        QCOMPARE(readKey(reopened, QStringLiteral("access_token")), QStringLiteral("akses-baru"));
    }

    // The file on disk never holds a stored text in the clear, in either encoding.
    void fileIsEncrypted() {
        DpapiFileStore store(path_);
        const QString secret = QStringLiteral("segar-rahasia-12345");
        writeKey(store, QStringLiteral("refresh_token"), secret);
        QFile file(path_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // An empty file would pass both searches below without proving anything.
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(secret.toUtf8()));
        // QString::size() counts UTF-16 units of two bytes each, so the 19-character secret is
        // searched for as 38 raw bytes.
        QVERIFY(
            !bytes.contains(QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)));
    }

    // A damaged file is a storage failure on read; the next write starts over instead of locking the
    // user out for good.
    void damagedFileFailsThenRecovers() {
        DpapiFileStore store(path_);
        writeKey(store, QStringLiteral("access_token"), QStringLiteral("akses"));
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("bukan data DPAPI");
        // Closing flushes the buffered garbage to disk before the store reads it.
        file.close();

        std::optional<QString> value;
        // Calls failureOf directly because readKey would abort the run on the failure expected
        // here.
        const QString failure = failureOf(
            [&]() -> QCoro::Task<> { value = co_await store.read(QStringLiteral("access_token")); });
        QVERIFY2(failure.startsWith(QStringLiteral("StorageException: Penyimpanan sesi terlindungi")),
                 qPrintable(failure));

        writeKey(store, QStringLiteral("user"), QStringLiteral("baru"));
        QCOMPARE(readKey(store, QStringLiteral("user")), QStringLiteral("baru"));
        // The entry from before the damage is lost, and reads as absent rather than as an error.
        QCOMPARE(readKey(store, QStringLiteral("access_token")), std::nullopt);
    }

private:
    QTemporaryDir dir_;
    QString path_;
};

QTEST_GUILESS_MAIN(TestDpapiFileStore)
#include "tst_dpapi_file_store_win.moc"
