#pragma once

#include <QByteArray>
#include <QString>

namespace lumora::devserver {

// PBKDF2-HMAC-SHA256. The iteration count is stored with each hash so that it can be raised later
// without breaking existing accounts.
constexpr int passwordIterations = 100000;

struct PasswordHash {
    QByteArray salt;
    QByteArray hash;
    int iterations = passwordIterations;
};

PasswordHash hashPassword(const QString& password, int iterations = passwordIterations);
bool verifyPassword(const QString& password, const PasswordHash& stored);

// Compares in time that depends only on the lengths, so that a guess reveals nothing by timing.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

QByteArray randomBytes(int count);
QByteArray base64Url(const QByteArray& bytes);

// Refresh tokens are random; only their SHA-256 is stored.
QByteArray newRefreshToken();
QByteArray refreshTokenHash(const QByteArray& token);

// HS256 JSON Web Tokens with "sub", "role", "iat", "exp" and "jti".
class AccessTokens {
public:
    explicit AccessTokens(QByteArray key) : key_(std::move(key)) {}

    QByteArray issue(qint64 userId, const QString& roleCode, qint64 nowSeconds, qint64 ttlSeconds) const;

    // The user id of a valid, unexpired token. Throws HttpError 401 with the reason otherwise.
    qint64 verify(const QByteArray& token, qint64 nowSeconds) const;

private:
    QByteArray sign(const QByteArray& signingInput) const;
    QByteArray key_;
};

} // namespace lumora::devserver
