#pragma once

#include "forms/form_controller.h"
#include "services/user_session.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

// The profile edit dialog's logic: the six texts, the check of name and e-mail, and the save.
//
// A save sends the trimmed texts (name, email, phone, and for a mentor nip, bidang, posisi_jabatan),
// makes the new user from the answer and hands it to the session it was sent for, which stores it and
// announces it everywhere. The hand-over runs to its end whatever happens to the dialog: closing the
// dialog during a save drops only the outcome, so a save the service accepted still reaches the
// session and a failure is not shown. A session that ended meanwhile takes nothing.
// The base is named with its namespace: the QML type description finds it only so.
class EditProfileController : public lumora::FormController {
    Q_OBJECT
    QML_ELEMENT
    // Setting the session takes its user as it is now; the texts start from it.
    Q_PROPERTY(lumora::UserSession* session READ session WRITE setSession NOTIFY sessionChanged)
    // The staff fields (NIP, bidang, jabatan) are shown and sent only for a mentor.
    Q_PROPERTY(bool isMentor READ isMentor NOTIFY sessionChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString nip READ nip WRITE setNip NOTIFY nipChanged)
    Q_PROPERTY(QString division READ division WRITE setDivision NOTIFY divisionChanged)
    Q_PROPERTY(QString position READ position WRITE setPosition NOTIFY positionChanged)

public:
    explicit EditProfileController(QObject* parent = nullptr);
    explicit EditProfileController(UserSession* session, QObject* parent = nullptr);

    UserSession* session() const { return session_; }
    void setSession(UserSession* session);
    // The user as it was when the dialog opened.
    const AppUser& user() const { return user_; }
    bool isMentor() const { return user_.role() == UserRole::mentor; }

    const QString& name() const { return name_; }
    void setName(const QString& text) { setText(name_, text, &EditProfileController::nameChanged); }
    const QString& email() const { return email_; }
    void setEmail(const QString& text) { setText(email_, text, &EditProfileController::emailChanged); }
    const QString& phone() const { return phone_; }
    void setPhone(const QString& text) { setText(phone_, text, &EditProfileController::phoneChanged); }
    const QString& nip() const { return nip_; }
    void setNip(const QString& text) { setText(nip_, text, &EditProfileController::nipChanged); }
    const QString& division() const { return division_; }
    void setDivision(const QString& text) {
        setText(division_, text, &EditProfileController::divisionChanged);
    }
    const QString& position() const { return position_; }
    void setPosition(const QString& text) {
        setText(position_, text, &EditProfileController::positionChanged);
    }

    // The form as it would be sent now: trimmed texts in the service's order.
    FormFields payload() const;

    // "Simpan". Never raises: a failure ends in the error bar while the dialog is open. Emits saved()
    // when the session with the new user has been stored, so the dialog can close.
    QCoro::Task<> saveAsync();
    Q_INVOKABLE void save() { saveAsync(); }

Q_SIGNALS:
    void sessionChanged();
    void nameChanged();
    void emailChanged();
    void phoneChanged();
    void nipChanged();
    void divisionChanged();
    void positionChanged();
    void saved();

private:
    void setText(QString& field, const QString& text, void (EditProfileController::*changed)());

    QPointer<UserSession> session_;
    AppUser user_;
    QString name_;
    QString email_;
    QString phone_;
    QString nip_;
    QString division_;
    QString position_;
};

} // namespace lumora
