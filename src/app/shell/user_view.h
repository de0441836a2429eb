/*
 * Exposes one AppUser record to QML as a read-only value. Getters read straight from the stored
 * record, and the fields that may be missing go through one helper that maps them to a QVariant.
 * Nothing here can change the record or signal a change, so a different user reaches QML only as a
 * new UserView.
 */
#pragma once

#include "records/app_user.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The signed-in user as QML reads it. Optional fields are undefined in QML when the user has none, so
// a page can tell "absent" (shown as "-") from "empty" (shown empty).
class UserView {
    // A gadget is copied by value and has no signals, so each property is CONSTANT and a binding
    // updates only when the whole value is replaced.
    Q_GADGET
    QML_VALUE_TYPE(userView)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString roleCode READ roleCode CONSTANT)
    Q_PROPERTY(QString roleLabel READ roleLabel CONSTANT)
    Q_PROPERTY(bool isMentor READ isMentor CONSTANT)
    Q_PROPERTY(bool isAdmin READ isAdmin CONSTANT)
    Q_PROPERTY(QVariant profilePhoto READ profilePhoto CONSTANT)
    Q_PROPERTY(QVariant phoneNumber READ phoneNumber CONSTANT)
    Q_PROPERTY(QVariant mentorNip READ mentorNip CONSTANT)
    Q_PROPERTY(QVariant mentorDivision READ mentorDivision CONSTANT)
    Q_PROPERTY(QVariant mentorPosition READ mentorPosition CONSTANT)
    Q_PROPERTY(QVariant schoolOrigin READ schoolOrigin CONSTANT)
    Q_PROPERTY(QVariant major READ major CONSTANT)
    Q_PROPERTY(QVariant internshipStartDate READ internshipStartDate CONSTANT)
    Q_PROPERTY(QVariant internshipEndDate READ internshipEndDate CONSTANT)

public:
    UserView() = default;
    explicit UserView(AppUser user) : user_(std::move(user)) {}

    // The reference points into this view, so it must not outlive it; copy the AppUser when the
    // view is a temporary.
    const AppUser& user() const { return user_; }

    qint64 id() const { return user_.id(); }
    QString name() const { return user_.name(); }
    QString email() const { return user_.email(); }
    QString roleCode() const { return user_.role().code(); }
    QString roleLabel() const { return user_.role().label(); }
    bool isMentor() const { return user_.role() == UserRole::mentor; }
    bool isAdmin() const { return user_.role() == UserRole::admin; }
    QVariant profilePhoto() const { return optional(user_.profilePhoto()); }
    QVariant phoneNumber() const { return optional(user_.phoneNumber()); }
    QVariant mentorNip() const { return optional(user_.mentorNip()); }
    QVariant mentorDivision() const { return optional(user_.mentorDivision()); }
    QVariant mentorPosition() const { return optional(user_.mentorPosition()); }
    QVariant schoolOrigin() const { return optional(user_.schoolOrigin()); }
    QVariant major() const { return optional(user_.major()); }
    QVariant internshipStartDate() const { return optional(user_.internshipStartDate()); }
    QVariant internshipEndDate() const { return optional(user_.internshipEndDate()); }

    // Compares user_ alone, so two views are equal exactly when their AppUser records are.
    bool operator==(const UserView&) const = default;

private:
    // An invalid QVariant becomes undefined in QML, while a QVariant holding an empty QString
    // stays a valid string. Returning text.value_or(QString()) here would merge the two cases.
    static QVariant optional(const std::optional<QString>& text) {
        return text ? QVariant(*text) : QVariant();
    }

    AppUser user_;
};

} // namespace lumora
