#pragma once

#include "services/api_service.h"
#include "services/protected_store.h"
#include "services/session_service.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace lumora {

// The home screen's logic and the only owner of the session: it creates the process's one
// SessionService and one ApiService, restores the stored session at start, follows the store's
// announcements and decides what the window shows (progress ring, login screen or shell).
class SessionGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY sessionChanged)
    Q_PROPERTY(QString roleLabel READ roleLabel NOTIFY sessionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)

public:
    enum View { Restoring, Login, Shell };
    Q_ENUM(View)

    // The process's gate: the platform's protected store and the service of processOptions().
    explicit SessionGate(QObject* parent = nullptr);
    // The connection settings of the gate made from QML: the build's service address unless the
    // program set others before building its window (an end-to-end test with a local service).
    static ApiOptions processOptions();
    static void setProcessOptions(ApiOptions options);
    // A gate on the given store and connection settings (tests: an in-memory store, a local server).
    SessionGate(std::shared_ptr<ProtectedStore> store, ApiOptions options, QObject* parent = nullptr);
    // Stops listening to the store before closing its streams, so no announcement reaches a gate
    // that is half gone.
    ~SessionGate() override;

    SessionService* sessionService() const { return sessionService_.get(); }
    ApiService* api() const { return api_.get(); }
    const std::optional<AppSession>& session() const { return session_; }

    View view() const;
    bool hasSession() const { return session_.has_value(); }
    QString userName() const;
    QString roleLabel() const;
    bool busy() const { return busy_; }
    bool hasError() const { return error_.has_value(); }
    QString errorText() const { return error_.value_or(QString()); }

    // The login screen hands over the session it stored. No role check: the login screen refuses
    // other roles before it stores anything.
    void adoptSession(const AppSession& session);
    // Stores the session's (edited) user, then shows the session. A storage failure is raised and
    // the gate keeps the session it had.
    QCoro::Task<> setSession(AppSession session);
    // Signs out (the service is told where a refresh token is stored, then the store is cleared) and
    // shows the login screen. A storage failure is raised and the gate stays signed in, since the
    // session would otherwise come back at the next start.
    QCoro::Task<> logout();
    // "Keluar": runs logout() and shows a storage failure on the gate. Never raises; a second call
    // while one runs does nothing.
    QCoro::Task<> signOutAsync();
    Q_INVOKABLE void signOut() { signOutAsync(); }

Q_SIGNALS:
    void viewChanged();
    void sessionChanged();
    void busyChanged();
    void errorChanged();

private:
    QCoro::Task<> restore();
    void onSessionUpdated(const AppSession& session);
    void onSessionExpired();

    void setRestoring(bool restoring);
    void showSession(std::optional<AppSession> session);
    void setBusy(bool busy);
    void setError(std::optional<QString> error);

    std::unique_ptr<SessionService> sessionService_;
    std::unique_ptr<ApiService> api_;
    std::optional<AppSession> session_;
    bool restoring_ = true;
    bool busy_ = false;
    std::optional<QString> error_;
    QMetaObject::Connection updatedSubscription_;
    QMetaObject::Connection expiredSubscription_;
};

} // namespace lumora
