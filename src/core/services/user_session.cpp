#include "services/user_session.h"

#include "records/shown_text.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <QDateTime>
#include <atomic>
#include <limits>

namespace lumora {

namespace {

const QString authorizationHeader = QString::fromUtf8("Authorization");
const QString sessionRetry = QString::fromUtf8("session_retry");

std::atomic<quint64> lastSessionId{0};

// GCC 12 cannot keep a braced initializer with string literals alive across a co_await, so bodies
// are built outside the coroutines.
nlohmann::ordered_json refreshTokenBody(const QString& refreshToken) {
    return nlohmann::ordered_json{{"refresh_token", toStdString(refreshToken)}};
}

bool hasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

ApiRequest post(QString path, RequestBody body, HttpHeaders headers = {}) {
    ApiRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return request;
}

// The text of a token member; the empty text when it is missing or null.
QString tokenText(simdjson::dom::object data, std::string_view key) {
    const JsonValue value = member(data, key);
    return value ? textForm(*value) : QString();
}

// "expires_in": whole seconds, a real cut toward zero, 3600 when missing.
qint64 lifetimeOf(simdjson::dom::object data) {
    const JsonValue value = member(data, "expires_in");
    if (!value)
        return 3600;
    switch (value->type()) {
    case simdjson::dom::element_type::INT64:
        return value->get_int64().value();
    case simdjson::dom::element_type::UINT64:
        return std::numeric_limits<qint64>::max();
    case simdjson::dom::element_type::DOUBLE:
        return truncateReal(value->get_double().value());
    default:
        throw FormatException(QString::fromUtf8("Masa berlaku token sesi tidak valid."));
    }
}

HttpHeaders noCacheHeaders() {
    return HttpHeaders{
        {QString::fromUtf8("Cache-Control"), QString::fromUtf8("no-cache, no-store, must-revalidate")},
        {QString::fromUtf8("Pragma"), QString::fromUtf8("no-cache")}};
}

// The cache-busting value ("_refresh" is the name the service knows it by): microseconds since the
// epoch; two calls within the same microsecond still get distinct values, so
// no reading request ever reuses an address.
QList<std::pair<QString, QString>> cacheBustingQuery() {
    static qint64 last = 0;
    const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    last = std::max(now, last + 1);
    return {{QString::fromUtf8("_refresh"), QString::number(last)}};
}

} // namespace

ClientOptions clientOptions(const ApiOptions& options, std::chrono::milliseconds deadline,
                            bool credentialsInBody) {
    ClientOptions client;
    client.baseUrl = options.baseUrl;
    client.connectTimeout = options.connectTimeout;
    client.receiveTimeout = options.receiveTimeout;
    client.totalTimeout = deadline;
    client.maxBodyBytes = options.maxBodyBytes;
    client.everyRequestCarriesCredentials = credentialsInBody;
    return client;
}

UserSession::UserSession(SessionService* store, AppSession initial, ApiOptions options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)), id_(++lastSessionId),
      state_(std::move(initial)), storeGeneration_(store->clearGeneration()),
      client_(std::make_unique<HttpClient>(clientOptions(options_, options_.requestDeadline, false))),
      // Renewal and sign-out: the refresh token travels in every body.
      authClient_(std::make_unique<HttpClient>(clientOptions(options_, options_.authDeadline, true))) {
    client_->setErrorHandler(
        [this](RequestFailure failure) { return handleUnauthorized(std::move(failure)); });
}

UserSession::~UserSession() = default;

SessionService& UserSession::store() const {
    if (!store_)
        throw OwnerGone();
    return *store_;
}

QString UserSession::bearer(const QString& token) {
    return QString::fromUtf8("Bearer ") + token;
}

// Every coroutine below holds a QPointer to its session and checks it after each wait: a session
// destroyed meanwhile ends the work with OwnerGone before any member is touched.

QCoro::Task<ApiResponse> UserSession::send(ApiRequest request) {
    const QPointer<UserSession> self(this);
    if (!active_)
        throw SessionEnded();
    ApiResponse answer = co_await client_->fetch(std::move(request));
    if (!self || !self->active_)
        throw SessionEnded();
    co_return answer;
}

