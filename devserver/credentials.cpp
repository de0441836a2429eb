/*
 * Derives and checks the secrets behind sign-in: salted password hashes, random refresh tokens and
 * signed access tokens. Salts, token ids and refresh tokens all draw on one random-byte loop. An
 * access token is built as three dot-separated segments, and checking one reverses those steps,
 * refusing a bad token with a 401 HttpError. The signing key is the only state kept; callers pass
 * in the time.
 */
#include "credentials.h"

#include "http_types.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace lumora::devserver {

namespace {

// The alphabet has no '.', so encoded segments can be joined and split on dots. Without padding,
// 32 bytes give 43 characters.
constexpr auto base64UrlOptions = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

[[noreturn]] void invalidToken() {
    throw HttpError{401, QStringLiteral("Token akses tidak valid.")};
}

QByteArray decodeSegment(const QByteArray& segment) {
    // Without the abort flag Qt skips characters outside the alphabet. An empty segment decodes
    // without error, hence its own test.
    auto decoded =
        QByteArray::fromBase64Encoding(segment, base64UrlOptions | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || segment.isEmpty())
        invalidToken();
    return *decoded;
}

Json parseObject(const QByteArray& bytes) {
    // With exceptions off, bad JSON comes back as a discarded value. Non-objects are refused too,
    // since value() would throw on them.
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        invalidToken();
    return value;
}

} // namespace

QByteArray randomBytes(int count) {
    QByteArray bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        // The system generator draws from the operating system's cryptographic source.
        const quint32 word = QRandomGenerator::system()->generate();
        // The last word is cut to fit: a count of 10 takes 4, 4 and 2 bytes.
        bytes.append(reinterpret_cast<const char*>(&word), qMin<qsizetype>(4, count - bytes.size()));
    }
    return bytes;
}

QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(base64UrlOptions);
}

PasswordHash hashPassword(const QString& password, int iterations) {
    PasswordHash result;
    result.salt = randomBytes(16);
    result.iterations = iterations;
    result.hash = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                     result.salt, iterations, 32);
    return result;
}

bool verifyPassword(const QString& password, const PasswordHash& stored) {
    // An empty stored hash would ask for zero derived bytes and then compare equal for any
    // password.
    if (stored.iterations <= 0 || stored.hash.isEmpty())
        return false;
    const QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), stored.salt, stored.iterations, stored.hash.size());
    return constantTimeEquals(derived, stored.hash);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray newRefreshToken() {
    return base64Url(randomBytes(32));
}

// Unsalted, so the same token gives the same hash each time and can be matched against the stored
// one. It covers the encoded text, not the decoded bytes.
QByteArray refreshTokenHash(const QByteArray& token) {
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

QByteArray AccessTokens::sign(const QByteArray& signingInput) const {
    return QMessageAuthenticationCode::hash(signingInput, key_, QCryptographicHash::Sha256);
}

QByteArray AccessTokens::issue(qint64 userId, const QString& roleCode, qint64 nowSeconds,
                               qint64 ttlSeconds) const {
    Json header = Json::object();
    header["alg"] = "HS256";
    header["typ"] = "JWT";
    Json payload = Json::object();
    payload["sub"] = std::to_string(userId);
    payload["role"] = utf8(roleCode);
    payload["iat"] = nowSeconds;
    payload["exp"] = nowSeconds + ttlSeconds;
    payload["jti"] = base64Url(randomBytes(12)).toStdString();
    const QByteArray signingInput = base64Url(QByteArray::fromStdString(header.dump())) + '.' +
                                    base64Url(QByteArray::fromStdString(payload.dump()));
    return signingInput + '.' + base64Url(sign(signingInput));
}

qint64 AccessTokens::verify(const QByteArray& token, qint64 nowSeconds) const {
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        invalidToken();
    const Json header = parseObject(decodeSegment(parts[0]));
    if (header.value("alg", Json()) != "HS256")
        invalidToken();
    // Checked over the received text before the payload is parsed, so claims with a wrong
    // signature are never read.
    if (!constantTimeEquals(decodeSegment(parts[2]), sign(parts[0] + '.' + parts[1])))
        invalidToken();

    const Json payload = parseObject(decodeSegment(parts[1]));
    const Json exp = payload.value("exp", Json());
    const Json sub = payload.value("sub", Json());
    if (!exp.is_number_integer() || !sub.is_string())
        invalidToken();
    bool ok = false;
    const qint64 userId = QByteArray::fromStdString(sub.get<std::string>()).toLongLong(&ok);
    if (!ok)
        invalidToken();
    // The expiry second itself is refused: issued at 1000 for 3600 seconds, a token passes at 4599
    // and fails at 4600.
    if (nowSeconds >= exp.get<qint64>())
        throw HttpError{401, QStringLiteral("Token akses sudah kedaluwarsa.")};
    return userId;
}

} // namespace lumora::devserver
