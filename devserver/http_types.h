#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace lumora::devserver {

using Json = nlohmann::ordered_json;

// A request as the handlers see it. Copied out of the HTTP server's request object, which lives only
// as long as its connection.
struct Request {
    QByteArray method;                     // "GET", "POST", ...
    QString path;                          // percent-decoded, without the query
    QHash<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;

    QByteArray header(const QByteArray& lowerCaseName) const { return headers.value(lowerCaseName); }
};

struct Reply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QByteArray cacheControl = "no-store";

    // {"success": true, ["message": ...,] "data": ...}
    static Reply success(const Json& data, const std::optional<QString>& message = {});
    // {"success": false, "message": ...}
    static Reply failure(int status, const QString& message);
    static Reply json(int status, const Json& body);
};

// A refusal raised anywhere below a handler; the server answers it with Reply::failure.
struct HttpError {
    int status;
    QString message;
};

// Texts for nlohmann: the library works on UTF-8 std::string.
inline std::string utf8(const QString& text) {
    return text.toStdString();
}
inline QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace lumora::devserver
