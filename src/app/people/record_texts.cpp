#include "record_texts.h"

#include <QVariantList>

namespace lumora {

namespace {

// What stands for a missing text and a missing clock time.
QString noText() {
    return QStringLiteral("-");
}
QString noTime() {
    return QStringLiteral("--:--");
}

QString text(const QVariantMap& record, const char* key) {
    return record.value(QLatin1String(key)).toString();
}

// The value, or the placeholder when it is absent or empty.
QString orPlaceholder(const QVariantMap& record, const char* key, const QString& placeholder) {
    const QString value = text(record, key);
    return value.isEmpty() ? placeholder : value;
}

QVariantMap field(const QString& label, const QString& value) {
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace

QVariantMap RecordTexts::participantCard(const QVariantMap& participant) {
    const QString time = noTime();
    return {{QStringLiteral("name"), text(participant, "name")},
            {QStringLiteral("school"), orPlaceholder(participant, "school", noText())},
            {QStringLiteral("major"), text(participant, "major")},
            {QStringLiteral("checkIn"),
             QStringLiteral("Datang ") + orPlaceholder(participant, "checkInTime", time)},
            {QStringLiteral("checkOut"),
             QStringLiteral("Pulang ") + orPlaceholder(participant, "checkOutTime", time)}};
}

QVariantMap RecordTexts::participantDetails(const QVariantMap& participant) {
    const QString none = noText();
    const QVariantList profile{
        field(QStringLiteral("Sekolah / Kampus"), orPlaceholder(participant, "school", none)),
        field(QStringLiteral("Jurusan"), orPlaceholder(participant, "major", none)),
        field(QStringLiteral("Nomor HP"), orPlaceholder(participant, "phone", none)),
        field(QStringLiteral("Presensi"),
              QString::number(participant.value(QStringLiteral("attendancePercent")).toLongLong()) + u'%'),
        // Already "-" when the service gave none.
        field(QStringLiteral("Nilai"), text(participant, "grade")),
    };
    const QVariantList attendance{
        field(QStringLiteral("Tanggal"), orPlaceholder(participant, "attendanceDate", none)),
        field(QStringLiteral("Datang"), orPlaceholder(participant, "checkInTime", noTime())),
        field(QStringLiteral("Pulang"), orPlaceholder(participant, "checkOutTime", noTime())),
    };
    return {{QStringLiteral("title"), text(participant, "name")},
            {QStringLiteral("profile"), profile},
            {QStringLiteral("attendance"), attendance}};
}

QVariantMap RecordTexts::mentorCard(const QVariantMap& mentor) {
    return {{QStringLiteral("name"), text(mentor, "name")},
            {QStringLiteral("position"), orPlaceholder(mentor, "position", QStringLiteral("Mentor"))},
            {QStringLiteral("division"), text(mentor, "division")},
            {QStringLiteral("email"), text(mentor, "email")},
            {QStringLiteral("phone"), text(mentor, "phone")},
            {QStringLiteral("photo"), text(mentor, "profilePhoto")}};
}

QVariantMap RecordTexts::mentorDetails(const QVariantMap& mentor) {
    const QString none = noText();
    const QVariantList fields{
        field(QStringLiteral("NIP"), orPlaceholder(mentor, "nip", none)),
        field(QStringLiteral("Bidang"), orPlaceholder(mentor, "division", none)),
        field(QStringLiteral("Jabatan"), orPlaceholder(mentor, "position", none)),
        field(QStringLiteral("Email"), orPlaceholder(mentor, "email", none)),
        field(QStringLiteral("Nomor HP"), orPlaceholder(mentor, "phone", none)),
    };
    QVariantList certifications;
    for (const QVariant& entry : mentor.value(QStringLiteral("certifications")).toList()) {
        const QVariantMap certification = entry.toMap();
        certifications.append(QVariantMap{{QStringLiteral("name"), text(certification, "name")},
                                          {QStringLiteral("issuer"), text(certification, "issuer")}});
    }
    return {{QStringLiteral("title"), text(mentor, "name")},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("certifications"), certifications}};
}

} // namespace lumora
