#pragma once

#include "services/api_service.h"
#include "services/protected_store.h"
#include "services/session_service.h"
#include "services/user_session.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace lumora {

// The home screen's logic and the only owner of the session: it creates the process's one
// SessionService and one ApiService, restores the stored session at start, holds the one signed-in
// UserSession (made at a sign-in or a restore, ended at a sign-out or expiry), follows its changes
// and decides what the window shows (progress ring, login screen or shell).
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
    // The signed-in session, handed to the shell and its controllers; null when signed out.
    Q_PROPERTY(lumora::UserSession* userSession READ userSession NOTIFY sessionChanged)
    // Why the login screen is shown when it was not the user's choice ("Sesi berakhir. ...").
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    enum View { Restoring, Login, Shell };
    Q_ENUM(View)

    // The process's gate: the platform's protected store and the service of processOptions().
    explicit SessionGate(QObject* parent = nullptr);
    // The connection settings of the gate made from QML: the build's service address unless the
    // program set others before building its window (an end-to-end test with a local service).
    static ApiOptions processOptions();
    static void setProcessOptions(ApiOptions options);
    // The store of the gate made from QML: the platform's store for the service's origin unless the
    // program set another before building its window (the screenshot tool: memory only, so that a
    // picture never shows, or sends, the real user's session).
    static void setProcessStore(std::shared_ptr<ProtectedStore> store);
    // A gate on the given store and connection settings (tests: an in-memory store, a local server).
    SessionGate(std::shared_ptr<ProtectedStore> store, ApiOptions options, QObject* parent = nullptr);
    // Stops listening to the store before closing its streams, so no announcement reaches a gate
    // that is half gone.
    ~SessionGate() override;

    SessionService* sessionService() const { return sessionService_.get(); }
    // For signing in only; signed-in work goes through userSession().
    ApiService* api() const { return api_.get(); }
    UserSession* userSession() const { return session_.get(); }
    // The signed-in session's state, or none.
    std::optional<AppSession> session() const;
    QString notice() const { return notice_; }

    View view() const;
    bool hasSession() const { return session_ != nullptr; }
    QString userName() const;
    QString roleLabel() const;
    bool busy() const { return busy_; }
    bool hasError() const { return error_.has_value(); }
    QString errorText() const { return error_.value_or(QString()); }

    // The login screen hands over the session it stored. No role check: the login screen refuses
    // other roles before it stores anything.
    void adoptSession(const AppSession& session);
    // Signs out on this machine at once: the store is cleared, the session ended (its requests
    // aborted) and the login screen shown; the service is told in the background, within a bound.
    // A storage failure is raised and the gate stays signed in, since the session would otherwise
    // come back at the next start.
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
    void noticeChanged();

private:
    QCoro::Task<> restore();
    void onSessionExpired(UserSession* session);

    void setRestoring(bool restoring);
    // Makes `session` the signed-in one (or none); the one it replaces is ended and revoked.
    void showSession(std::shared_ptr<UserSession> session);
    // Tells the service about an ended session in the background; the gate keeps it until then.
    QCoro::Task<> retire(std::shared_ptr<UserSession> session);
    void setNotice(QString notice);
    void setBusy(bool busy);
    void setError(std::optional<QString> error);

    std::unique_ptr<SessionService> sessionService_;
    std::unique_ptr<ApiService> api_;
    std::shared_ptr<UserSession> session_;
    // Sessions ended here whose sign-out the service is still being told about.
    QList<std::shared_ptr<UserSession>> retiring_;
    bool restoring_ = true;
    bool busy_ = false;
    std::optional<QString> error_;
    QString notice_;
};

} // namespace lumora
