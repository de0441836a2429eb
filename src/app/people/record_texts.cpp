/*
 * Turns participant and mentor records into the strings shown on cards, in table rows and in
 * details. Names and other free texts go through shownText, and a placeholder replaces what is
 * empty where the form asks for one; dates and clock times skip shownText. Most results are filled
 * by position, so the order of the values here has to follow the members of the returned types.
 */
#include "people/record_texts.h"

#include "lists/record_filters.h"
#include "records/shown_text.h"
#include "search/record_search.h"

namespace lumora {

namespace {

// What stands for a missing text and a missing clock time.
QString noText() {
    return QStringLiteral("-");
}
QString noTime() {
    return QStringLiteral("--:--");
}

// The value, or the placeholder when it is absent or empty.
QString orPlaceholder(const QString& value, const QString& placeholder) {
    return value.isEmpty() ? placeholder : value;
}
QString orPlaceholder(const std::optional<QString>& value, const QString& placeholder) {
    // An absent value becomes an empty string, so both overloads share one test.
    return orPlaceholder(value.value_or(QString()), placeholder);
}

QVariant row(const QString& label, const QString& value) {
    return QVariant::fromValue(LabeledText{label, value});
}

} // namespace

ParticipantCardTexts RecordTexts::participantCard(const ParticipantView& participant) {
    const WindowsParticipant& record = participant.record();
    // The placeholder is chosen after shownText, so a text that comes out of it empty gets the
    // dash too. The major has no placeholder and can be empty, while a missing time still keeps
    // its label, as in "Datang --:--".
    return {shownText(record.name()), orPlaceholder(shownText(record.school()), noText()),
            shownText(record.major()),
            QStringLiteral("Datang ") + orPlaceholder(record.checkInTime(), noTime()),
            QStringLiteral("Pulang ") + orPlaceholder(record.checkOutTime(), noTime())};
}

ParticipantDetailsTexts RecordTexts::participantDetails(const ParticipantView& participant) {
    const WindowsParticipant& record = participant.record();
    const QString none = noText();
    // The name is followed by two lists of rows: the participant's own data, then the attendance.
    // A row is present even when its value is missing, and unlike on the card a missing major
    // shows a dash.
    return {shownText(record.name()),
            {
                row(QStringLiteral("Sekolah / Kampus"), orPlaceholder(shownText(record.school()), none)),
                row(QStringLiteral("Jurusan"), orPlaceholder(shownText(record.major()), none)),
                row(QStringLiteral("Nomor HP"), orPlaceholder(shownText(record.phone()), none)),
                row(QStringLiteral("Presensi"), QString::number(record.attendancePercent()) + u'%'),
                // Already "-" when the service gave none.
                row(QStringLiteral("Nilai"), record.grade()),
            },
            {
                row(QStringLiteral("Tanggal"), orPlaceholder(record.attendanceDate(), none)),
                row(QStringLiteral("Datang"), orPlaceholder(record.checkInTime(), noTime())),
                row(QStringLiteral("Pulang"), orPlaceholder(record.checkOutTime(), noTime())),
            }};
}

TableRowTexts RecordTexts::participantRow(const ParticipantView& participant) {
    const WindowsParticipant& record = participant.record();
    // Worked out once for two uses: the cell shows the bare time, the line puts a label before it.
    const QString in = orPlaceholder(record.checkInTime(), noTime());
    const QString out = orPlaceholder(record.checkOutTime(), noTime());
    TableRowTexts texts;
    // Same order as record_table::participantColumns(), so a column moved or added there needs the
    // same change here. The line below also picks the cells by these positions.
    texts.cells = {shownText(record.name()),
                   orPlaceholder(shownText(record.school()), noText()),
                   orPlaceholder(shownText(record.major()), noText()),
                   in,
                   out,
                   ParticipantFilterModel::presenceName(search::presenceOf(record))};
    // Away from the column headers two bare times could not be told apart, hence the labels: "...,
    // Datang 07:55, Pulang --:--, ...".
    texts.line = QStringList{texts.cells[0],
                             texts.cells[1],
                             texts.cells[2],
                             QStringLiteral("Datang ") + in,
                             QStringLiteral("Pulang ") + out,
                             texts.cells[5]}
                     .join(QStringLiteral(", "));
    return texts;
}

TableRowTexts RecordTexts::mentorRow(const MentorView& mentor) {
    const InternshipMentor& record = mentor.record();
    TableRowTexts texts;
    // Same order as record_table::mentorColumns(). A missing position reads "Mentor" rather than a
    // dash.
    texts.cells = {shownText(record.name()), orPlaceholder(shownText(record.division()), noText()),
                   orPlaceholder(shownText(record.position()), QStringLiteral("Mentor")),
                   orPlaceholder(shownText(record.email()), noText())};
    texts.line = texts.cells.join(QStringLiteral(", "));
    return texts;
}

MentorCardTexts RecordTexts::mentorCard(const MentorView& mentor) {
    const InternshipMentor& record = mentor.record();
    // Only the position has a fallback. The other values can be empty strings, which the user of
    // the card has to expect; the photo value is passed on without shownText.
    return {
        shownText(record.name()),     orPlaceholder(shownText(record.position()), QStringLiteral("Mentor")),
        shownText(record.division()), shownText(record.email()),
        shownText(record.phone()),    record.profilePhoto().value_or(QString())};
}

MentorDetailsTexts RecordTexts::mentorDetails(const MentorView& mentor) {
    const InternshipMentor& record = mentor.record();
    const QString none = noText();
    // A missing position is a dash here, not "Mentor" as on the card and in the table row. The
    // certifications come from the view, not from its record.
    return {shownText(record.name()),
            {
                row(QStringLiteral("NIP"), orPlaceholder(shownText(record.nip()), none)),
                row(QStringLiteral("Bidang"), orPlaceholder(shownText(record.division()), none)),
                row(QStringLiteral("Jabatan"), orPlaceholder(shownText(record.position()), none)),
                row(QStringLiteral("Email"), orPlaceholder(shownText(record.email()), none)),
                row(QStringLiteral("Nomor HP"), orPlaceholder(shownText(record.phone()), none)),
            },
            mentor.certifications()};
}

} // namespace lumora
