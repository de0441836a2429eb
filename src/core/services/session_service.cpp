#include "services/session_service.h"

#include "services/async_primitives.h"

#include "json/format_exception.h"
#include "json/json_document.h"
#include <QMetaObject>
#include <QPointer>
#include <array>
#include <exception>
#include <stdexcept>
#include <vector>

namespace lumora {

namespace {

// The whole range of the four-digit year; it keeps the arithmetic below far from overflow.
constexpr qint64 maxLifetimeSeconds = qint64{10000} * 366 * 24 * 60 * 60;

// Reads a stored expiry: any ISO 8601 date and time, local when it carries no zone.
std::optional<QDateTime> parseExpiry(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

QString userText(const AppUser& user) {
    return QString::fromStdString(user.toJson().dump());
}

QCoro::Task<> writeOrDelete(std::shared_ptr<ProtectedStore> store, QString key, QString value) {
    if (value.isEmpty())
        co_await store->remove(key);
    else
        co_await store->write(key, value);
}

} // namespace

QString sessionExpiryText(std::chrono::sys_time<std::chrono::microseconds> at) {
    using namespace std::chrono;
    const auto micros = at.time_since_epoch().count();
    const auto millis = floor<milliseconds>(at).time_since_epoch().count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis);
    if (!local.isValid() || local.date().year() < 1 || local.date().year() > 9999)
        throw FormatException(QStringLiteral("Waktu kedaluwarsa token di luar jangkauan."));
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const auto extraMicros = micros - millis * 1000;
    if (extraMicros != 0)
        text += QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
    return text;
}

SessionService::SessionService(std::shared_ptr<ProtectedStore> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
    qRegisterMetaType<AppSession>();
}

// The coroutines below may outlive the service (its gate went while they waited). Each keeps the
// store alive in its own frame and checks a QPointer before it touches the service again.

QCoro::Task<std::optional<AppSession>> SessionService::readStored() {
    const std::shared_ptr<ProtectedStore> store = store_;
    const std::optional<QString> stored = co_await store->read(userKey);
    if (!stored || stored->isEmpty())
        co_return std::nullopt;
    const QByteArray bytes = stored->toUtf8();
    const JsonDocument document = JsonDocument::parse(std::string_view(bytes.constData(), bytes.size()));
    const std::optional<simdjson::dom::object> map = document.object();
    if (!map)
        throw FormatException(QStringLiteral("Pengguna tersimpan bukan objek JSON."));
    const std::optional<QString> expiresAt = co_await store->read(expiresAtKey);
    AppUser user = AppUser::fromJson(*map);
    std::optional<QString> token = co_await store->read(tokenKey);
    std::optional<QString> refreshToken = co_await store->read(refreshTokenKey);
    co_return AppSession(std::move(user), std::move(token), std::move(refreshToken), parseExpiry(expiresAt));
}

QCoro::Task<std::optional<AppSession>> SessionService::load() {
    const QPointer<SessionService> self(this);
    std::optional<AppSession> session;
    bool damaged = false;
    try {
        session = co_await readStored();
    } catch (...) {
        damaged = true;
    }
    ensureAlive(self);
    if (damaged) {
        // A session that cannot be read back signs the user out instead of stopping the console.
        co_await clear();
        co_return std::nullopt;
    }
    co_return session;
}

QCoro::Task<> SessionService::announceStored() {
    const QPointer<SessionService> self(this);
    std::optional<AppSession> session;
    bool damaged = false;
    try {
        session = co_await readStored();
    } catch (const StorageException&) {
        // Reporting success here would leave the caller waiting for an announcement that never
        // comes, and deleting would throw away what was just stored.
        throw;
    } catch (...) {
        damaged = true;
    }
    ensureAlive(self);
    if (damaged) {
        co_await clear();
        co_return;
    }
    if (!session)
        co_return;
    ensureOpen();
    // A clear between now and the delivery makes this session history: announcing it then would
    // bring back a session that is no longer stored.
    QMetaObject::invokeMethod(
        this,
        [this, published = *session, generation = clearGeneration_] {
            if (generation == clearGeneration_)
                Q_EMIT sessionUpdated(published);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> SessionService::storeSession(QString token, QString refreshToken, qint64 expiresIn,
                                           AppUser user, std::optional<quint64> readAt) {
    ensureOpen();
    if (expiresIn > maxLifetimeSeconds || expiresIn < -maxLifetimeSeconds)
        throw FormatException(
            QStringLiteral("Masa berlaku token di luar jangkauan: %1 detik.").arg(expiresIn));
    // Compute everything that can fail before the first write, so a refused value changes nothing.
    const QString expiresAt =
        sessionExpiryText(std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now()) +
                          std::chrono::seconds(expiresIn));
    const QString userJson = userText(user);
    const QPointer<SessionService> self(this);
    const std::shared_ptr<ProtectedStore> store = store_;
    // Checked before every write: a clear may start while an earlier write is waiting, and the
    // store carries out each operation in the order issued, so a write issued after the clear's
    // deletions would outlive them.
    const auto clearedSince = [&] {
        ensureAlive(self);
        return readAt && *readAt != clearGeneration_;
    };
    if (clearedSince())
        co_return;
    co_await writeOrDelete(store, tokenKey, token);
    if (clearedSince())
        co_return;
    co_await writeOrDelete(store, refreshTokenKey, refreshToken);
    if (clearedSince())
        co_return;
    co_await store->write(expiresAtKey, expiresAt);
    if (clearedSince())
        co_return;
    co_await store->write(userKey, userJson);
    if (clearedSince())
        co_return;
    co_await announceStored();
}

QCoro::Task<> SessionService::save(QString token, QString refreshToken, qint64 expiresIn, AppUser user) {
    return storeSession(std::move(token), std::move(refreshToken), expiresIn, std::move(user), std::nullopt);
}

QCoro::Task<> SessionService::updateTokens(QString token, QString refreshToken, qint64 expiresIn,
                                           AppUser user, std::optional<quint64> readAt) {
    return storeSession(std::move(token), std::move(refreshToken), expiresIn, std::move(user), readAt);
}

QCoro::Task<> SessionService::updateUser(AppUser user) {
    ensureOpen();
    const QPointer<SessionService> self(this);
    co_await store_->write(userKey, userText(user));
    ensureAlive(self);
    co_await announceStored();
}

QCoro::Task<> SessionService::clear() {
    ++clearGeneration_;
    const std::shared_ptr<ProtectedStore> store = store_;
    const std::array<QString, 4> keys{tokenKey, refreshTokenKey, expiresAtKey, userKey};
    std::vector<QCoro::Task<>> deletions;
    deletions.reserve(keys.size());
    for (const QString& key : keys)
        deletions.push_back(store->remove(key));
    // Wait for every deletion, even after one failed, so clear never completes while some are still
    // running; the first failure is passed on.
    std::exception_ptr failure;
    for (auto& deletion : deletions) {
        try {
            co_await deletion;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> SessionService::expire() {
    ensureOpen();
    const QPointer<SessionService> self(this);
    co_await clear();
    ensureAlive(self);
    ensureOpen();
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT sessionExpired(); }, Qt::QueuedConnection);
}

void SessionService::dispose() {
    disposed_ = true;
}

void SessionService::ensureOpen() const {
    if (disposed_)
        throw std::logic_error("SessionService is disposed; it can no longer publish.");
}

} // namespace lumora
