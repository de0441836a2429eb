#pragma once

#include "services/async_primitives.h"
#include "services/http_client.h"
#include "services/request_failure.h"
#include "services/session_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace lumora {

// Connection settings shared by the sign-in client and every session's clients. Tests point the base
// address at a local server and shorten the time-outs.
struct ApiOptions {
    QUrl baseUrl = QUrl(QStringLiteral(LUMORA_API_BASE_URL));
    std::chrono::milliseconds connectTimeout{20000};
    // For the response head and for every gap between chunks of the body.
    std::chrono::milliseconds receiveTimeout{20000};
    // The whole of one data request (lists, grading, the profile, the version check).
    std::chrono::milliseconds requestDeadline{60000};
    // The whole of a sign-in, a renewal and a sign-out: short, since the user waits for them or a
    // sign-out must not keep the refresh token alive for long.
    std::chrono::milliseconds authDeadline{15000};
    // The largest answer body read.
    qint64 maxBodyBytes = 32 * 1024 * 1024;
};

// The client settings of one kind of request: `deadline` for the whole exchange; `credentialsInBody` for
// requests whose body carries a password or refresh token (no redirect may leave the origin).
ClientOptions clientOptions(const ApiOptions& options, std::chrono::milliseconds deadline,
                            bool credentialsInBody);

// Raised into work of a session that has ended (signed out, expired) while the work waited: its
// result belongs to nobody now and is dropped.
class SessionEnded : public OwnerGone {
public:
    const char* what() const noexcept override { return "Sesi sudah berakhir."; }
};

// Profile fields in the order they are sent; an absent value is sent as the empty text.
using FormFields = QList<std::pair<QString, std::optional<QString>>>;

// One signed-in session: the user and tokens of one sign-in or one restore, and every request made
// on its behalf. A request carries this session's access token; a 401 is answered by renewing this
// session's own refresh token, never by whatever the store holds now, and the refused request is
// sent once more with the new token. Once the session has ended, nothing of it is stored or
// announced any more, its requests are aborted and their results raise SessionEnded.
//
// Every request operation raises a RequestFailure when the request fails; a 401 reaches the caller
// only when renewal or the retry failed.
class UserSession : public QObject {
    Q_OBJECT
public:
    // Work of the session that finds `store` gone ends with OwnerGone.
    UserSession(SessionService* store, AppSession initial, ApiOptions options = {},
                QObject* parent = nullptr);
    ~UserSession() override;

    // Distinct for every session of the process.
    quint64 id() const { return id_; }
    // The user and the newest tokens.
    const AppSession& state() const { return state_; }
    QString accessToken() const { return state_.accessToken().value_or(QString()); }
    bool isActive() const { return active_; }

    // Reading requests: no-cache headers, a new "_refresh" query value per call.
    QCoro::Task<ApiResponse> adminSummary();
    QCoro::Task<ApiResponse> companionParticipants();
    QCoro::Task<ApiResponse> mentorParticipants();
    QCoro::Task<ApiResponse> assignedLogbooks();
    QCoro::Task<ApiResponse> activeMentors();
    // POST "logbook/nilai/" with "logbook_id", "nilai", "rating_lapangan", "catatan" in this order.
    QCoro::Task<ApiResponse> gradeLogbook(qint64 logbookId, QString grade, qint64 fieldRating, QString notes);
    // POST "profile/" as multipart/form-data, one text part per field in the given order.
    QCoro::Task<ApiResponse> updateProfile(FormFields fields);
    // GET "app/windows/version/" without "Authorization"; ends with the session like its other work.
    QCoro::Task<ApiResponse> windowsVersion();

    // Replaces the user (tokens stay) in memory and in the store, then announces the change. Raises
    // a storage failure (the session keeps its user) or SessionEnded.
    QCoro::Task<> updateUser(AppUser user);

    // Renews the access token with this session's refresh token (one renewal at a time: callers
    // meanwhile share its outcome). None when the session is over: the service refused the refresh
    // token or answered the renewal with something unusable (the token is spent either way), after
    // which the store is cleared and, with `notifyExpiration`, expired() announced. A failure to reach
    // the service is raised and the session goes on.
    QCoro::Task<std::optional<QString>> renew(bool notifyExpiration = true);

    // Ends the session on this machine: every data request is aborted (its connection closed),
    // nothing of the session is stored or announced from now on. A renewal in flight runs to its
    // deadline so that revoke() knows the newest refresh token. Does not touch the store.
    void end();
    // After end(): tells the service that the newest refresh token is no longer used, waiting for a
    // renewal in flight first. Bounded by two auth deadlines; never fails.
    QCoro::Task<> revoke();

    static QString bearer(const QString& token);

Q_SIGNALS:
    // state() changed: renewed tokens or an edited user.
    void changed();
    // The service no longer accepts the session; the store has been cleared.
    void expired();

private:
    friend struct UserSessionTestAccess;

    QCoro::Task<ErrorDecision> handleUnauthorized(RequestFailure failure);
    struct RecoveredToken {
        QString token;
        bool borrowed = false;
    };
    QCoro::Task<std::optional<RecoveredToken>> recoverAccessToken(std::optional<QString> authorization);
    QCoro::Task<std::optional<QString>> performRenewal(bool notifyExpiration);
    QCoro::Task<> endAsOver(bool notifyExpiration);
    QCoro::Task<ApiResponse> send(ApiRequest request);
    QCoro::Task<ApiResponse> liveGet(QString path);

    // Where the session is stored; checked after every wait, since a session made by a restore may be
    // waiting for its renewal when the gate, and the store with it, goes.
    SessionService& store() const;

    QPointer<SessionService> store_;
    ApiOptions options_;
    quint64 id_;
    AppSession state_;
    bool active_ = true;
    // The store's clear count when this session became the stored one: a clear since then (a
    // sign-out elsewhere in the process) means the store is no longer this session's.
    quint64 storeGeneration_;
    std::unique_ptr<HttpClient> client_;
    std::unique_ptr<HttpClient> authClient_;
    std::shared_ptr<SharedOutcome<std::optional<QString>>> pendingRenewal_;
};

// The one message a screen shows for a failed request: the body's non-empty "message", else the
// fixed time-out text, else the client's own description, else the fixed fall-back text; cut to a
// readable length.
QString dioMessage(const RequestFailure& failure);

} // namespace lumora
