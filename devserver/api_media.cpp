/*
 * Answers requests for files under /media/, either with evidence bytes stored in the database or
 * with a portrait generated from a person's name. The path alone decides the branch, and each
 * refusal goes through notFound, so a malformed path and a missing row look the same to the
 * client.
 */
#include "api.h"

#include <QRegularExpression>

namespace lumora::devserver {

namespace {

Reply file(const QByteArray& contentType, const QByteArray& data) {
    Reply reply;
    reply.contentType = contentType;
    reply.body = data;
    // Clients may reuse a file for 300 seconds, so a new portrait can take five minutes to show.
    reply.cacheControl = "public, max-age=300";
    return reply;
}

[[noreturn]] void notFound() {
    throw HttpError{404, QStringLiteral("Berkas tidak ditemukan.")};
}

} // namespace

// /media/users/<id>.png, /media/participants/<id>.png, /media/evidence/<id>.png|pdf
Reply Api::media(const Request& request) {
    // Ids have at most 18 digits and no leading zero, so toLongLong cannot overflow and id 0 never
    // matches.
    static const QRegularExpression pattern(
        QStringLiteral("^/media/(users|participants|evidence)/([1-9][0-9]{0,17})\\.(png|pdf)$"));
    const QRegularExpressionMatch match = pattern.match(request.path);
    if (!match.hasMatch())
        notFound();
    const QString kind = match.captured(1);
    const qint64 id = match.captured(2).toLongLong();
    const QString extension = match.captured(3);

    if (kind == QLatin1String("evidence")) {
        QSqlQuery query = db_.prepare(QStringLiteral("SELECT m.mime_type, m.data FROM evidence_files e JOIN "
                                                     "media m ON m.id = e.media_id WHERE e.id = ?"));
        Database::run(query, {id});
        if (!query.next())
            notFound();
        const QString mime = query.value(0).toString();
        // A PDF must be requested as .pdf and everything else as .png; a mismatch in either
        // direction is a 404.
        if ((mime == QLatin1String("application/pdf")) != (extension == QLatin1String("pdf")))
            notFound();
        return file(mime.toUtf8(), query.value(1).toByteArray());
    }
    if (extension != QLatin1String("png"))
        notFound();

    // Portraits are drawn from the current name, so a renamed account gets new initials.
    const QString table =
        kind == QLatin1String("users") ? QStringLiteral("users") : QStringLiteral("participants");
    QSqlQuery query = db_.prepare(QStringLiteral("SELECT name, has_photo FROM %1 WHERE id = ?").arg(table));
    Database::run(query, {id});
    if (!query.next() || !query.value(1).toBool())
        notFound();
    const QString name = query.value(0).toString();
    // The name is part of the key, as in "users/12/Ani", so a rename leads to a different cache
    // entry.
    const QString key = QStringLiteral("%1/%2/%3").arg(kind).arg(id).arg(name);
    return file("image/png",
                portraits_.portrait(
                    key, name, (kind == QLatin1String("users") ? 17u : 31u) ^ (quint32(id) * 2654435761u)));
}

} // namespace lumora::devserver
