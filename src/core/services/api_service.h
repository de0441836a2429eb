#pragma once

#include "services/async_primitives.h"
#include "services/http_client.h"
#include "services/request_failure.h"
#include "services/session_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace lumora {

// Connection settings shared by both clients of an ApiService. Tests point the base address at
// a local server and shorten the time-outs.
struct ApiOptions {
    QUrl baseUrl = QUrl(QStringLiteral(LUMORA_API_BASE_URL));
    std::chrono::milliseconds connectTimeout{20000};
    // For the response head and for every gap between chunks of the body.
    std::chrono::milliseconds receiveTimeout{20000};
};

// Profile fields in the order they are sent; an absent value is sent as the empty text.
using FormFields = QList<std::pair<QString, std::optional<QString>>>;

// The console's only way to the REST service. Signs in and out, restores the stored session and
// renews the access token transparently when a request is refused with 401: the refused request
// is sent once more with the new token and its caller sees only the final answer.
//
// Every operation raises a RequestFailure when the request fails; a 401 reaches the caller only
// when renewal or the retry failed.
class ApiService : public QObject {
    Q_OBJECT
public:
    // `sessionService` must outlive this object.
    explicit ApiService(SessionService* sessionService, ApiOptions options = {}, QObject* parent = nullptr);
    ~ApiService() override;

    // POST "auth/login/" with "email" and "password"; the whole answer is returned. A refusal (also
    // 401) is raised unchanged, never renewed.
    QCoro::Task<ApiResponse> login(QString email, QString password);
    // The usable stored session, renewed when its access token is stale; none when nothing usable
    // is stored (the store is cleared where its data is unusable or the refresh token is refused,
    // without an expiry event). Other renewal failures (no connection, a malformed answer: a
    // RequestFailure or FormatException) are raised.
    QCoro::Task<std::optional<AppSession>> restoreSession();
    // Waits for a renewal in flight, tells the service about the sign-out with the newest stored
    // refresh token (ignoring any failure), then clears the store. Never fails because of the
    // network.
    QCoro::Task<> logoutCurrentSession();

    // Reading requests: no-cache headers, a new "_refresh" query value per call.
    QCoro::Task<ApiResponse> adminSummary(QString token);
    QCoro::Task<ApiResponse> companionParticipants(QString token);
    QCoro::Task<ApiResponse> mentorParticipants(QString token);
    QCoro::Task<ApiResponse> assignedLogbooks(QString token);
    QCoro::Task<ApiResponse> activeMentors(QString token);
    // POST "logbook/nilai/" with "logbook_id", "nilai", "rating_lapangan", "catatan" in this order.
    QCoro::Task<ApiResponse> gradeLogbook(qint64 logbookId, QString grade, qint64 fieldRating, QString notes,
                                          QString token);
    // POST "profile/" as multipart/form-data, one text part per field in the given order.
    QCoro::Task<ApiResponse> updateProfile(FormFields fields, QString token);
    // GET "app/windows/version/" without "Authorization".
    QCoro::Task<ApiResponse> windowsVersion();

private:
    friend struct ApiServiceTestAccess;

    // The queued error handler of `client`.
    QCoro::Task<ErrorDecision> handleUnauthorized(RequestFailure failure);
    // A usable token, and whether it was borrowed: stored by another request's renewal rather than
    // renewed for this one.
    struct RecoveredToken {
        QString token;
        bool borrowed = false;
    };
    QCoro::Task<std::optional<RecoveredToken>> recoverAccessToken(std::optional<QString> authorization);
    QCoro::Task<std::optional<QString>> refreshAccessToken(bool notifyExpiration = true);
    QCoro::Task<std::optional<QString>> performTokenRefresh(bool notifyExpiration);

    static HttpHeaders liveGetOptions(const QString& token);
    static QList<std::pair<QString, QString>> freshQuery();

    QCoro::Task<ApiResponse> liveGet(const QString& path, const QString& token);

    std::unique_ptr<HttpClient> client;
    std::unique_ptr<HttpClient> refreshDio;
    SessionService* sessionService;
    std::shared_ptr<SharedOutcome<std::optional<QString>>> pendingRefresh;
    // While a sign-out runs no renewal starts: it would spend the refresh token being revoked.
    bool signingOut = false;
};

// The one message a screen shows for a failed request: the body's non-empty "message", else the
// fixed time-out text, else the client's own description, else the fixed fall-back text.
QString dioMessage(const RequestFailure& failure);

} // namespace lumora
