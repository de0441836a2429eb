#pragma once

#include "json/json_document.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace lumora {

// Request headers in the order they were set. Names are compared without regard to case; setting a
// name that is already present replaces its value in place.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<std::pair<QString, QString>> entries);

    std::optional<QString> value(const QString& name) const;
    bool contains(const QString& name) const { return value(name).has_value(); }
    void set(const QString& name, const QString& value);
    void remove(const QString& name);
    // Adds every entry of `other`, replacing values of names present in both.
    void merge(const HttpHeaders& other);

    const QList<std::pair<QString, QString>>& entries() const { return entries_; }
    bool operator==(const HttpHeaders&) const = default;

private:
    QList<std::pair<QString, QString>> entries_;
};

// A multipart/form-data body: one text part per field, in this order. The parts are built anew at
// every send, so a request carrying a form can be sent again (after a token renewal).
struct MultipartForm {
    QList<std::pair<QString, QString>> fields;
    bool operator==(const MultipartForm&) const = default;
};

// No body, a JSON body (sent as "application/json", keys in their written order) or a form.
using RequestBody = std::variant<std::monostate, nlohmann::ordered_json, MultipartForm>;

// One request as the client sends it. `path` is relative to the client's base address.
struct ApiRequest {
    QByteArray method = "GET";
    QString path;
    QList<std::pair<QString, QString>> query; // sent URL-encoded, in this order
    RequestBody body;
    HttpHeaders headers; // added to the client's default "Accept" header
    QVariantMap extras;  // travel with the request, never sent ("session_retry")
    // The longest the whole exchange may take, redirects included; the client's own limit when none.
    std::optional<std::chrono::milliseconds> deadline;
    // A successful answer is kept unparsed (JsonDocument::unchecked) for a reader that checks it in the
    // pass that reads it: the large lists, whose parse tree would cost as much again as the answer.
    // Text that proves not to be JSON fails as it would have here, when it is read.
    bool readerChecksBody = false;

    bool isSessionRetry() const { return extras.value(QStringLiteral("session_retry")).toBool(); }
};

// A service answer: the status and the body parsed as JSON, or none when the body was empty (or,
// on a refused status, not readable JSON).
struct ApiResponse {
    int statusCode = 0;
    std::optional<JsonDocument> body;

    // The body when it is a JSON object, else none.
    std::optional<simdjson::dom::object> object() const;
};

enum class RequestFailureKind {
    connectionTimeout, // no connection within the connect time-out
    receiveTimeout,    // no response head, or a gap between body chunks, longer than the receive time-out
    deadline,          // the whole answer not in within the request's overall deadline
    tooLarge,          // the answer grew past the client's size cap; the transfer was stopped there
    badResponse,       // a status outside 200-299; the response is attached
    connectionError,   // refused, reset, closed early, unknown host, TLS failure
    other,             // anything else (an unreadable successful answer, too many redirects)
};

// The failure of one request. Its message never contains a header value, so the Authorization
// value cannot leak through what() or a shown message.
class RequestFailure : public std::exception {
public:
    RequestFailure(RequestFailureKind kind, ApiRequest request, std::optional<ApiResponse> response,
                   std::optional<QString> message);

    RequestFailureKind kind() const { return kind_; }
    const ApiRequest& request() const { return request_; }
    const std::optional<ApiResponse>& response() const { return response_; }
    // The client's own description (names the status of a refused request, the system's reason of
    // a connection error); none when it has nothing to say.
    const std::optional<QString>& message() const { return message_; }
    // The response status, or none without a response.
    std::optional<int> statusCode() const;

    const char* what() const noexcept override { return what_.c_str(); }

private:
    RequestFailureKind kind_;
    ApiRequest request_;
    std::optional<ApiResponse> response_;
    std::optional<QString> message_;
    std::string what_;
};

} // namespace lumora
