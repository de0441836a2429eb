#pragma once

#include "services/http_client.h"
#include "services/request_failure.h"
#include "services/session_service.h"
#include "services/user_session.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

namespace lumora {

// The console's way to the REST service before anyone is signed in: the sign-in itself and the
// restore of a stored session. Every signed-in request belongs to a UserSession, which this service
// makes.
class ApiService : public QObject {
    Q_OBJECT
public:
    // `sessionService` must outlive this object and every session it makes.
    explicit ApiService(SessionService* sessionService, ApiOptions options = {}, QObject* parent = nullptr);
    ~ApiService() override;

    const ApiOptions& options() const { return options_; }

    // POST "auth/login/" with "email" and "password"; the whole answer is returned. A refusal (also
    // 401) is raised unchanged, never renewed. Bounded by the auth deadline.
    QCoro::Task<ApiResponse> login(QString email, QString password);
    // The usable stored session as a session of its own, renewed when its access token is stale;
    // none when nothing usable is stored (the store is cleared where its data is unusable or the
    // service no longer accepts the refresh token, without an expiry event). A failure to reach the
    // service is raised and the store keeps the session.
    QCoro::Task<std::shared_ptr<UserSession>> restoreSession();
    // A session for the given state, on this service's store and connection settings.
    std::shared_ptr<UserSession> openSession(AppSession session) const;

private:
    ApiOptions options_;
    std::unique_ptr<HttpClient> client_;
    SessionService* sessionService_;
};

} // namespace lumora
