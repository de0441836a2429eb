#pragma once

#include "records/internship_mentor.h"
#include "records/windows_models.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace lumora {

// The lists the console exports.
enum class ExportList { Participants, Logbooks, Mentors };

// The CSV document (csv_document.h) of a list: its header, then one row per record in the given order.
// The caller passes the records a page shows, already filtered and ordered. A value the record does not
// have is an empty cell, not the "-" the screens show for it.
//
// Participants: Nama, Sekolah, Jurusan, Telepon, Kehadiran (%), Nilai, Tanggal, Jam datang, Jam pulang
// (the last three: today's attendance).
QByteArray exportCsv(const QList<WindowsParticipant>& records);
// Logbooks: Tanggal, Peserta, Judul, Status (as shown), Nilai, Nilai lapangan, Catatan mentor.
QByteArray exportCsv(const QList<WindowsLogbook>& records);
// Mentors: Nama, NIP, Bidang, Jabatan, E-mail, Telepon.
QByteArray exportCsv(const QList<InternshipMentor>& records);

// The name the save dialog proposes: "peserta-2026-12-15.csv", "logbook-…", "mentor-…".
QString exportFileName(ExportList list, QDate date);

} // namespace lumora
