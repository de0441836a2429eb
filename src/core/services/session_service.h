#pragma once

#include "records/app_user.h"
#include "services/protected_store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace lumora {

// The signed-in user with the tokens of the sign-in. Immutable.
class AppSession {
public:
    AppSession() = default;
    AppSession(AppUser user, std::optional<QString> accessToken, std::optional<QString> refreshToken,
               std::optional<QDateTime> expiresAt);

    const AppUser& user() const { return user_; }
    const std::optional<QString>& accessToken() const { return accessToken_; }
    const std::optional<QString>& refreshToken() const { return refreshToken_; }
    const std::optional<QDateTime>& expiresAt() const { return expiresAt_; }

    // True when the access token is non-empty and expires strictly more than 60 s after `now`.
    bool hasFreshAccessToken(const QDateTime& now = QDateTime::currentDateTime()) const;

    bool operator==(const AppSession&) const = default;

private:
    friend struct AppSessionTestAccess; // tests and the fuzz target reach jwtExpiry through it
    // The "exp" claim of a JWT, unverified, in local time. Never throws.
    static std::optional<QDateTime> jwtExpiry(const std::optional<QString>& token);

    AppUser user_;
    std::optional<QString> accessToken_;
    std::optional<QString> refreshToken_;
    std::optional<QDateTime> expiresAt_;
};

// The stored form of an access token's expiry: local date and time without zone,
// YYYY-MM-DDTHH:MM:SS.mmm, followed by three more digits of microseconds only when those are not
// zero. Throws FormatException when the year falls outside 0001..9999.
QString sessionExpiryText(std::chrono::sys_time<std::chrono::microseconds> at);

// Keeps the signed-in session in protected storage and announces replacements and expiries.
// Signals are always delivered queued, after the publishing operation has moved on, to the
// receivers connected at delivery time.
class SessionService : public QObject {
    Q_OBJECT
public:
    static inline const QString tokenKey = QStringLiteral("active_session_token");
    static inline const QString refreshTokenKey = QStringLiteral("active_session_refresh_token");
    static inline const QString expiresAtKey = QStringLiteral("active_session_token_expires_at");
    static inline const QString userKey = QStringLiteral("active_session_user");

    explicit SessionService(std::shared_ptr<ProtectedStore> store, QObject* parent = nullptr);

    // The stored session, or none. A damaged or unreadable session is deleted and reads as none;
    // throws only when deleting it fails as well.
    QCoro::Task<std::optional<AppSession>> load();
    // Store the session (an empty token deletes its entry; the expiry is now + expiresIn seconds),
    // then announce it as it reads back. Storage failures reach the caller; steps already done
    // stay done.
    QCoro::Task<> save(QString token, QString refreshToken, qint64 expiresIn, AppUser user);
    // As save. With `readAt`, the clearGeneration() at which the caller read the session it renews:
    // when the store has been cleared since (a sign-out while the renewal was on its way), nothing
    // is written and nothing announced, so a cleared session never comes back.
    QCoro::Task<> updateTokens(QString token, QString refreshToken, qint64 expiresIn, AppUser user,
                               std::optional<quint64> readAt = std::nullopt);
    // Replaces the stored user only; tokens and expiry stay as they are.
    QCoro::Task<> updateUser(AppUser user);
    // Deletes the four entries concurrently; completes when all are done. Announces nothing.
    QCoro::Task<> clear();
    // Counts the clears begun so far (an expiry and a damaged session read clear too).
    quint64 clearGeneration() const { return clearGeneration_; }
    // clear(), then announces one expiry.
    QCoro::Task<> expire();
    // Closes both streams; publishing afterwards is an error (std::logic_error), and the operations
    // that publish refuse to start.
    void dispose();
    bool isDisposed() const { return disposed_; }

Q_SIGNALS:
    void sessionUpdated(const lumora::AppSession& session);
    void sessionExpired();

private:
    QCoro::Task<> storeSession(QString token, QString refreshToken, qint64 expiresIn, AppUser user,
                               std::optional<quint64> readAt);
    // Reads the four entries; throws on storage failures and damaged entries.
    QCoro::Task<std::optional<AppSession>> readStored();
    // What a publishing operation announces: the session as it reads back. Storage failures reach
    // the caller (the entries were just written and are kept); a damaged read-back is deleted.
    QCoro::Task<> announceStored();
    void ensureOpen() const;

    std::shared_ptr<ProtectedStore> store_;
    bool disposed_ = false;
    quint64 clearGeneration_ = 0;
};

} // namespace lumora

Q_DECLARE_METATYPE(lumora::AppSession)