QCoro::Task<ApiResponse> UserSession::liveGet(QString path) {
    ApiRequest request;
    request.path = std::move(path);
    request.query = cacheBustingQuery();
    request.headers = noCacheHeaders();
    request.headers.set(authorizationHeader, bearer(accessToken()));
    // The shell's lists: read once, by readers that check the text as they go.
    request.readerChecksBody = true;
    return send(std::move(request));
}

QCoro::Task<ApiResponse> UserSession::adminSummary() {
    return liveGet(QString::fromUtf8("mobile/admin/summary/"));
}

QCoro::Task<ApiResponse> UserSession::companionParticipants() {
    return liveGet(QString::fromUtf8("mobile/guru/participants/"));
}

QCoro::Task<ApiResponse> UserSession::mentorParticipants() {
    return liveGet(QString::fromUtf8("mobile/mentor/participants/"));
}

QCoro::Task<ApiResponse> UserSession::assignedLogbooks() {
    return liveGet(QString::fromUtf8("logbook/assigned/"));
}

QCoro::Task<ApiResponse> UserSession::activeMentors() {
    return liveGet(QString::fromUtf8("mentors/"));
}

QCoro::Task<ApiResponse> UserSession::gradeLogbook(qint64 logbookId, QString grade, qint64 fieldRating,
                                                   QString notes) {
    nlohmann::ordered_json body;
    body["logbook_id"] = logbookId;
    body["nilai"] = toStdString(grade);
    body["rating_lapangan"] = fieldRating;
    body["catatan"] = toStdString(notes);
    return send(post(QString::fromUtf8("logbook/nilai/"), std::move(body),
                     HttpHeaders{{authorizationHeader, bearer(accessToken())}}));
}

QCoro::Task<ApiResponse> UserSession::updateProfile(FormFields fields) {
    MultipartForm form;
    for (const auto& [name, value] : fields)
        form.fields.append({name, value.value_or(QString())});
    return send(post(QString::fromUtf8("profile/"), std::move(form),
                     HttpHeaders{{authorizationHeader, bearer(accessToken())}}));
}

QCoro::Task<ApiResponse> UserSession::windowsVersion() {
    ApiRequest request;
    request.path = QString::fromUtf8("app/windows/version/");
    request.query = cacheBustingQuery();
    request.headers = noCacheHeaders();
    return send(std::move(request));
}

QCoro::Task<> UserSession::updateUser(AppUser user) {
    const QPointer<UserSession> self(this);
    if (!active_)
        throw SessionEnded();
    co_await store().updateUser(user);
    if (!self || !self->active_)
        throw SessionEnded();
    state_ = AppSession(std::move(user), state_.accessToken(), state_.refreshToken(), state_.expiresAt());
    Q_EMIT changed();
}

QCoro::Task<ErrorDecision> UserSession::handleUnauthorized(RequestFailure failure) {
    const QPointer<UserSession> self(this);
    const ApiRequest& refused = failure.request();
    if (failure.statusCode() != 401 || refused.isSessionRetry() || !active_)
        co_return ErrorDecision::passOn();

    const auto retryWith = [&refused](const QString& token) {
        ApiRequest retry = refused;
        retry.headers.set(authorizationHeader, bearer(token));
        retry.extras.insert(sessionRetry, true);
        return retry;
    };
    std::optional<ApiResponse> answer;
    try {
        const std::optional<RecoveredToken> recovered =
            co_await recoverAccessToken(refused.headers.value(authorizationHeader));
        ensureAlive(self);
        if (recovered && active_) {
            bool borrowedTokenRefused = false;
            try {
                // Straight to the wire: this handler still holds the queue, and a retry is not
                // handled again.
                answer = co_await client_->resend(retryWith(recovered->token));
            } catch (const RequestFailure& retryFailure) {
                if (!recovered->borrowed || retryFailure.statusCode() != 401)
                    throw;
                borrowedTokenRefused = true;
            }
            // A borrowed token's expiry is late by the travel time of the renewal's answer, so on a
            // slow link it can run out on the way. That refusal is about the token, not this
            // request: renew once for it and send once more.
            if (borrowedTokenRefused) {
                ensureAlive(self);
                const std::optional<QString> renewed = co_await renew(true);
                ensureAlive(self);
                if (renewed && active_)
                    answer = co_await client_->resend(retryWith(*renewed));
            }
        }
    } catch (...) {
        // Whatever went wrong while renewing or retrying, the caller sees its original 401.
    }
    if (!answer)
        co_return ErrorDecision::passOn();
    co_return ErrorDecision::resolve(std::move(*answer));
}

