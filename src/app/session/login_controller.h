#pragma once

#include "forms/form_controller.h"
#include "services/api_service.h"
#include "services/session_service.h"
#include "session/session_gate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace lumora {

// The login screen's logic: the two typed texts and the sign-in with its checks of the answer and of
// the user's role. Signed in, the gate replaces the screen and this object with it.
// The base is named with its namespace: the QML type description finds it only so.
class LoginController : public lumora::FormController {
    Q_OBJECT
    QML_ELEMENT
    // Setting the gate takes its services and hands a stored session back to it.
    Q_PROPERTY(lumora::SessionGate* gate READ gate WRITE setGate NOTIFY gateChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    using LoggedIn = std::function<void(const AppSession&)>;

    explicit LoginController(QObject* parent = nullptr);
    LoginController(ApiService* api, SessionService* sessionService, LoggedIn onLoggedIn,
                    QObject* parent = nullptr);

    SessionGate* gate() const { return gate_; }
    void setGate(SessionGate* gate);

    const QString& email() const { return email_; }
    void setEmail(const QString& email);
    const QString& password() const { return password_; }
    void setPassword(const QString& password);

    // The "Login" button and Enter in either field. Never raises: every failure ends in the error bar.
    QCoro::Task<> submitAsync();
    Q_INVOKABLE void submit() { submitAsync(); }

Q_SIGNALS:
    void gateChanged();
    void emailChanged();
    void passwordChanged();

private:
    QPointer<SessionGate> gate_;
    QPointer<ApiService> api_;
    QPointer<SessionService> sessionService_;
    LoggedIn onLoggedIn_;
    QString email_;
    QString password_;
};

} // namespace lumora
