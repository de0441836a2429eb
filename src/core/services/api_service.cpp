#include "services/api_service.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <QDateTime>
#include <QPointer>
#include <chrono>
#include <limits>

namespace lumora {

namespace {

const QString authorizationHeader = QString::fromUtf8("Authorization");
const QString sessionRetry = QString::fromUtf8("session_retry");

// GCC 12 cannot keep a braced initializer with string literals alive across a co_await, so bodies
// are built outside the coroutines.
nlohmann::ordered_json refreshTokenBody(const QString& refreshToken) {
    return nlohmann::ordered_json{{"refresh_token", toStdString(refreshToken)}};
}

QString bearer(const QString& token) {
    return QString::fromUtf8("Bearer ") + token;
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

ClientOptions refreshOptions(ClientOptions options) {
    options.everyRequestCarriesCredentials = true;
    return options;
}

} // namespace

ApiService::ApiService(SessionService* sessionService, ApiOptions options, QObject* parent)
    : QObject(parent), client(std::make_unique<HttpClient>(
                           ClientOptions{options.baseUrl, options.connectTimeout, options.receiveTimeout})),
      refreshDio(std::make_unique<HttpClient>(refreshOptions(client->options()))),
      sessionService(sessionService) {
    client->setErrorHandler(
        [this](RequestFailure failure) { return handleUnauthorized(std::move(failure)); });
}

ApiService::~ApiService() = default;

// Every coroutine below holds a QPointer to its service and checks it after each wait: a service
// destroyed meanwhile (its gate went) ends the work with OwnerGone before any member is touched.

QCoro::Task<ErrorDecision> ApiService::handleUnauthorized(RequestFailure failure) {
    const QPointer<ApiService> self(this);
    const ApiRequest& refused = failure.request();
    if (failure.statusCode() != 401 || refused.isSessionRetry())
        co_return ErrorDecision::passOn();
    // A refused sign-in or renewal is an answer, not an expired token.
    if (refused.path.contains(QLatin1String("auth/login")) ||
        refused.path.contains(QLatin1String("auth/refresh")))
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
        if (recovered) {
            bool borrowedTokenRefused = false;
            try {
                // Straight to the wire: this handler still holds the queue, and a retry is not
                // handled again.
                answer = co_await client->resend(retryWith(recovered->token));
            } catch (const RequestFailure& retryFailure) {
                if (!recovered->borrowed || retryFailure.statusCode() != 401)
                    throw;
                borrowedTokenRefused = true;
            }
            // A borrowed token's stored expiry is late by the travel time of the renewal's answer,
            // so on a slow link it can run out on the way. That refusal is about the token, not
            // this request: renew once for it and send once more.
            if (borrowedTokenRefused) {
                ensureAlive(self);
                const std::optional<QString> renewed = co_await refreshAccessToken(true);
                ensureAlive(self);
                if (renewed)
                    answer = co_await client->resend(retryWith(*renewed));
            }
        }
    } catch (...) {
        // Whatever went wrong while renewing or retrying, the caller sees its original 401.
    }
    if (!answer)
        co_return ErrorDecision::passOn();
    co_return ErrorDecision::resolve(std::move(*answer));
}

QCoro::Task<std::optional<ApiService::RecoveredToken>>
ApiService::recoverAccessToken(std::optional<QString> authorization) {
    const QPointer<ApiService> self(this);
    const std::optional<AppSession> session = co_await sessionService->load();
    ensureAlive(self);
    // Another request renewed the token after this one was sent: use the stored one while it is
    // valid for at least another second. Not the 60-second freshness margin of a start: a service
    // whose tokens live less than a minute would otherwise be asked once per refused request.
    const QDateTime inASecond = QDateTime::currentDateTime().addSecs(1);
    if (session && hasText(session->accessToken()) && authorization != bearer(*session->accessToken()) &&
        session->hasFreshAccessToken(inASecond.addSecs(-60)))
        co_return RecoveredToken{*session->accessToken(), true};
    const std::optional<QString> renewed = co_await refreshAccessToken(true);
    if (!renewed)
        co_return std::nullopt;
    co_return RecoveredToken{*renewed, false};
}

QCoro::Task<std::optional<QString>> ApiService::refreshAccessToken(bool notifyExpiration) {
    using Outcome = SharedOutcome<std::optional<QString>>;
    if (signingOut)
        co_return std::nullopt;
    if (pendingRefresh) {
        std::shared_ptr<Outcome> running = pendingRefresh;
        co_return co_await Outcome::wait(running);
    }

    const QPointer<ApiService> self(this);
    auto outcome = std::make_shared<Outcome>();
    pendingRefresh = outcome;
    std::optional<QString> token;
    std::exception_ptr error;
    try {
        token = co_await performTokenRefresh(notifyExpiration);
    } catch (...) {
        error = std::current_exception();
    }
    // The joiners still get the outcome when the service is gone; only the service is not touched.
    if (self && pendingRefresh == outcome)
        pendingRefresh.reset();
    if (error) {
        outcome->setError(error);
        std::rethrow_exception(error);
    }
    outcome->setValue(token);
    co_return token;
}

QCoro::Task<std::optional<QString>> ApiService::performTokenRefresh(bool notifyExpiration) {
    const QPointer<ApiService> self(this);
    const std::optional<AppSession> session = co_await sessionService->load();
    ensureAlive(self);
    // A sign-out (or expiry) while the request is on its way clears the store; the answer then
    // belongs to a session that is over and must not be stored or announced.
    const quint64 readAt = sessionService->clearGeneration();
    bool sessionOver = !session || !hasText(session->refreshToken());

    std::optional<ApiResponse> answer;
    if (!sessionOver) {
        try {
            answer = co_await refreshDio->fetch(
                post(QString::fromUtf8("auth/refresh/"), refreshTokenBody(*session->refreshToken())));
        } catch (const RequestFailure& failure) {
            const std::optional<int> status = failure.statusCode();
            // The service no longer accepts the refresh token; every other failure is the caller's.
            if (status != 401 && status != 403 && status != 422)
                throw;
            sessionOver = true;
        }
        ensureAlive(self);
    }
    if (sessionOver) {
        if (sessionService->clearGeneration() != readAt)
            co_return std::nullopt; // already signed out: no expiry to announce
        if (notifyExpiration)
            co_await sessionService->expire();
        else
            co_await sessionService->clear();
        co_return std::nullopt;
    }

    const std::optional<simdjson::dom::object> body = answer->object();
    const JsonValue success = body ? member(*body, "success") : std::nullopt;
    const JsonValue data = body ? member(*body, "data") : std::nullopt;
    if (!success || !success->is_bool() || !success->get_bool().value() || !data || !data->is_object())
        throw FormatException(QString::fromUtf8("Response refresh token tidak valid."));

    const simdjson::dom::object fields = data->get_object().value();
    const QString token = tokenText(fields, "token");
    const QString refreshToken = tokenText(fields, "refresh_token");
    const qint64 lifetime = lifetimeOf(fields);
    if (token.isEmpty() || refreshToken.isEmpty())
        throw FormatException(QString::fromUtf8("Token sesi baru kosong."));
    const JsonValue user = member(fields, "user");
    const AppUser renewedUser =
        user && user->is_object() ? AppUser::fromJson(user->get_object().value()) : session->user();

    co_await sessionService->updateTokens(token, refreshToken, lifetime, renewedUser, readAt);
    ensureAlive(self);
    if (sessionService->clearGeneration() != readAt)
        co_return std::nullopt;
    co_return token;
}

QCoro::Task<std::optional<AppSession>> ApiService::restoreSession() {
    const QPointer<ApiService> self(this);
    const std::optional<AppSession> session = co_await sessionService->load();
    ensureAlive(self);
    if (!session || !hasText(session->accessToken()))
        co_return std::nullopt;
    if (!hasText(session->refreshToken())) {
        co_await sessionService->clear();
        co_return std::nullopt;
    }
    if (session->hasFreshAccessToken())
        co_return session;
    // No expiry event at start-up: the gate is still deciding what to show.
    const std::optional<QString> token = co_await refreshAccessToken(false);
    if (!token)
        co_return std::nullopt;
    ensureAlive(self);
    co_return co_await sessionService->load();
}

QCoro::Task<> ApiService::logoutCurrentSession() {
    using Outcome = SharedOutcome<std::optional<QString>>;
    const QPointer<ApiService> self(this);
    signingOut = true;
    // A renewal in flight has spent the stored refresh token and is about to store its successor.
    // Revoking the spent one would leave the successor alive on the service: wait, then revoke the
    // newest.
    if (std::shared_ptr<Outcome> running = pendingRefresh) {
        try {
            co_await Outcome::wait(running);
        } catch (...) {
            // Whatever it ended with, the sign-out goes on.
        }
        ensureAlive(self);
    }
    const std::optional<AppSession> session = co_await sessionService->load();
    ensureAlive(self);
    if (session && hasText(session->refreshToken())) {
        try {
            co_await refreshDio->fetch(
                post(QString::fromUtf8("auth/logout/"), refreshTokenBody(*session->refreshToken())));
        } catch (...) {
            // Signing out locally must not depend on the network.
        }
        ensureAlive(self);
    }
    signingOut = false;
    co_await sessionService->clear();
}

QCoro::Task<ApiResponse> ApiService::login(QString email, QString password) {
    return client->fetch(
        post(QString::fromUtf8("auth/login/"),
             nlohmann::ordered_json{{"email", toStdString(email)}, {"password", toStdString(password)}}));
}

HttpHeaders ApiService::liveGetOptions(const QString& token) {
    return HttpHeaders{
        {authorizationHeader, bearer(token)},
        {QString::fromUtf8("Cache-Control"), QString::fromUtf8("no-cache, no-store, must-revalidate")},
        {QString::fromUtf8("Pragma"), QString::fromUtf8("no-cache")}};
}

QList<std::pair<QString, QString>> ApiService::freshQuery() {
    // Microseconds since the epoch; two calls within the same microsecond still get distinct values,
    // so no reading request ever reuses an address.
    static qint64 last = 0;
    const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    last = std::max(now, last + 1);
    return {{QString::fromUtf8("_refresh"), QString::number(last)}};
}

QCoro::Task<ApiResponse> ApiService::liveGet(const QString& path, const QString& token) {
    ApiRequest request;
    request.path = std::move(path);
    request.query = freshQuery();
    request.headers = liveGetOptions(token);
    return client->fetch(std::move(request));
}

QCoro::Task<ApiResponse> ApiService::adminSummary(QString token) {
    return liveGet(QString::fromUtf8("mobile/admin/summary/"), token);
}

QCoro::Task<ApiResponse> ApiService::companionParticipants(QString token) {
    return liveGet(QString::fromUtf8("mobile/guru/participants/"), token);
}

QCoro::Task<ApiResponse> ApiService::mentorParticipants(QString token) {
    return liveGet(QString::fromUtf8("mobile/mentor/participants/"), token);
}

QCoro::Task<ApiResponse> ApiService::assignedLogbooks(QString token) {
    return liveGet(QString::fromUtf8("logbook/assigned/"), token);
}

QCoro::Task<ApiResponse> ApiService::activeMentors(QString token) {
    return liveGet(QString::fromUtf8("mentors/"), token);
}

QCoro::Task<ApiResponse> ApiService::gradeLogbook(qint64 logbookId, QString grade, qint64 fieldRating,
                                                  QString notes, QString token) {
    nlohmann::ordered_json body;
    body["logbook_id"] = logbookId;
    body["nilai"] = toStdString(grade);
    body["rating_lapangan"] = fieldRating;
    body["catatan"] = toStdString(notes);
    return client->fetch(post(QString::fromUtf8("logbook/nilai/"), std::move(body),
                              HttpHeaders{{authorizationHeader, bearer(token)}}));
}

QCoro::Task<ApiResponse> ApiService::updateProfile(FormFields fields, QString token) {
    MultipartForm form;
    for (const auto& [name, value] : fields)
        form.fields.append({name, value.value_or(QString())});
    return client->fetch(post(QString::fromUtf8("profile/"), std::move(form),
                              HttpHeaders{{authorizationHeader, bearer(token)}}));
}

QCoro::Task<ApiResponse> ApiService::windowsVersion() {
    ApiRequest request;
    request.path = QString::fromUtf8("app/windows/version/");
    request.query = freshQuery();
    request.headers = HttpHeaders{
        {QString::fromUtf8("Cache-Control"), QString::fromUtf8("no-cache, no-store, must-revalidate")},
        {QString::fromUtf8("Pragma"), QString::fromUtf8("no-cache")}};
    return client->fetch(std::move(request));
}

QString dioMessage(const RequestFailure& failure) {
    if (const auto& response = failure.response()) {
        if (const auto body = response->object()) {
            if (const JsonValue message = member(*body, "message")) {
                const QString text = textForm(*message);
                if (!text.isEmpty())
                    return text;
            }
        }
    }
    if (failure.kind() == RequestFailureKind::connectionTimeout ||
        failure.kind() == RequestFailureKind::receiveTimeout)
        return QString::fromUtf8("Server tidak merespons. Periksa koneksi lalu coba lagi.");
    if (hasText(failure.message()))
        return *failure.message();
    return QString::fromUtf8("Permintaan ke server gagal.");
}

} // namespace lumora