QCoro::Task<std::optional<UserSession::RecoveredToken>>
UserSession::recoverAccessToken(std::optional<QString> authorization) {
    // Another request of this session renewed the token after this one was sent: use it while it is
    // valid for at least another second. Not the 60-second freshness margin of a start: a service
    // whose tokens live less than a minute would otherwise be asked once per refused request.
    const QDateTime inASecond = QDateTime::currentDateTime().addSecs(1);
    if (hasText(state_.accessToken()) && authorization != bearer(*state_.accessToken()) &&
        state_.hasFreshAccessToken(inASecond.addSecs(-60)))
        co_return RecoveredToken{*state_.accessToken(), true};
    const std::optional<QString> renewed = co_await renew(true);
    if (!renewed)
        co_return std::nullopt;
    co_return RecoveredToken{*renewed, false};
}

QCoro::Task<std::optional<QString>> UserSession::renew(bool notifyExpiration) {
    using Outcome = SharedOutcome<std::optional<QString>>;
    if (!active_)
        co_return std::nullopt;
    if (pendingRenewal_) {
        std::shared_ptr<Outcome> running = pendingRenewal_;
        co_return co_await Outcome::wait(running);
    }

    const QPointer<UserSession> self(this);
    auto outcome = std::make_shared<Outcome>();
    pendingRenewal_ = outcome;
    std::optional<QString> token;
    std::exception_ptr error;
    try {
        token = co_await performRenewal(notifyExpiration);
    } catch (...) {
        error = std::current_exception();
    }
    // The joiners still get the outcome when the session is gone; only the session is not touched.
    if (self && pendingRenewal_ == outcome)
        pendingRenewal_.reset();
    if (error) {
        outcome->setError(error);
        std::rethrow_exception(error);
    }
    outcome->setValue(token);
    co_return token;
}

QCoro::Task<> UserSession::endAsOver(bool notifyExpiration) {
    const QPointer<UserSession> self(this);
    // Only the store that still holds this session is cleared: after a sign-out it may hold the next
    // user's.
    const bool storeIsOurs = active_ && store().clearGeneration() == storeGeneration_;
    end();
    if (!storeIsOurs)
        co_return;
    if (notifyExpiration)
        co_await store().expire();
    else
        co_await store().clear();
    if (self && notifyExpiration)
        Q_EMIT expired();
}

