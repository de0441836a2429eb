/*
 * Checks how SessionService reads, writes and deletes the entries of a stored session, and which
 * signals it sends on the way. A Fixture gives a test its own memory store, service and signal
 * spies; the store is seeded and inspected directly, so the service is judged from outside. The
 * service's coroutines run through failureOf, which waits for the end and turns an exception into
 * a text that can be compared. Signals arrive through the event loop, so a test has to wait or
 * call settle before it counts them. Storage failures are armed with failNext before the operation
 * that should meet them.
 */
#include "services/memory_store.h"
#include "services/session_service.h"

#include "json/format_exception.h"
#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <ctime>
#include <functional>
#include <stdexcept>

using namespace lumora;
using Op = MemoryStore::Operation;
using Entries = std::map<QString, QString>;

// The alias keeps the comma of std::map<QString, QString> out of the macro's argument. Test data
// columns hold their values through Qt's metatype system, which is why both types are declared
// here.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(MemoryStore::Operation)

namespace {

const QString tokenKey = SessionService::tokenKey;
const QString refreshKey = SessionService::refreshTokenKey;
const QString expiresKey = SessionService::expiresAtKey;
const QString userKey = SessionService::userKey;

// Holds just four of the fields that a save writes, so the tests that load it also show that the
// others may be absent.
const QString storedUser =
    QStringLiteral(R"({"id":7,"name":"Rina","email":"rina@contoh.id","role":"mentor"})");

// A complete session whose texts differ from those the tests save ("akses-lama" against "akses"),
// so a check can tell an old entry from a new one. The expiry names no zone and is therefore read
// as local time.
Entries fullSession() {
    return {{tokenKey, QStringLiteral("akses-lama")},
            {refreshKey, QStringLiteral("segar-lama")},
            {expiresKey, QStringLiteral("2030-01-02T03:04:05.678")},
            {userKey, storedUser}};
}

// Differs from storedUser in id, name and address, and its name goes beyond ASCII, so a save that
// damaged the encoding would show in the stored text.
AppUser sekar() {
    return AppUser(42, QStringLiteral("Sékar Ayu – 吉"), QStringLiteral("sekar@contoh.id"), UserRole::mentor,
                   {}, QStringLiteral("0812"));
}

// Runs an operation to completion and gives the text of its failure, or an empty text on success.
// Failures are caught inside the coroutine: QCoro::waitFor would hang on one that escapes.
QString failureOf(std::function<QCoro::Task<>()> operation) {
    // The operation is a parameter and not a capture, so the coroutine frame holds its own copy
    // for as long as the coroutine runs.
    auto guarded = [](std::function<QCoro::Task<>()> op) -> QCoro::Task<QString> {
        try {
            // The call stands inside the try as well as the wait, so an exception thrown before a
            // task exists is caught too.
            co_await op();
        } catch (const StorageException& e) {
            co_return QStringLiteral("StorageException: ") + e.message();
        } catch (const FormatException& e) {
            // The text of toString already begins with "FormatException: ", so no prefix is added
            // as in the other two handlers.
            co_return e.toString();
        } catch (const std::exception& e) {
            // Handlers are tried in order, so the general one stands last. Its "error: " prefix
            // tells a test that the failure was neither of the two types above.
            co_return QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        co_return QString();
    };
    return QCoro::waitFor(guarded(std::move(operation)));
}

std::optional<AppSession> loadFrom(SessionService& service) {
    std::optional<AppSession> session;
    // The session leaves through the captured reference because failureOf hands back just a text.
    // The reference stays valid, since failureOf returns only after the coroutine has ended.
    const QString failure = failureOf([&]() -> QCoro::Task<> { session = co_await service.load(); });
    // QVERIFY cannot be used here: it leaves with a plain return, which a function with a result
    // does not allow. An unexpected failure ends the whole test program instead.
    if (!failure.isEmpty())
        qFatal("load failed unexpectedly");
    return session;
}

// The map iterates in key order, so the list comes out sorted by key. An expected list of several
// keys must be written in that same order.
QStringList keysOf(const Entries& entries) {
    QStringList keys;
    for (const auto& entry : entries)
        keys << entry.first;
    return keys;
}

// One service on a memory store, with spies on both signals.
struct Fixture {
    // The order of these members matters: the service is built from the store and the spies attach
    // to the service. Destruction runs the other way round, so the spies go before the object they
    // watch.
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    SessionService service{store};
    QSignalSpy updated{&service, &SessionService::sessionUpdated};
    QSignalSpy expired{&service, &SessionService::sessionExpired};

    // Seeding goes to the store and not through the service, so it announces nothing and both
    // spies start at zero.
    explicit Fixture(const Entries& entries = {}) {
        for (const auto& [key, value] : entries)
            store->setValue(key, value);
    }
    // Lets queued signals arrive.
    void settle() { QTest::qWait(0); }
};

} // namespace

// Qt Test runs a slot once for each row that its _data companion adds. The tests that need a
// service build a new Fixture, so nothing stored by one row reaches the next.
class TestSessionService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the other slots and runs none of them if it fails, so a zone that
    // did not take effect is reported here and not as a row of wrong times.
    void initTestCase() {
#ifndef Q_OS_WIN
        // Where the process may choose its zone, one seven hours from UTC with no daylight saving keeps
        // local and UTC texts apart. Windows takes the system's zone whatever TZ says, so there the
        // expected texts below follow whatever zone the machine has.
        qputenv("TZ", "Asia/Jakarta");
        // Makes the C library take up the changed TZ; without it, conversions could go on with a
        // zone it had read earlier.
        tzset();
        QCOMPARE(QDateTime(QDate(2026, 12, 15), QTime(12, 0)).offsetFromUtc(), 7 * 3600);
#endif
    }

