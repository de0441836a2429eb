#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What the participant and mentor cards and their details dialogs show, placeholders included. Each
// takes a snapshot of a list row (RecordListModel::get, or the same object back from QML), in which an
// absent value is invalid (undefined in QML).
class RecordTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // {name, school, major, checkIn: "Datang HH:MM", checkOut: "Pulang HH:MM"}; school is "-" when
    // empty, a missing time "--:--". The major stays empty: the card's line shows "-" for it.
    Q_INVOKABLE static QVariantMap participantCard(const QVariantMap& participant);
    // {title, profile: [{label, value}] x 5, attendance: [{label, value}] x 3}: the rows above and
    // below the dialog's divider.
    Q_INVOKABLE static QVariantMap participantDetails(const QVariantMap& participant);
    // {name, position ("Mentor" when empty), division, email, phone, photo ("" when there is none)}.
    Q_INVOKABLE static QVariantMap mentorCard(const QVariantMap& mentor);
    // {title, fields: [{label, value}] x 5, certifications: [{name, issuer}]}.
    Q_INVOKABLE static QVariantMap mentorDetails(const QVariantMap& mentor);
};

} // namespace lumora
