#include "session/session_gate.h"

#include "forms/failure_text.h"
#include "pictures/picture_loader.h"

#include <QPointer>
#include <exception>

namespace lumora {

namespace {
ApiOptions& processApiOptions() {
    static ApiOptions options;
    return options;
}

std::shared_ptr<ProtectedStore>& processStore() {
    static std::shared_ptr<ProtectedStore> store;
    return store;
}
} // namespace

ApiOptions SessionGate::processOptions() {
    return processApiOptions();
}

void SessionGate::setProcessOptions(ApiOptions options) {
    processApiOptions() = std::move(options);
}

void SessionGate::setProcessStore(std::shared_ptr<ProtectedStore> store) {
    processStore() = std::move(store);
}

SessionGate::SessionGate(QObject* parent)
    : SessionGate(processStore() ? processStore() : createPlatformStore(processOptions().baseUrl),
                  processOptions(), parent) {}

SessionGate::SessionGate(std::shared_ptr<ProtectedStore> store, ApiOptions options, QObject* parent)
    : QObject(parent) {
    sessionService_ = std::make_unique<SessionService>(std::move(store));
    api_ = std::make_unique<ApiService>(sessionService_.get(), std::move(options));
    restore();
}

SessionGate::~SessionGate() {
    // Sessions go first (their requests abort), then the service, then the store they refer to.
    if (session_)
        disconnect(session_.get(), nullptr, this, nullptr);
    session_.reset();
    retiring_.clear();
    sessionService_->dispose();
}

std::optional<AppSession> SessionGate::session() const {
    if (!session_)
        return std::nullopt;
    return session_->state();
}

SessionGate::View SessionGate::view() const {
    if (restoring_)
        return Restoring;
    if (!session_ || !session_->state().accessToken())
        return Login;
    return Shell;
}

QString SessionGate::userName() const {
    return session_ ? session_->state().user().name() : QString();
}

QString SessionGate::roleLabel() const {
    return session_ ? session_->state().user().role().label() : QString();
}

QCoro::Task<> SessionGate::restore() {
    QPointer<SessionGate> self(this);
    std::shared_ptr<UserSession> restored;
    try {
        restored = co_await api_->restoreSession();
    } catch (const std::exception&) {
        // The stored session could not be renewed (no connection, no answer in time). The store
        // keeps it for a later start; this start goes to the login screen instead of spinning.
        restored = nullptr;
    }
    if (!self)
        co_return;
    if (restored && !restored->state().user().role().mayUseConsole())
        restored = nullptr; // only not adopted: the store keeps it
    showSession(std::move(restored));
    setRestoring(false);
}

void SessionGate::onSessionExpired(UserSession* session) {
    if (session != session_.get())
        return;
    showSession(nullptr);
    setNotice(QStringLiteral("Sesi berakhir. Silakan masuk kembali."));
}

void SessionGate::adoptSession(const AppSession& session) {
    setNotice(QString());
    showSession(api_->openSession(session));
}

QCoro::Task<> SessionGate::logout() {
    QPointer<SessionGate> self(this);
    const std::shared_ptr<UserSession> leaving = session_;
    co_await sessionService_->clear();
    if (!self || session_ != leaving)
        co_return;
    showSession(nullptr);
}

QCoro::Task<> SessionGate::signOutAsync() {
    if (busy_)
        co_return;
    QPointer<SessionGate> self(this);
    setError(std::nullopt);
    setBusy(true);
    std::optional<QString> failure;
    try {
        co_await logout();
    } catch (const std::exception& error) {
        failure = QStringLiteral("Keluar gagal: ") + failureText(error);
    }
    if (!self)
        co_return;
    setError(failure);
    setBusy(false);
}

void SessionGate::setRestoring(bool restoring) {
    if (restoring_ == restoring)
        return;
    const View before = view();
    restoring_ = restoring;
    if (view() != before)
        Q_EMIT viewChanged();
}

void SessionGate::showSession(std::shared_ptr<UserSession> session) {
    if (session == session_)
        return;
    const View before = view();
    std::shared_ptr<UserSession> previous = std::exchange(session_, std::move(session));
    if (previous) {
        disconnect(previous.get(), nullptr, this, nullptr);
        // Everything the last session started ends with it, and the next person to sign in on this
        // computer does not inherit the pictures it showed.
        previous->end();
        pictures::PictureCache::instance().clear();
        retire(std::move(previous));
    }
    if (session_) {
        UserSession* current = session_.get();
        connect(current, &UserSession::changed, this, [this, current] {
            if (current == session_.get())
                Q_EMIT sessionChanged();
        });
        connect(current, &UserSession::expired, this, [this, current] { onSessionExpired(current); });
    }
    Q_EMIT sessionChanged();
    if (view() != before)
        Q_EMIT viewChanged();
}

QCoro::Task<> SessionGate::retire(std::shared_ptr<UserSession> session) {
    QPointer<SessionGate> self(this);
    retiring_.append(session);
    const QPointer<UserSession> leaving(session.get());
    session.reset(); // the gate's list keeps it: it goes with the gate
    try {
        co_await leaving->revoke();
    } catch (...) {
        // The session went with the gate, or the service could not be told: nothing more to do.
    }
    if (!self)
        co_return;
    retiring_.removeIf(
        [&leaving](const std::shared_ptr<UserSession>& s) { return s.get() == leaving.data(); });
}

void SessionGate::setNotice(QString notice) {
    if (notice_ == notice)
        return;
    notice_ = std::move(notice);
    Q_EMIT noticeChanged();
}

void SessionGate::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged();
}

void SessionGate::setError(std::optional<QString> error) {
    if (error_ == error)
        return;
    error_ = std::move(error);
    Q_EMIT errorChanged();
}

} // namespace lumora
