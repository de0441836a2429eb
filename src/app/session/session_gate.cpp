#include "session_gate.h"

#include "failure_text.h"
#include "picture_loader.h"

#include <QPointer>
#include <exception>

namespace lumora {

namespace {
ApiOptions& processApiOptions() {
    static ApiOptions options;
    return options;
}
} // namespace

ApiOptions SessionGate::processOptions() {
    return processApiOptions();
}

void SessionGate::setProcessOptions(ApiOptions options) {
    processApiOptions() = std::move(options);
}

SessionGate::SessionGate(QObject* parent) : SessionGate(createPlatformStore(), processOptions(), parent) {}

SessionGate::SessionGate(std::shared_ptr<ProtectedStore> store, ApiOptions options, QObject* parent)
    : QObject(parent) {
    // The order matters: the store and its two subscriptions exist before anything can announce a
    // session, and the client exists before the restore that first uses it.
    sessionService_ = std::make_unique<SessionService>(std::move(store));
    updatedSubscription_ =
        connect(sessionService_.get(), &SessionService::sessionUpdated, this, &SessionGate::onSessionUpdated);
    expiredSubscription_ =
        connect(sessionService_.get(), &SessionService::sessionExpired, this, &SessionGate::onSessionExpired);
    api_ = std::make_unique<ApiService>(sessionService_.get(), std::move(options));
    restore();
}

SessionGate::~SessionGate() {
    disconnect(updatedSubscription_);
    disconnect(expiredSubscription_);
    sessionService_->dispose();
    // api_ goes before sessionService_ (reverse declaration order): the client refers to the store.
}

SessionGate::View SessionGate::view() const {
    if (restoring_)
        return Restoring;
    if (!session_ || !session_->accessToken())
        return Login;
    return Shell;
}

QString SessionGate::userName() const {
    return session_ ? session_->user().name() : QString();
}

QString SessionGate::roleLabel() const {
    return session_ ? session_->user().role().label() : QString();
}

QCoro::Task<> SessionGate::restore() {
    QPointer<SessionGate> self(this);
    std::optional<AppSession> restored;
    try {
        restored = co_await api_->restoreSession();
    } catch (const std::exception&) {
        // The stored session could not be renewed (no connection, a malformed answer). The store
        // keeps it for a later start; this start goes to the login screen instead of spinning.
        restored = std::nullopt;
    }
    if (!self)
        co_return;
    if (restored && !restored->user().role().mayUseConsole())
        restored = std::nullopt; // only not adopted: the store keeps it
    showSession(std::move(restored));
    setRestoring(false);
}

void SessionGate::onSessionUpdated(const AppSession& session) {
    if (!session.user().role().mayUseConsole())
        return;
    showSession(session);
}

void SessionGate::onSessionExpired() {
    showSession(std::nullopt);
}

void SessionGate::adoptSession(const AppSession& session) {
    showSession(session);
}

QCoro::Task<> SessionGate::setSession(AppSession session) {
    QPointer<SessionGate> self(this);
    co_await sessionService_->updateUser(session.user());
    if (!self)
        co_return;
    showSession(std::move(session));
}

QCoro::Task<> SessionGate::logout() {
    QPointer<SessionGate> self(this);
    co_await api_->logoutCurrentSession();
    if (!self)
        co_return;
    showSession(std::nullopt);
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

void SessionGate::showSession(std::optional<AppSession> session) {
    const View before = view();
    const bool changed = session_ != session;
    // The next person to sign in on this computer does not inherit the pictures the last one saw.
    if (session_ && !session)
        pictures::PictureCache::instance().clear();
    session_ = std::move(session);
    if (changed)
        Q_EMIT sessionChanged();
    if (view() != before)
        Q_EMIT viewChanged();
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
