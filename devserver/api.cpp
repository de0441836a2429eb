/*
 * Turns a request into a reply by matching its path and method against a fixed table of handlers,
 * and holds the lookups and body checks that go with them. Media paths branch off first; the rest
 * lose the base path and must match a row exactly. User rows become a User and then JSON, with
 * NULL columns kept apart from empty text on the way. Refusals leave as a thrown HttpError
 * carrying status and message, so a returned Reply means a handler ran.
 */
#include "api.h"

#include <QDateTime>
#include <limits>

namespace lumora::devserver {

namespace {

// Runs in Api's initialiser list, so a missing key or one of 31 bytes stops construction instead
// of failing at the first token.
QByteArray signingKey(const Database& db) {
    const std::optional<QByteArray> key = db.meta(QStringLiteral("jwt_key"));
    if (!key || key->size() < 32)
        throw DatabaseError("The database holds no token signing key; start with --reset");
    return *key;
}

std::optional<QString> optionalText(const QVariant& value) {
    // toString() on a NULL column would give empty text, and textOrNull would then send "" where
    // null is meant.
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

Json textOrNull(const std::optional<QString>& text) {
    return text ? Json(utf8(*text)) : Json();
}

} // namespace

Api::Api(const Database& db, TokenLifetimes lifetimes)
    : db_(db), lifetimes_(lifetimes), accessTokens_(signingKey(db)) {}

std::initializer_list<Api::Route> Api::routes() {
    // Must stay static: copying an initializer_list does not copy its rows, so a local table would
    // leave the caller with a dangling list. Paths are relative to the base path and need the
    // closing slash that handle() adds.
    static const std::initializer_list<Route> table = {
        {"POST", "auth/login/", &Api::login},
        {"POST", "auth/refresh/", &Api::refresh},
        {"POST", "auth/logout/", &Api::logout},
        {"GET", "mobile/admin/summary/", &Api::adminSummary},
        {"GET", "mobile/guru/participants/", &Api::companionParticipants},
        {"GET", "mobile/mentor/participants/", &Api::mentorParticipants},
        {"GET", "logbook/assigned/", &Api::assignedLogbooks},
        {"GET", "mentors/", &Api::activeMentors},
        {"POST", "logbook/nilai/", &Api::gradeLogbook},
        {"POST", "profile/", &Api::updateProfile},
        {"GET", "app/windows/version/", &Api::windowsVersion},
    };
    return table;
}

Reply Api::handle(const Request& request) {
    // HEAD is accepted only here; table rows compare the method exactly, so HEAD on a known
    // endpoint gets 405.
    if (request.path.startsWith(QLatin1String("/media/"))) {
        if (request.method != "GET" && request.method != "HEAD")
            throw HttpError{405, QStringLiteral("Metode tidak diizinkan untuk alamat ini.")};
        return media(request);
    }
    if (!request.path.startsWith(basePath))
        throw HttpError{404, QStringLiteral("Alamat tidak ditemukan.")};
    QString relative = request.path.mid(basePath.size());
    // "mentors" and "mentors/" reach the same row.
    if (!relative.endsWith(QLatin1Char('/')))
        relative += QLatin1Char('/');
    // Tells 405 from 404: GET on auth/login/ finds the path but no method. The loop goes on after
    // a mismatch, so one path may have a row per method.
    bool pathKnown = false;
    for (const Route& route : routes()) {
        if (relative != QLatin1String(route.path))
            continue;
        pathKnown = true;
        if (request.method == route.method)
            return (this->*route.handler)(request);
    }
    if (pathKnown)
        throw HttpError{405, QStringLiteral("Metode tidak diizinkan untuk alamat ini.")};
    throw HttpError{404, QStringLiteral("Endpoint tidak ditemukan.")};
}

// Local calendar date, whereas nowSeconds() counts from the UTC epoch; near midnight the two can
// fall on different days.
QDate Api::today() {
    return QDate::currentDate();
}

qint64 Api::nowSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

std::optional<User> Api::findUser(qint64 id) const {
    QSqlQuery query = db_.prepare(QStringLiteral(
        "SELECT id, email, name, role, phone, nip, bidang, posisi_jabatan, school_origin, major,"
        " internship_start_date, internship_end_date, has_photo FROM users WHERE id = ?"));
    Database::run(query, {id});
    if (!query.next())
        return std::nullopt;
    User user;
    // Read by position: a column added or moved in the SELECT shifts the indexes below.
    user.id = query.value(0).toLongLong();
    user.email = query.value(1).toString();
    user.name = query.value(2).toString();
    user.role = query.value(3).toString();
    user.phone = optionalText(query.value(4));
    user.nip = optionalText(query.value(5));
    user.bidang = optionalText(query.value(6));
    user.posisiJabatan = optionalText(query.value(7));
    user.schoolOrigin = optionalText(query.value(8));
    user.major = optionalText(query.value(9));
    user.internshipStartDate = optionalText(query.value(10));
    user.internshipEndDate = optionalText(query.value(11));
    user.hasPhoto = query.value(12).toBool();
    return user;
}

// Unset fields are sent as null, not left out, so the set of keys is the same for any user.
Json Api::userJson(const User& user) const {
    Json json = Json::object();
    json["id"] = user.id;
    json["name"] = utf8(user.name);
    json["email"] = utf8(user.email);
    json["role"] = utf8(user.role);
    json["profile_photo"] = user.hasPhoto ? Json(utf8(userPhotoUrl(user))) : Json();
    json["phone"] = textOrNull(user.phone);
    json["nip"] = textOrNull(user.nip);
    json["bidang"] = textOrNull(user.bidang);
    json["posisi_jabatan"] = textOrNull(user.posisiJabatan);
    json["school_origin"] = textOrNull(user.schoolOrigin);
    json["major"] = textOrNull(user.major);
    json["internship_start_date"] = textOrNull(user.internshipStartDate);
    json["internship_end_date"] = textOrNull(user.internshipEndDate);
    return json;
}

QString Api::userPhotoUrl(const User& user) const {
    return origin_ + QStringLiteral("/media/users/%1.png").arg(user.id);
}

QString Api::participantPhotoUrl(qint64 participantId) const {
    return origin_ + QStringLiteral("/media/participants/%1.png").arg(participantId);
}

QString Api::evidenceUrl(qint64 fileId, const QString& mimeType) const {
    const QString extension =
        mimeType == QLatin1String("application/pdf") ? QStringLiteral("pdf") : QStringLiteral("png");
    // File 12 gives /media/evidence/12.pdf for a PDF and 12.png for any other type.
    return origin_ + QStringLiteral("/media/evidence/%1.%2").arg(fileId).arg(extension);
}

Json jsonBody(const Request& request) {
    const QByteArray type = request.header("content-type").toLower();
    // A prefix test, so "application/json; charset=utf-8" passes; an empty type passes too.
    if (!type.isEmpty() && !type.startsWith("application/json"))
        throw HttpError{400, QStringLiteral("Body harus berupa JSON (application/json).")};
    // The final false turns parser exceptions off; bad input comes back as a discarded value and
    // becomes a 400 below.
    Json body = Json::parse(request.body.begin(), request.body.end(), nullptr, false);
    if (body.is_discarded())
        throw HttpError{400, QStringLiteral("Body permintaan bukan JSON yang valid.")};
    if (!body.is_object())
        throw HttpError{400, QStringLiteral("Body permintaan harus berupa objek JSON.")};
    return body;
}

// Absent and null both give nullopt; a value of another type is a 422, not a missing field.
std::optional<QString> optionalString(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw HttpError{422, QStringLiteral("Field %1 harus berupa teks.").arg(QLatin1String(key))};
    return fromUtf8(it->get<std::string>());
}

QString requireString(const Json& body, const char* key, const QString& missingMessage) {
    const std::optional<QString> value = optionalString(body, key);
    // Trimming serves only this test: "  " is refused, but " Ani " is returned with its spaces.
    if (!value || value->trimmed().isEmpty())
        throw HttpError{422, missingMessage};
    return *value;
}

qint64 requireInteger(const Json& body, const char* key, const QString& missingMessage) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        throw HttpError{422, missingMessage};
    // The parser keeps large positive numbers as unsigned 64-bit, and the cast below would wrap
    // them negative: 9223372036854775807 passes, 9223372036854775808 is refused. A number written
    // 1.0 is a float and is refused as well.
    const bool tooLarge = it->is_number_unsigned() &&
                          it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max());
    if (!it->is_number_integer() || tooLarge)
        throw HttpError{422, QStringLiteral("Field %1 harus berupa bilangan bulat.").arg(QLatin1String(key))};
    return it->get<qint64>();
}

} // namespace lumora::devserver
