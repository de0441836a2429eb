#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "models/app_user.h"
#include "services/protected_store.h"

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

// Keeps the signed-in session in protected storage and announces replacements and expiries.
// Signals are always delivered queued, after the publishing operation has moved on.
class SessionService : public QObject {
    Q_OBJECT
public:
    explicit SessionService(std::shared_ptr<ProtectedStore> store, QObject* parent = nullptr);

    QCoro::Task<std::optional<AppSession>> load();
    QCoro::Task<> save(QString token, QString refreshToken, qint64 expiresIn, AppUser user);
    QCoro::Task<> updateTokens(QString token, QString refreshToken, qint64 expiresIn, AppUser user);
    QCoro::Task<> updateUser(AppUser user);
    QCoro::Task<> clear();
    QCoro::Task<> expire();
    // Closes both streams; publishing afterwards is an error.
    void dispose();

Q_SIGNALS:
    void sessionUpdated(const lumora::AppSession& session);
    void sessionExpired();

private:
    QCoro::Task<> writeOrDelete(QString key, QString value);

    std::shared_ptr<ProtectedStore> store_;
    bool disposed_ = false;
};

} // namespace lumora

Q_DECLARE_METATYPE(lumora::AppSession)