    // A row either damages the user text or leaves it intact and names a key whose read fails. An
    // empty failingRead means that no failure is armed.
    void loadDiscardsDamagedSession_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("failingRead");
        QTest::newRow("array") << "[1,2]" << QString();
        QTest::newRow("null") << "null" << QString();
        QTest::newRow("malformed") << R"({"id":7,)" << QString();
        // A complete object with one character behind it: the reader must refuse the whole text
        // and not stop after the closing brace.
        QTest::newRow("trailing garbage") << storedUser + "x" << QString();
        // Valid JSON whose id has the wrong type, so the rejection has to come from building the
        // user and not from parsing.
        QTest::newRow("id is a text") << R"({"id":"7","name":"Rina"})" << QString();
        QTest::newRow("user unreadable") << storedUser << userKey;
        QTest::newRow("expiry unreadable") << storedUser << expiresKey;
        QTest::newRow("refresh token unreadable") << storedUser << refreshKey;
    }
    void loadDiscardsDamagedSession() {
        QFETCH(QString, user);
        QFETCH(QString, failingRead);
        Entries entries = fullSession();
        entries[userKey] = user;
        Fixture f(entries);
        if (!failingRead.isEmpty())
            f.store->failNext(Op::read, failingRead);

        QCOMPARE(loadFrom(f.service), std::nullopt);
        // One damaged part costs the whole session: the tokens and the expiry go as well, although
        // they could be read.
        QCOMPARE(keysOf(f.store->entries()), QStringList());
        f.settle();
        // Counts cannot be negative, so a sum of zero means that neither signal was sent.
        QCOMPARE(f.updated.count() + f.expired.count(), 0);
    }

    // A missing or empty user text means that there is no session, which is not the same as a
    // damaged one: load gives nothing back but leaves leftover tokens where they are.
    void loadWithoutUserDeletesNothing_data() {
        QTest::addColumn<Entries>("entries");
        QTest::newRow("empty store") << Entries{};
        Entries emptyUser = fullSession();
        emptyUser[userKey] = QString();
        QTest::newRow("empty user text") << emptyUser;
        Entries tokensOnly = fullSession();
        tokensOnly.erase(userKey);
        QTest::newRow("tokens without user") << tokensOnly;
    }
    void loadWithoutUserDeletesNothing() {
        QFETCH(Entries, entries);
        Fixture f(entries);
        QCOMPARE(loadFrom(f.service), std::nullopt);
        QVERIFY(f.store->entries() == entries);
        // Comparing the entries cannot reveal the deletion of a key that was not there, as in the
        // empty store, so the log is searched too.
        QVERIFY(f.store->log().filter(QStringLiteral("remove")).isEmpty());
    }

    // The rows vary what is present and how the expiry is written. An invalid QDateTime in the
    // last column stands for a session without a usable expiry.
    void loadReadsStoredEntries_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("hasTokens");
        QTest::addColumn<QDateTime>("expiresAt");
        const QDateTime local(QDate(2030, 1, 2), QTime(3, 4, 5, 678));
        QTest::newRow("all four") << fullSession() << true << local;
        QTest::newRow("user alone") << Entries{{userKey, storedUser}} << false << QDateTime();

        auto withExpiry = [](const QString& text) {
            Entries entries = fullSession();
            entries[expiresKey] = text;
            return entries;
        };
        // An expiry that is no date costs just the expiry, and the session still loads. An expiry
        // that the store fails to read discards everything, as loadDiscardsDamagedSession shows.
        QTest::newRow("expiry not a date") << withExpiry("bukan tanggal") << true << QDateTime();
        QTest::newRow("expiry empty") << withExpiry("") << true << QDateTime();
        // The same instants as the zone-less local texts only where the zone is seven hours east.
        QTest::newRow("expiry in UTC") << withExpiry("2030-01-01T20:04:05Z") << true
                                       << QDateTime(QDate(2030, 1, 1), QTime(20, 4, 5), QTimeZone::utc());
        // 05:04:05.5 at nine hours east is 20:04:05.5 UTC on the day before, so the date has to
        // move back along with the hour.
        QTest::newRow("expiry with offset")
            << withExpiry("2030-01-02T05:04:05.5+09:00") << true
            << QDateTime(QDate(2030, 1, 1), QTime(20, 4, 5, 500), QTimeZone::utc());
        // QDateTime counts milliseconds, so .678123 is expected to read as .678, the same value as
        // in the first row.
        QTest::newRow("expiry with microseconds")
            << withExpiry("2030-01-02T03:04:05.678123") << true << local;
    }
    void loadReadsStoredEntries() {
        QFETCH(Entries, entries);
        QFETCH(bool, hasTokens);
        QFETCH(QDateTime, expiresAt);
        Fixture f(entries);

        const std::optional<AppSession> session = loadFrom(f.service);
        QVERIFY(session);
        QCOMPARE(session->user(), AppUser(7, "Rina", "rina@contoh.id", UserRole::mentor));
        QCOMPARE(session->accessToken().has_value(), hasTokens);
        QCOMPARE(session->refreshToken().has_value(), hasTokens);
        if (hasTokens)
            QVERIFY(session->accessToken() == "akses-lama" && session->refreshToken() == "segar-lama");
        // A missing expiry becomes an invalid QDateTime here, and two invalid values compare
        // equal, so one comparison serves rows with and without a date.
        QCOMPARE(session->expiresAt().value_or(QDateTime()), expiresAt);
        // QDateTime compares instants whatever their zone, so the comparison above would accept a
        // UTC value. That the expiry was turned into local time needs its own check.
        if (session->expiresAt())
            QCOMPARE(session->expiresAt()->timeSpec(), Qt::LocalTime);
        // Loading does not tidy up: even an unreadable expiry text stays in the store as it was.
        QVERIFY(f.store->entries() == entries);
    }

    // Other failures during a load end in an empty result. Here the user text is damaged, load
    // starts to delete, and the deletion of the refresh token fails, which the caller must hear
    // about.
    void loadThrowsOnlyWhenDeletingFails() {
        Entries entries = fullSession();
        entries[userKey] = QStringLiteral("[]");
        Fixture f(entries);
        f.store->failNext(Op::remove, refreshKey, QStringLiteral("keyring terkunci"));

        // Calls load directly because loadFrom would end the program on the expected exception.
        const QString failure = failureOf([&]() -> QCoro::Task<> { co_await f.service.load(); });
        QCOMPARE(failure, QStringLiteral("StorageException: keyring terkunci"));
        // The other deletions still ran to the end before the failure was passed on.
        QCOMPARE(keysOf(f.store->entries()), QStringList{refreshKey});
    }

    // The last column is what hasFreshAccessToken should say of the announced session. It needs a
    // token and enough remaining lifetime; a missing refresh token does not matter.
    void saveStoresAndAnnounces_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("refreshToken");
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("full") << "akses"
                              << "segar" << qint64(3600) << true;
        QTest::newRow("empty refresh token") << "akses"
                                             << "" << qint64(3600) << true;
        QTest::newRow("empty access token") << ""
                                            << "segar" << qint64(3600) << false;
        // Whatever margin the freshness check keeps before the expiry must be less than 62 s, with
        // the time the test itself takes counted in.
        QTest::newRow("lifetime 62 s") << "akses"
                                       << "segar" << qint64(62) << true;
        // A lifetime of zero or below is not refused. It is stored as an expiry that has already
        // been reached, and the token is not fresh.
        QTest::newRow("lifetime 0") << "akses"
                                    << "segar" << qint64(0) << false;
        QTest::newRow("negative lifetime") << "akses"
                                           << "segar" << qint64(-30) << false;
    }
    void saveStoresAndAnnounces() {
        QFETCH(QString, token);
        QFETCH(QString, refreshToken);
        QFETCH(qint64, expiresIn);
        QFETCH(bool, fresh);
        // The store starts with an old session, so an empty token has an entry to delete. With an
        // empty store, the checks below would pass even if nothing were removed.
        Fixture f(fullSession());

        // The service reads the clock somewhere between before and after, so the expiry can be
        // checked against a range but not against one exact value.
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(failureOf([&] { return f.service.save(token, refreshToken, expiresIn, sekar()); }),
                 QString());
        const QDateTime after = QDateTime::currentDateTime();

        // Empty tokens are deleted, never stored as empty texts.
        QCOMPARE(f.store->value(tokenKey).has_value(), !token.isEmpty());
        QCOMPARE(f.store->value(refreshKey).has_value(), !refreshToken.isEmpty());
        // Compares the whole text, which fixes the order of the fields, null for values the user
        // lacks, and letters beyond ASCII written as they are and not as escapes.
        QCOMPARE(
            f.store->value(userKey),
            QStringLiteral(R"({"id":42,"name":"Sékar Ayu – 吉","email":"sekar@contoh.id","role":"mentor",)"
                           R"("profile_photo":null,"phone_number":"0812","mentor_nip":null,)"
                           R"("mentor_division":null,"mentor_position":null,"school_origin":null,)"
                           R"("major":null,"internship_start_date":null,"internship_end_date":null,)"
                           R"("biometric_enabled":false})"));
        const QString expiryText = f.store->value(expiresKey).value_or(QString());
        // Accepts a fraction of exactly three or six digits and no zone at the end. A missing
        // entry arrives here as an empty text and fails the match.
        static const QRegularExpression form(
            QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?$)"));
        QVERIFY2(form.match(expiryText).hasMatch(), qPrintable(expiryText));
        const QDateTime stored = QDateTime::fromString(expiryText, Qt::ISODateWithMs);
        // The clock values and the parsed expiry hold milliseconds while the stored text may hold
        // microseconds, so each end gets 1 ms of slack. With a lifetime of 62 s the range runs
        // from before + 61.999 s to after + 62.001 s.
        QVERIFY(stored >= before.addSecs(expiresIn).addMSecs(-1) &&
                stored <= after.addSecs(expiresIn).addMSecs(1));

        // The announcement is the session as it reads back, delivered once.
        QTRY_COMPARE(f.updated.count(), 1);
        QCOMPARE(f.updated.count(), 1);
        const auto announced = f.updated.first().first().value<AppSession>();
        // The announcement must equal what a new load gives, to the precision of the stored text.
        // The optional around it gives both sides of QCOMPARE the same type.
        QCOMPARE(std::optional(announced), loadFrom(f.service));
        QCOMPARE(announced.user(), sekar());
        QCOMPARE(announced.refreshToken().has_value(), !refreshToken.isEmpty());
        QCOMPARE(announced.hasFreshAccessToken(), fresh);
        QCOMPARE(f.expired.count(), 0);
    }

    void updateTokensStoresLikeSave() {
        Fixture f(fullSession());
        QCOMPARE(failureOf([&] { return f.service.updateTokens("baru", "", 3600, sekar()); }), QString());
        // The seeded refresh token is gone because the call passed an empty one. The extra
        // parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(keysOf(f.store->entries()), (QStringList{tokenKey, expiresKey, userKey}));
        QTRY_COMPARE(f.updated.count(), 1);
        QCOMPARE(f.updated.first().first().value<AppSession>().accessToken(), std::optional<QString>("baru"));
    }

    void expiryText_data() {
        QTest::addColumn<qint64>("microsSinceEpoch");
        QTest::addColumn<QString>("utcText");
        // 2026-12-15T05:51:44 UTC, 12:51:44 in Jakarta.
        const qint64 base = qint64(1797313904) * 1000000;
        // The fraction has three digits as long as the microseconds divide evenly by 1000, and six
        // otherwise: 120000 gives .120, 120005 gives .120005 and 7 gives .000007.
        QTest::newRow("whole second") << base << "2026-12-15T05:51:44.000";
        QTest::newRow("milliseconds") << base + 120000 << "2026-12-15T05:51:44.120";
        QTest::newRow("microseconds") << base + 120005 << "2026-12-15T05:51:44.120005";
        QTest::newRow("microseconds only") << base + 7 << "2026-12-15T05:51:44.000007";
        // One microsecond before the epoch belongs to the second before it, with the fraction
        // .999999. Division that rounds toward zero would pick second 0 and leave a negative rest.
        QTest::newRow("before 1970") << qint64(-1) << "1969-12-31T23:59:59.999999";
    }
    void expiryText() {
        QFETCH(qint64, microsSinceEpoch);
        QFETCH(QString, utcText);
        const std::chrono::sys_time<std::chrono::microseconds> at{
            std::chrono::microseconds(microsSinceEpoch)};
        // The stored text is the local wall time of the instant, its fraction kept as it is.
        const QDateTime utc(QDate::fromString(utcText.left(10), Qt::ISODate),
                            QTime::fromString(utcText.mid(11, 8), Qt::ISODate), QTimeZone::utc());
        // Position 19 is where the fraction starts, dot included; a zone shift leaves it alone. In
        // Jakarta, 05:51:44 with .120005 becomes 12:51:44.120005.
        const QString local =
            utc.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + utcText.mid(19);
        QCOMPARE(sessionExpiryText(at), local);
    }

    void saveRefusesLifetimeBeyondTheCalendar() {
        Fixture f(fullSession());
        // 2^50 seconds, about 1.1e15, would be about 1.1e21 microseconds, more than 64 bits can
        // count. The lifetime has to be refused before such a multiplication can overflow.
        const QString failure =
            failureOf([&] { return f.service.save("akses", "segar", qint64(1) << 50, sekar()); });
        QVERIFY2(failure.startsWith("FormatException: "), qPrintable(failure));
        QVERIFY(f.store->entries() == fullSession());
        // This lifetime is about 2.5e11 s and would fit as microseconds, but it ends some 8000
        // years ahead, beyond the four-digit years of the stored form.
        QCOMPARE(
            failureOf([&] { return f.service.save("akses", "segar", qint64(8000) * 366 * 86400, sekar()); }),
            QStringLiteral("FormatException: Waktu kedaluwarsa token di luar jangkauan."));
        // An unchanged store shows that the lifetime is checked before the first write, so a
        // refused save leaves the old session whole.
        QVERIFY(f.store->entries() == fullSession());
    }

    void updateUserKeepsTokensAndExpiry() {
        Entries entries = fullSession();
        // Six digits on purpose: an expiry that was parsed into a QDateTime and written again
        // would lose the last three, and the comparison below would notice.
        entries[expiresKey] = QStringLiteral("2030-01-02T03:04:05.678901");
        Fixture f(entries);

        QCOMPARE(failureOf([&] { return f.service.updateUser(sekar()); }), QString());
        for (const QString& key : {tokenKey, refreshKey, expiresKey})
            QVERIFY2(f.store->value(key) == entries[key], qPrintable(key));
        QVERIFY(f.store->value(userKey) != entries[userKey]);
        QTRY_COMPARE(f.updated.count(), 1);
        QCOMPARE(f.updated.count(), 1);
        QCOMPARE(f.updated.first().first().value<AppSession>().user(), sekar());
    }

    void clearAndExpire() {
        Fixture f(fullSession());
        QCOMPARE(failureOf([&] { return f.service.clear(); }), QString());
        QVERIFY(f.store->entries().empty());
        f.settle();
        QCOMPARE(f.updated.count() + f.expired.count(), 0);

        // The clear above emptied the store, so it is filled again. Otherwise finding it empty
        // when the signal arrives would prove nothing about expire.
        f.store->setValue(userKey, storedUser);
        f.store->setValue(tokenKey, "akses");
        // No store can have this size, so a listener that is never called cannot be mistaken for
        // one that found the store empty.
        int storedWhenHeard = -1;
        connect(&f.service, &SessionService::sessionExpired, this,
                [&] { storedWhenHeard = int(f.store->entries().size()); });
        QCOMPARE(failureOf([&] { return f.service.expire(); }), QString());
        f.settle();
        QCOMPARE(f.expired.count(), 1);
        QCOMPARE(storedWhenHeard, 0);
        QCOMPARE(f.updated.count(), 0);
    }

    // Listeners hear of a change only after the publishing call has returned, and every listener
    // connected by then hears it.
    void signalsArriveAfterThePublishingCall_data() {
        // The numbers select the branch of the switch in the test; 3 falls to the default and
        // stands for expire.
        QTest::addColumn<int>("operation");
        QTest::newRow("save") << 0;
        QTest::newRow("updateTokens") << 1;
        QTest::newRow("updateUser") << 2;
        QTest::newRow("expire") << 3;
    }
    void signalsArriveAfterThePublishingCall() {
        QFETCH(int, operation);
        Fixture f(fullSession());
        bool returned = false;
        QList<bool> heardAfterReturn;
        auto listen = [&] {
            // Listens to both signals because expire sends a different one from the three other
            // operations. The lambda notes whether the call had returned by the time it was heard.
            connect(&f.service, &SessionService::sessionUpdated, this, [&] { heardAfterReturn << returned; });
            connect(&f.service, &SessionService::sessionExpired, this, [&] { heardAfterReturn << returned; });
        };
        listen();
        QCOMPARE(failureOf([&]() -> QCoro::Task<> {
                     switch (operation) {
                     case 0:
                         co_await f.service.save("akses", "segar", 3600, sekar());
                         break;
                     case 1:
                         co_await f.service.updateTokens("akses", "segar", 3600, sekar());
                         break;
                     case 2:
                         co_await f.service.updateUser(sekar());
                         break;
                     default:
                         co_await f.service.expire();
                     }
                     // Nothing is awaited between the end of the call and these two statements, so
                     // the event loop gets no turn there and the second listener is connected
                     // before delivery.
                     returned = true;
                     listen(); // a listener that arrives after the call, before delivery
                 }),
                 QString());
        f.settle();
        // One entry from the early listener and one from the late one. A signal sent inside the
        // call would give a single false instead, as the late listener would miss it.
        QCOMPARE(heardAfterReturn, (QList<bool>{true, true}));
    }

    void storageFailuresReachTheCaller_data() {
        QTest::addColumn<int>("operation"); // 0 save, 1 updateUser, 2 clear
        QTest::addColumn<MemoryStore::Operation>("failing");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("keysAfter");
        QTest::addColumn<QString>("tokenAfter");
        QTest::addColumn<bool>("userReplaced");
        const QStringList all = keysOf(fullSession());
        // The token is written first, so a failure there leaves all the old entries in place.
        QTest::newRow("save: first write") << 0 << Op::write << tokenKey << all << "akses-lama" << false;
        // By the time the user is written the new token is already stored, and it is not rolled
        // back: the store then holds the new token beside the old user.
        QTest::newRow("save: user write") << 0 << Op::write << userKey << all << "akses" << false;
        // After the writes the session is read back for the announcement. A failure there reaches
        // the caller although everything has been stored.
        QTest::newRow("save: read-back") << 0 << Op::read << userKey << all << "akses" << true;
        QTest::newRow("updateUser: user write") << 1 << Op::write << userKey << all << "akses-lama" << false;
        QTest::newRow("updateUser: read-back") << 1 << Op::read << tokenKey << all << "akses-lama" << true;
        // Clearing goes on past a failed deletion, so the one entry that could not be removed is
        // all that remains.
        QTest::newRow("clear: one deletion")
            << 2 << Op::remove << userKey << QStringList{userKey} << "" << false;
    }
    void storageFailuresReachTheCaller() {
        QFETCH(int, operation);
        QFETCH(MemoryStore::Operation, failing);
        QFETCH(QString, key);
        QFETCH(QStringList, keysAfter);
        QFETCH(QString, tokenAfter);
        QFETCH(bool, userReplaced);
        Fixture f(fullSession());
        f.store->failNext(failing, key, QStringLiteral("tidak terjangkau"));

        const QString failure = failureOf([&]() -> QCoro::Task<> {
            if (operation == 0)
                co_await f.service.save("akses", "segar", 3600, sekar());
            else if (operation == 1)
                co_await f.service.updateUser(sekar());
            else
                co_await f.service.clear();
        });
        QCOMPARE(failure, QStringLiteral("StorageException: tidak terjangkau"));
        // The steps before the failure stay done; a failed save or update deletes nothing.
        QCOMPARE(keysOf(f.store->entries()), keysAfter);
        QVERIFY(f.store->value(tokenKey).value_or(QString()) == tokenAfter);
        // A missing user falls back to storedUser and so counts as not replaced; just a different
        // text counts as a replacement.
        QCOMPARE(f.store->value(userKey).value_or(storedUser) != storedUser, userReplaced);
        if (operation != 2)
            QVERIFY(f.store->log().filter("remove").isEmpty());
        f.settle();
        // Nothing is announced after a failure, not even in the read-back rows, where the new
        // values are already in the store.
        QCOMPARE(f.updated.count() + f.expired.count(), 0);
    }

    void disposedServiceRefusesToPublish() {
        Fixture f(fullSession());
        f.service.dispose();
        // The element type is spelled out because each lambda has its own type, and a plain braced
        // list of them could not be deduced.
        for (auto operation : std::initializer_list<std::function<QCoro::Task<>()>>{
                 [&] { return f.service.save("akses", "segar", 3600, sekar()); },
                 [&] { return f.service.updateUser(sekar()); }, [&] { return f.service.expire(); }}) {
            QVERIFY(failureOf(operation).startsWith("error: "));
        }
        // The refusal comes before the store is touched: neither the saves nor expire left a
        // trace.
        QVERIFY(f.store->entries() == fullSession());
        // Reading and clearing publish nothing and keep working.
        QVERIFY(loadFrom(f.service));
        QCOMPARE(failureOf([&] { return f.service.clear(); }), QString());
        f.settle();
        QCOMPARE(f.updated.count() + f.expired.count(), 0);
    }
};

// Creates an application object without a window system, which is enough for the event loop that
// queued signals and waiting need.
QTEST_GUILESS_MAIN(TestSessionService)
#include "tst_session_service.moc"
