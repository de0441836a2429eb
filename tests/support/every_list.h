#pragma once

#include "records/summary_entries.h"
#include "records/windows_models.h"

#include "json/format_exception.h"
#include <QList>
#include <QString>

namespace lumora {

// Every list a body can hold, read by each list reader in turn, or the text of the first failure:
// what the unparsed-answer test and the readers' fuzz target compare between a parsed and an
// unparsed body.
struct EveryList {
    QString failure; // empty when every list read
    QList<WindowsParticipant> participants;
    QList<WindowsLogbook> logbooks;
    QList<WindowsAttendanceTrend> trend;
    QList<InternshipMentor> mentors;
    QList<SummaryEntry> summary;

    bool operator==(const EveryList&) const = default;
};

inline EveryList readEveryList(const JsonBody& body) {
    EveryList lists;
    try {
        lists.participants = readWindowsParticipants(body);
        lists.logbooks = readWindowsLogbooks(body);
        lists.trend = readWindowsAttendanceTrend(body);
        lists.mentors = readWindowsMentors(body);
        lists.summary = readSummaryEntries(body);
    } catch (const FormatException& error) {
        lists.failure = error.toString();
    }
    return lists;
}

} // namespace lumora
