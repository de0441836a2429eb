/*
 * Turns an email and password into a session and keeps that session alive. A session is a pair: a
 * short-lived access token, and a refresh token of which refresh_tokens stores only the hash.
 * login and refresh both build the pair in sessionData, inside a transaction that they open
 * themselves. authenticate is the gate other handlers call first: it reads the access token, then
 * loads the account again, so the role it checks is the stored one and not the one the token was
 * issued with. logout revokes the refresh token alone.
 */
#include "api.h"

namespace lumora::devserver {

namespace {

const QString wrongCredentials = QStringLiteral("Email atau password salah.");
const QString refusedRefreshToken = QStringLiteral("Refresh token tidak valid atau sudah kedaluwarsa.");

// Derived once so that an unknown address costs as much time as a wrong password.
const PasswordHash& decoyHash() {
    static const PasswordHash hash = hashPassword(QStringLiteral("decoy"));
    return hash;
}

QByteArray refreshTokenFrom(const Request& request) {
    const Json body = jsonBody(request);
    return requireString(body, "refresh_token", QStringLiteral("Refresh token wajib diisi.")).toUtf8();
}

} // namespace

Json Api::sessionData(const User& user) {
    // One clock reading serves both tokens, so both lifetimes count from the same second.
    const qint64 now = nowSeconds();
    const QByteArray refreshToken = newRefreshToken();
    QSqlQuery insert = db_.prepare(
        QStringLiteral("INSERT INTO refresh_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)"));
    // The plain token appears only in the answer below and cannot be read back from this row. With
    // the default lifetime the row expires 30 * 24 * 3600 = 2592000 seconds after now.
    Database::run(insert, {refreshTokenHash(refreshToken), user.id, now + lifetimes_.refreshSeconds});
    Json data = Json::object();
    data["token"] = accessTokens_.issue(user.id, user.role, now, lifetimes_.accessSeconds).toStdString();
    data["refresh_token"] = refreshToken.toStdString();
    data["expires_in"] = lifetimes_.accessSeconds;
    data["user"] = userJson(user);
    return data;
}

Reply Api::login(const Request& request) {
    const Json body = jsonBody(request);
    const QString missing = QStringLiteral("Email dan password wajib diisi.");
    const QString email = requireString(body, "email", missing).trimmed();
    // A password of spaces is a password like any other: only an empty one is missing.
    const std::optional<QString> password = optionalString(body, "password");
    if (!password || password->isEmpty())
        throw HttpError{422, missing};

    QSqlQuery query =
        db_.prepare(QStringLiteral("SELECT id, password_hash, password_salt, password_iterations FROM users "
                                   "WHERE email = ? AND active = 1"));
    Database::run(query, {email});
    std::optional<qint64> userId;
    // Starting from the decoy gives verifyPassword something to work on when no row is found.
    // userId stays empty in that case, so a match against the decoy alone still ends in 401.
    PasswordHash stored = decoyHash();
    // An account without a password hash is treated like an unknown address.
    if (query.next() && !query.value(1).isNull()) {
        userId = query.value(0).toLongLong();
        stored =
            PasswordHash{query.value(2).toByteArray(), query.value(1).toByteArray(), query.value(3).toInt()};
    }
    // Computed before userId is looked at. Moved into the condition after !userId, it would be
    // skipped for unknown addresses and the decoy would lose its purpose.
    const bool matches = verifyPassword(*password, stored);
    if (!userId || !matches)
        throw HttpError{401, wrongCredentials};
    const std::optional<User> user = findUser(*userId);
    if (!user)
        throw HttpError{401, wrongCredentials};

    Database::Transaction transaction(db_);
    Json data = sessionData(*user);
    transaction.commit();
    return Reply::success(data, QStringLiteral("Login berhasil."));
}

Reply Api::refresh(const Request& request) {
    const QByteArray hash = refreshTokenHash(refreshTokenFrom(request));
    const qint64 now = nowSeconds();

    Database::Transaction transaction(db_);
    // Rotation: the presented token is spent by this statement, so it buys exactly one renewal.
    QSqlQuery spend = db_.prepare(QStringLiteral("UPDATE refresh_tokens SET revoked_at = ? WHERE token_hash "
                                                 "= ? AND revoked_at IS NULL AND expires_at > ?"));
    // The comparison is strict: a token with expires_at 1000 is accepted at 999 and refused at
    // 1000.
    Database::run(spend, {now, hash, now});
    // Unknown, already spent and expired tokens all change zero rows and get the same answer.
    if (spend.numRowsAffected() != 1)
        throw HttpError{422, refusedRefreshToken};
    QSqlQuery owner = db_.prepare(QStringLiteral("SELECT user_id FROM refresh_tokens WHERE token_hash = ?"));
    Database::run(owner, {hash});
    // The UPDATE does not return the owner, so the row is read back by its hash, which still
    // matches after revocation.
    const std::optional<User> user = owner.next() ? findUser(owner.value(0).toLongLong()) : std::nullopt;
    if (!user)
        throw HttpError{422, refusedRefreshToken};
    Json data = sessionData(*user);
    transaction.commit();
    return Reply::success(data, QStringLiteral("Token berhasil diperbarui."));
}

Reply Api::logout(const Request& request) {
    const QByteArray hash = refreshTokenHash(refreshTokenFrom(request));
    QSqlQuery revoke = db_.prepare(QStringLiteral(
        "UPDATE refresh_tokens SET revoked_at = ? WHERE token_hash = ? AND revoked_at IS NULL"));
    Database::run(revoke, {nowSeconds(), hash});
    // Signing out twice, or with a token that already ran out, leaves the same state: no error.
    return Reply::success(Json::object(), QStringLiteral("Berhasil keluar."));
}

User Api::authenticate(const Request& request, std::initializer_list<const char*> roles) {
    const QByteArray authorization = request.header("authorization").trimmed();
    if (authorization.isEmpty())
        throw HttpError{401, QStringLiteral("Token akses tidak ditemukan. Silakan login kembali.")};
    // For "Bearer abc" the space is at 6: the first six characters are the scheme, compared
    // without regard to case, and the token is what follows from position 7.
    const qsizetype space = authorization.indexOf(' ');
    if (space < 0 || authorization.left(space).toLower() != "bearer")
        throw HttpError{401, QStringLiteral("Token akses tidak valid.")};
    const qint64 userId = accessTokens_.verify(authorization.mid(space + 1).trimmed(), nowSeconds());
    const std::optional<User> user = findUser(userId);
    if (!user)
        throw HttpError{401, QStringLiteral("Token akses tidak valid.")};
    // An empty role list would refuse everyone with the 403 below, which means signed in but not
    // permitted; the 401 answers above mean not signed in.
    for (const char* role : roles) {
        if (user->role == QLatin1String(role))
            return *user;
    }
    throw HttpError{403, QStringLiteral("Peran akun Anda tidak diizinkan mengakses fitur ini.")};
}

} // namespace lumora::devserver
