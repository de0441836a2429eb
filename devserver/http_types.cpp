#include "http_types.h"

namespace lumora::devserver {

Reply Reply::json(int status, const Json& body) {
    Reply reply;
    reply.status = status;
    reply.contentType = "application/json; charset=utf-8";
    // Texts come from QString and are valid UTF-8; replacing keeps a stray byte from aborting a reply.
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    reply.body = QByteArray(text.data(), qsizetype(text.size()));
    return reply;
}

Reply Reply::success(const Json& data, const std::optional<QString>& message) {
    Json body = Json::object();
    body["success"] = true;
    if (message)
        body["message"] = utf8(*message);
    body["data"] = data;
    return json(200, body);
}

Reply Reply::failure(int status, const QString& message) {
    Json body = Json::object();
    body["success"] = false;
    body["message"] = utf8(message);
    return json(status, body);
}

} // namespace lumora::devserver
