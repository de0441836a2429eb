/*
 * Turns lists of records into CSV bytes and proposes a file name for them. Each exportCsv overload
 * supplies a fixed header and a function that makes one record into a row of cells; documentOf
 * runs the shared loop over both. Quoting and encoding are left to CsvDocument, so the cells here
 * are plain text. Nothing is written to disk.
 */
#include "export/list_csv.h"

#include "export/csv_document.h"

namespace lumora {

namespace {

// The readers give "-" for a missing name, grade, title, status or date, for the screens; a spreadsheet
// gets an empty cell instead (a "-" the service sent means "none" as well).
QString withoutDash(QString shown) {
    // Only a cell that is exactly "-" is emptied; a longer text such as "-5" or "A-1" stays as it
    // is.
    return shown == u"-" ? QString() : shown;
}

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// An empty list still gives a document with its header. Rows are not checked against the header's
// length here, so rowOf must return one cell per column.
template <typename Record, typename RowOf>
QByteArray documentOf(const QStringList& header, const QList<Record>& records, RowOf rowOf) {
    CsvDocument document(header, records.size());
    for (const Record& record : records)
        document.appendRow(rowOf(record));
    return document.bytes();
}

} // namespace

QByteArray exportCsv(const QList<WindowsParticipant>& records) {
    static const QStringList header{
        QStringLiteral("Nama"),    QStringLiteral("Sekolah"),       QStringLiteral("Jurusan"),
        QStringLiteral("Telepon"), QStringLiteral("Kehadiran (%)"), QStringLiteral("Nilai"),
        QStringLiteral("Tanggal"), QStringLiteral("Jam datang"),    QStringLiteral("Jam pulang")};
    // Cells meet their titles by position alone: a column added or moved in the header needs the
    // same change at the same place in this list.
    return documentOf(header, records, [](const WindowsParticipant& p) {
        return QStringList{withoutDash(p.name()),
                           p.school(),
                           p.major(),
                           p.phone(),
                           QString::number(p.attendancePercent()),
                           withoutDash(p.grade()),
                           orEmpty(p.attendanceDate()),
                           orEmpty(p.checkInTime()),
                           orEmpty(p.checkOutTime())};
    });
}

QByteArray exportCsv(const QList<WindowsLogbook>& records) {
    static const QStringList header{QStringLiteral("Tanggal"),       QStringLiteral("Peserta"),
                                    QStringLiteral("Judul"),         QStringLiteral("Status"),
                                    QStringLiteral("Nilai"),         QStringLiteral("Nilai lapangan"),
                                    QStringLiteral("Catatan mentor")};
    return documentOf(header, records, [](const WindowsLogbook& l) {
        // The field rating is tested for presence, not for its value, so a rating of 0 is written
        // as "0" and only a missing one leaves the cell empty.
        return QStringList{
            withoutDash(l.date()),  withoutDash(l.participant()),
            withoutDash(l.title()), withoutDash(l.status()),
            orEmpty(l.grade()),     l.fieldRating() ? QString::number(*l.fieldRating()) : QString(),
            orEmpty(l.note())};
    });
}

QByteArray exportCsv(const QList<InternshipMentor>& records) {
    static const QStringList header{QStringLiteral("Nama"),   QStringLiteral("NIP"),
                                    QStringLiteral("Bidang"), QStringLiteral("Jabatan"),
                                    QStringLiteral("E-mail"), QStringLiteral("Telepon")};
    return documentOf(header, records, [](const InternshipMentor& m) {
        // Only the name passes through withoutDash; the other fields are exported just as the
        // record gives them.
        return QStringList{withoutDash(m.name()), m.nip(), m.division(), m.position(), m.email(), m.phone()};
    });
}

QString exportFileName(ExportList list, QDate date) {
    // The starting value keeps the pointer valid should a value outside the enumeration ever be
    // cast in.
    const char* stem = "peserta";
    switch (list) {
    case ExportList::Participants:
        stem = "peserta";
        break;
    case ExportList::Logbooks:
        stem = "logbook";
        break;
    case ExportList::Mentors:
        stem = "mentor";
        break;
    }
    // The ISO form puts year, month and day in that order, so files of one list sort by date when
    // sorted by name. An invalid date formats as an empty text and would give "peserta-.csv".
    return QStringLiteral("%1-%2.csv").arg(QLatin1String(stem), date.toString(Qt::ISODate));
}

} // namespace lumora
