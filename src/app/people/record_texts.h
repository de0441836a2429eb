#pragma once

#include "lists/record_views.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One "label: value" row of a details dialog.
struct LabeledText {
    Q_GADGET
    QML_VALUE_TYPE(labeledText)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString label;
    QString value;
    bool operator==(const LabeledText&) const = default;
};

// What a participant card shows. school is "-" when empty, a missing time "--:--"; the major stays
// empty (the card's line shows "-" for it).
struct ParticipantCardTexts {
    Q_GADGET
    QML_VALUE_TYPE(participantCardTexts)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString school MEMBER school CONSTANT)
    Q_PROPERTY(QString major MEMBER major CONSTANT)
    // "Datang HH:MM" and "Pulang HH:MM"
    Q_PROPERTY(QString checkIn MEMBER checkIn CONSTANT)
    Q_PROPERTY(QString checkOut MEMBER checkOut CONSTANT)
public:
    QString name;
    QString school;
    QString major;
    QString checkIn;
    QString checkOut;
};

// One row of a records table: the texts of its cells, in the table's column order, and the one line a
// screen reader reads for the row.
struct TableRowTexts {
    Q_GADGET
    QML_VALUE_TYPE(tableRowTexts)
    Q_PROPERTY(QStringList cells MEMBER cells CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
public:
    QStringList cells;
    QString line;
    bool operator==(const TableRowTexts&) const = default;
};

// The participant's details dialog: the rows above and below its divider.
struct ParticipantDetailsTexts {
    Q_GADGET
    QML_VALUE_TYPE(participantDetailsTexts)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // [LabeledText] x 5
    Q_PROPERTY(QVariantList profile MEMBER profile CONSTANT)
    // [LabeledText] x 3
    Q_PROPERTY(QVariantList attendance MEMBER attendance CONSTANT)
public:
    QString title;
    QVariantList profile;
    QVariantList attendance;
};

// What a mentor card shows: position "Mentor" when empty, photo "" when there is none.
struct MentorCardTexts {
    Q_GADGET
    QML_VALUE_TYPE(mentorCardTexts)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString position MEMBER position CONSTANT)
    Q_PROPERTY(QString division MEMBER division CONSTANT)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QString phone MEMBER phone CONSTANT)
    Q_PROPERTY(QString photo MEMBER photo CONSTANT)
public:
    QString name;
    QString position;
    QString division;
    QString email;
    QString phone;
    QString photo;
};

// The mentor's details dialog.
struct MentorDetailsTexts {
    Q_GADGET
    QML_VALUE_TYPE(mentorDetailsTexts)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // [LabeledText] x 5
    Q_PROPERTY(QVariantList fields MEMBER fields CONSTANT)
    // [CertificationView] in the service's order
    Q_PROPERTY(QVariantList certifications MEMBER certifications CONSTANT)
public:
    QString title;
    QVariantList fields;
    QVariantList certifications;
};

// What the participant and mentor cards and their details dialogs show, placeholders included, from
// the typed record of a list row (a model's `record` role or get(row)).
class RecordTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static lumora::ParticipantCardTexts
    participantCard(const lumora::ParticipantView& participant);
    Q_INVOKABLE static lumora::ParticipantDetailsTexts
    participantDetails(const lumora::ParticipantView& participant);
    // Name, school ("-"), study programme ("-"), arrival and departure ("--:--"), presence; the line
    // names the times ("Datang 07:55").
    Q_INVOKABLE static lumora::TableRowTexts participantRow(const lumora::ParticipantView& participant);
    Q_INVOKABLE static lumora::MentorCardTexts mentorCard(const lumora::MentorView& mentor);
    // Name, field of work ("-"), position ("Mentor"), e-mail ("-").
    Q_INVOKABLE static lumora::TableRowTexts mentorRow(const lumora::MentorView& mentor);
    Q_INVOKABLE static lumora::MentorDetailsTexts mentorDetails(const lumora::MentorView& mentor);
};

} // namespace lumora