QCoro::Task<std::optional<QString>> UserSession::performRenewal(bool notifyExpiration) {
    const QPointer<UserSession> self(this);
    const std::optional<QString> refreshToken = state_.refreshToken();
    if (!hasText(refreshToken)) {
        co_await endAsOver(notifyExpiration);
        co_return std::nullopt;
    }

    std::optional<ApiResponse> answer;
    bool refused = false;
    try {
        answer = co_await authClient_->fetch(
            post(QString::fromUtf8("auth/refresh/"), refreshTokenBody(*refreshToken)));
    } catch (const RequestFailure& failure) {
        const std::optional<int> status = failure.statusCode();
        // The service no longer accepts the refresh token; every other failure is the caller's and
        // the session goes on.
        if (status != 401 && status != 403 && status != 422)
            throw;
        refused = true;
    }
    ensureAlive(self);
    if (refused) {
        co_await endAsOver(notifyExpiration);
        co_return std::nullopt;
    }

    // An answer that does not hold a usable pair of tokens: the refresh token it was sent has been
    // spent (services rotate it on use), so sending it again only gets the same. The session is over.
    std::optional<QString> token;
    std::optional<QString> newRefreshToken;
    qint64 lifetime = 0;
    std::optional<AppUser> renewedUser;
    std::optional<FormatException> unusable;
    try {
        const std::optional<simdjson::dom::object> body = answer->object();
        const JsonValue success = body ? member(*body, "success") : std::nullopt;
        const JsonValue data = body ? member(*body, "data") : std::nullopt;
        if (!success || !success->is_bool() || !success->get_bool().value() || !data || !data->is_object())
            throw FormatException(QString::fromUtf8("Response refresh token tidak valid."));
        const simdjson::dom::object fields = data->get_object().value();
        token = tokenText(fields, "token");
        newRefreshToken = tokenText(fields, "refresh_token");
        lifetime = lifetimeOf(fields);
        if (token->isEmpty() || newRefreshToken->isEmpty())
            throw FormatException(QString::fromUtf8("Token sesi baru kosong."));
        const JsonValue user = member(fields, "user");
        if (user && user->is_object())
            renewedUser = AppUser::fromJson(user->get_object().value());
    } catch (const FormatException& failure) {
        unusable = failure;
    }
    if (unusable) {
        co_await endAsOver(notifyExpiration);
        throw *unusable;
    }

    const AppUser user = renewedUser.value_or(state_.user());
    if (!active_) {
        // Ended while the renewal ran: kept only so that revoke() names the newest refresh token.
        state_ = AppSession(user, token, newRefreshToken, std::nullopt);
        co_return std::nullopt;
    }
    const quint64 readAt = storeGeneration_;
    try {
        co_await store().updateTokens(*token, *newRefreshToken, lifetime, user, readAt);
    } catch (...) {
        // The service has rotated the tokens: the new ones are the only valid ones, stored or not.
        if (self)
            state_ = AppSession(user, token, newRefreshToken, std::nullopt);
        throw;
    }
    ensureAlive(self);
    // Cleared meanwhile (a sign-out in this process): the store holds another session or none, and
    // this one is over.
    if (active_ && store().clearGeneration() != storeGeneration_)
        end();
    std::optional<AppSession> stored;
    if (active_)
        stored = co_await store().load();
    ensureAlive(self);
    state_ = stored && stored->accessToken() == token
                 ? *stored
                 : AppSession(user, token, newRefreshToken, std::nullopt);
    if (!active_)
        co_return std::nullopt;
    Q_EMIT changed();
    co_return token;
}

void UserSession::end() {
    if (!active_)
        return;
    active_ = false;
    client_->abortAll();
}

QCoro::Task<> UserSession::revoke() {
    using Outcome = SharedOutcome<std::optional<QString>>;
    const QPointer<UserSession> self(this);
    end();
    // A renewal in flight has spent the refresh token and is about to learn its successor. Revoking
    // the spent one would leave the successor alive on the service: wait, then revoke the newest.
    if (std::shared_ptr<Outcome> running = pendingRenewal_) {
        try {
            co_await Outcome::wait(running);
        } catch (...) {
            // Whatever it ended with, the sign-out goes on.
        }
        if (!self)
            co_return;
    }
    const std::optional<QString> refreshToken = state_.refreshToken();
    if (!hasText(refreshToken))
        co_return;
    try {
        co_await authClient_->fetch(post(QString::fromUtf8("auth/logout/"), refreshTokenBody(*refreshToken)));
    } catch (...) {
        // Signing out on this machine does not depend on the network.
    }
}

QString dioMessage(const RequestFailure& failure) {
    if (const auto& response = failure.response()) {
        if (const auto body = response->object()) {
            if (const JsonValue message = member(*body, "message")) {
                const QString text = textForm(*message);
                if (!text.isEmpty())
                    return shownText(text);
            }
        }
    }
    if (failure.kind() == RequestFailureKind::connectionTimeout ||
        failure.kind() == RequestFailureKind::receiveTimeout ||
        failure.kind() == RequestFailureKind::deadline)
        return QString::fromUtf8("Server tidak merespons. Periksa koneksi lalu coba lagi.");
    if (hasText(failure.message()))
        return shownText(*failure.message());
    return QString::fromUtf8("Permintaan ke server gagal.");
}

} // namespace lumora
