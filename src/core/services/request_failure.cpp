/*
 * Keeps headers in a list searched linearly, where the constructor and merge both go through set
 * so that no name is stored twice, and turns a failed request into an exception whose text is
 * fixed at construction.
 */
#include "services/request_failure.h"

namespace lumora {

HttpHeaders::HttpHeaders(std::initializer_list<std::pair<QString, QString>> entries) {
    for (const auto& [name, value] : entries)
        set(name, value);
}

std::optional<QString> HttpHeaders::value(const QString& name) const {
    for (const auto& [key, value] : entries_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void HttpHeaders::set(const QString& name, const QString& value) {
    for (auto& entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Only the value changes: setting "accept" after "Accept" keeps the first spelling and
            // position.
            entry.second = value;
            return;
        }
    }
    entries_.append({name, value});
}

void HttpHeaders::remove(const QString& name) {
    entries_.removeIf([&](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

void HttpHeaders::merge(const HttpHeaders& other) {
    for (const auto& [name, value] : other.entries_)
        set(name, value);
}

std::optional<simdjson::dom::object> ApiResponse::object() const {
    if (!body)
        return std::nullopt;
    // simdjson objects point into their parsed document, so the result must not be used after the
    // body is gone.
    return body->object();
}

// The text is built from the members because the parameters have been moved from by then. A GET of
// "/users" without a message gives "Permintaan ke server gagal. [GET /users]".
RequestFailure::RequestFailure(RequestFailureKind kind, ApiRequest request,
                               std::optional<ApiResponse> response, std::optional<QString> message)
    : kind_(kind), request_(std::move(request)), response_(std::move(response)),
      message_(std::move(message)) {
    // Method and path only: headers (Authorization) and bodies (passwords, refresh tokens) stay out.
    what_ = (message_.value_or(QStringLiteral("Permintaan ke server gagal.")) + QStringLiteral(" [") +
             QString::fromLatin1(request_.method) + QLatin1Char(' ') + request_.path + QLatin1Char(']'))
                .toStdString();
}

std::optional<int> RequestFailure::statusCode() const {
    if (!response_)
        return std::nullopt;
    return response_->statusCode;
}

} // namespace lumora
