#include "session/login_controller.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace lumora {

namespace {

namespace dom = simdjson::dom;

// The token lifetime when the answer names none.
constexpr qint64 defaultLifetimeSeconds = 3600;

// "expires_in": a number cut to whole seconds; a missing or null value gives the default.
qint64 lifetimeOf(const JsonValue& value) {
    if (!value)
        return defaultLifetimeSeconds;
    switch (value->type()) {
    case dom::element_type::INT64:
        return value->get_int64().value();
    case dom::element_type::UINT64: // only values above the signed range are read as unsigned
        return std::numeric_limits<qint64>::max();
    case dom::element_type::DOUBLE:
        return truncateReal(value->get_double().value());
    default:
        throw FormatException(QStringLiteral("\"expires_in\" bukan angka."));
    }
}

// Signs in, checks the answer and the user's role, stores the session and hands it over. Everything
// it needs is passed in: once the session is stored the gate may replace the login screen (and
// delete its controller) before the hand-over runs.
QCoro::Task<> signIn(QPointer<ApiService> api, QPointer<SessionService> sessionService,
                     LoginController::LoggedIn onLoggedIn, QString email, QString password) {
    if (!api || !sessionService)
        throw std::logic_error("layanan belum terhubung");
    const ApiResponse answer = co_await api->login(email, password);
    const std::optional<dom::object> body = answer.object();
    const std::optional<dom::object> data = body ? objectOf(member(*body, "data")) : std::nullopt;
    if (!data)
        throw FormatException(QStringLiteral("Respons login tidak valid."));

    const JsonValue tokenValue = member(*data, "token");
    const QString token = tokenValue ? textForm(*tokenValue) : QString();
    const JsonValue refreshValue = member(*data, "refresh_token");
    const std::optional<QString> refreshToken =
        refreshValue ? std::optional<QString>(textForm(*refreshValue)) : std::nullopt;
    const std::optional<dom::object> user = objectOf(member(*data, "user"));
    if (token.isEmpty() || !user)
        throw FormatException(QStringLiteral("Token atau profil pengguna kosong."));

    const AppUser appUser = AppUser::fromJson(*user);
    // Interns and verifiers: nothing is stored and the service is not told.
    if (!appUser.role().mayUseConsole())
        throw FormRefusal(
            QStringLiteral("Versi Windows hanya untuk Mentor, Admin, dan Guru / Dosen Pendamping."));
    const qint64 lifetime = lifetimeOf(member(*data, "expires_in"));
    co_await sessionService->save(token, refreshToken.value_or(QString()), lifetime, appUser);
    const std::optional<AppSession> session = co_await sessionService->load();
    if (session && onLoggedIn)
        onLoggedIn(*session);
}

} // namespace

LoginController::LoginController(QObject* parent)
    : FormController(QStringLiteral("Login gagal"), QStringLiteral("Login"), QStringLiteral("Santai dulu..."),
                     parent) {}

LoginController::LoginController(ApiService* api, SessionService* sessionService, LoggedIn onLoggedIn,
                                 QObject* parent)
    : LoginController(parent) {
    api_ = api;
    sessionService_ = sessionService;
    onLoggedIn_ = std::move(onLoggedIn);
}

void LoginController::setGate(SessionGate* gate) {
    if (gate_ == gate)
        return;
    gate_ = gate;
    api_ = gate ? gate->api() : nullptr;
    sessionService_ = gate ? gate->sessionService() : nullptr;
    onLoggedIn_ = [target = QPointer<SessionGate>(gate)](const AppSession& session) {
        if (target)
            target->adoptSession(session);
    };
    Q_EMIT gateChanged();
}

void LoginController::setEmail(const QString& email) {
    if (email_ == email)
        return;
    email_ = email;
    Q_EMIT emailChanged();
}

void LoginController::setPassword(const QString& password) {
    if (password_ == password)
        return;
    password_ = password;
    Q_EMIT passwordChanged();
}

QCoro::Task<> LoginController::submitAsync() {
    // Enter pressed again while signing in would send a second sign-in and store a second session.
    if (!mayStartSave())
        co_return;
    const QString email = email_.trimmed();
    const QString password = password_; // sent exactly as typed
    if (email.isEmpty() || password.isEmpty()) {
        setError(QStringLiteral("Email dan password wajib diisi."));
        co_return;
    }
    const SaveStep step = [api = api_, sessionService = sessionService_, onLoggedIn = onLoggedIn_, email,
                           password] { return signIn(api, sessionService, onLoggedIn, email, password); };
    if (co_await runSave(step))
        setBusy(false);
}

} // namespace lumora
