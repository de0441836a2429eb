#pragma once

#include "services/async_primitives.h"
#include "services/request_failure.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumora {

struct ClientOptions {
    QUrl baseUrl;
    std::chrono::milliseconds connectTimeout{20000};
    std::chrono::milliseconds receiveTimeout{20000};
    // The whole exchange, from the first byte sent to the last received, redirects included: a
    // service that trickles its answer a byte at a time still ends here. A request may set its own.
    std::chrono::milliseconds totalTimeout{60000};
    // The largest answer body read. Checked as the bytes arrive, so an endless or huge answer costs
    // at most this much memory before it is stopped.
    qint64 maxBodyBytes = 32 * 1024 * 1024;
    // Every request of the client carries credentials, wherever they travel (the renewal and
    // sign-out client sends the refresh token in each body): no redirect may leave the origin.
    bool everyRequestCarriesCredentials = false;
};

// What an error handler decided for one failed request.
struct ErrorDecision {
    enum class Action { passOn, resolve, reject };

    static ErrorDecision passOn() { return {}; }
    static ErrorDecision resolve(ApiResponse answer) { return {Action::resolve, std::move(answer), {}}; }
    static ErrorDecision reject(RequestFailure failure) { return {Action::reject, {}, std::move(failure)}; }

    Action action = Action::passOn;
    std::optional<ApiResponse> answer;     // for resolve
    std::optional<RequestFailure> failure; // for reject
};

// A JSON-over-HTTP client on one long-lived QNetworkAccessManager: base address, connect, receive
// and overall time-outs, a cap on the answer's size, "Accept: application/json", at most 5 redirects, success
// for 200-299, answers parsed with simdjson. TLS errors are never ignored.
//
// An optional error handler sees every failed request before its caller does. Failures are handed
// to it one at a time, in the order they occur; requests themselves never wait for each other.
class HttpClient : public QObject {
    Q_OBJECT
public:
    // Called for each failure in turn; an exception it raises becomes the request's failure.
    using ErrorHandler = std::function<QCoro::Task<ErrorDecision>(RequestFailure)>;

    explicit HttpClient(ClientOptions options, QObject* parent = nullptr);
    ~HttpClient() override;

    const ClientOptions& options() const { return options_; }
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    // Sends the request; a failure passes through the error handler (when one is set).
    QCoro::Task<ApiResponse> fetch(ApiRequest request);
    // Sends the request without the error handler: for a handler sending a failed request again
    // while it still holds its turn.
    QCoro::Task<ApiResponse> resend(ApiRequest request);

    // Ends every request still running now: each fails with "Permintaan dibatalkan." and its
    // connection is closed. Requests sent afterwards run as usual.
    void abortAll();

    // Base address + path (runs of "/" in the path reduced to one) + the URL-encoded query.
    QUrl urlFor(const ApiRequest& request) const;

private:
    QCoro::Task<ApiResponse> transfer(ApiRequest request);
    QNetworkReply* start(const ApiRequest& request, const QUrl& url, const QByteArray& method, bool withBody);

    ClientOptions options_;
    QNetworkAccessManager* manager_;
    ErrorHandler errorHandler_;
    SerialTurn errorTurn_;
};

} // namespace lumora
