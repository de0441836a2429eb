#pragma once

#include "records/internship_mentor.h"
#include "records/windows_models.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace lumora::search {

// Folds a text for matching: compatibility-decomposed, combining marks dropped, case-folded, so that
// "Élisa", "elisa" and "ELISA" are one text. Plain ASCII takes a fast path: it only needs lowering.
QString fold(QStringView text);

// The words of what the user typed, folded; blanks dropped. No words match everything.
QStringList queryWords(QStringView query);

// Whether every word occurs somewhere in `folded` (a fold()ed text). The fields of a record are
// joined by a line break, so a word never matches across two fields.
bool matchesAll(QStringView folded, const QStringList& words);

// The folded texts a record is found by: a participant by name, school and major; a logbook by title,
// participant and date; a mentor by name, field (division) and position.
QString haystack(const WindowsParticipant& participant);
QString haystack(const WindowsLogbook& logbook);
QString haystack(const InternshipMentor& mentor);

// Where a participant stands today: no check-in time yet, checked in but not out, or gone home.
enum class Presence { NotArrived, NotLeft, Left };
Presence presenceOf(const WindowsParticipant& participant);

// Seconds after midnight of a clock text ("7:05", "07:05", "07:05:30", or the time part of an ISO
// date-time); none for a blank or unreadable text.
std::optional<int> clockSeconds(QStringView text);

// Orders for sorting: earliest check-in first with no time last; names case- and accent-insensitive.
// Both are strict weak orders for a stable sort.
bool earlierCheckIn(const std::optional<int>& left, const std::optional<int>& right);

} // namespace lumora::search
