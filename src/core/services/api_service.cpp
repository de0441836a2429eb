/*
 * Signs a user in and brings a stored session back at start-up. A restore loads the stored state,
 * then hands it out at once while its access token is fresh, renews it otherwise, or gives a null
 * pointer when nothing usable is left.
 */
#include "services/api_service.h"

#include "json/json_value.h"
#include <QPointer>

namespace lumora {

namespace {

bool hasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

} // namespace

// options_ is declared before client_, so it is already filled when clientOptions reads it; the
// parameter itself has been moved from by then.
ApiService::ApiService(SessionService* sessionService, ApiOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)),
      // The sign-in: short, and the password travels in its body.
      client_(std::make_unique<HttpClient>(clientOptions(options_, options_.authDeadline, true))),
      sessionService_(sessionService) {}

ApiService::~ApiService() = default;

std::shared_ptr<UserSession> ApiService::openSession(AppSession session) const {
    return std::make_shared<UserSession>(sessionService_, std::move(session), options_);
}

QCoro::Task<std::shared_ptr<UserSession>> ApiService::restoreSession() {
    const QPointer<ApiService> self(this);
    const std::optional<AppSession> stored = co_await sessionService_->load();
    // This object may have been destroyed during the wait; OwnerGone ends the work before
    // sessionService_ is read again.
    ensureAlive(self);
    if (!stored || !hasText(stored->accessToken()))
        co_return std::shared_ptr<UserSession>();
    // Without a refresh token the session could never be renewed, so it is dropped even while its
    // access token is still fresh.
    if (!hasText(stored->refreshToken())) {
        co_await sessionService_->clear();
        co_return std::shared_ptr<UserSession>();
    }
    std::shared_ptr<UserSession> session = openSession(*stored);
    if (stored->hasFreshAccessToken())
        co_return session;
    // No expiry event at start-up: the gate is still deciding what to show.
    const std::optional<QString> token = co_await session->renew(false);
    ensureAlive(self);
    if (!token)
        co_return std::shared_ptr<UserSession>();
    co_return session;
}

QCoro::Task<ApiResponse> ApiService::login(QString email, QString password) {
    ApiRequest request;
    request.method = "POST";
    request.path = QString::fromUtf8("auth/login/");
    request.body = nlohmann::ordered_json{{"email", toStdString(email)}, {"password", toStdString(password)}};
    return client_->fetch(std::move(request));
}

} // namespace lumora
