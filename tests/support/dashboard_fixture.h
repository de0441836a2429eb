/*
 * Turns short lists of values into record lists by writing JSON text, wrapping it as a service
 * answer and passing it to the readers. Each list helper builds one JSON object per entry, joins
 * them through answer() and calls the matching reader. The key names written here therefore have
 * to agree with those the readers look up.
 */
#pragma once

// Records of the shell's lists for the dashboard tests, built the way the shell builds them: from the
// service's JSON through the readers.
#include "records/windows_models.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumora::test {

// With key "logbooks" and entries {} and {} the text is {"data":{"logbooks":[{},{}]}}; no entries
// give an empty array. Entries must already be valid JSON.
inline JsonBody answer(const QByteArray& listKey, const QByteArrayList& entries) {
    return JsonDocument::parse(
        ("{\"data\":{\"" + listKey + "\":[" + entries.join(',') + "]}}").toStdString());
}

// An absent value becomes a bare null, an empty one stays "". The text is inserted without
// escaping, so it must hold no quotes, backslashes or control characters.
inline QByteArray jsonText(const std::optional<QString>& text) {
    return text ? '"' + text->toUtf8() + '"' : QByteArray("null");
}

// By default the participant has checked in at 07:30 and not yet out; pass nullopt as checkIn for
// one who has not come.
inline QByteArray participantJson(const QString& name, qint64 percent,
                                  const QString& school = QStringLiteral("SMK 1"),
                                  const std::optional<QString>& checkIn = QStringLiteral("07:30"),
                                  const std::optional<QString>& checkOut = std::nullopt) {
    return "{\"name\":" + jsonText(name) + ",\"school\":" + jsonText(school) +
           ",\"attendance_percent\":" + QByteArray::number(percent) +
           ",\"attendance_today\":{\"date\":\"2024-05-03\",\"check_in_time\":" + jsonText(checkIn) +
           ",\"check_out_time\":" + jsonText(checkOut) + "}}";
}

// Participants named "Peserta 1", "Peserta 2", ... with the given attendance percentages.
inline QList<WindowsParticipant> participantsWith(const QList<qint64>& percents) {
    QByteArrayList entries;
    for (qsizetype i = 0; i < percents.size(); ++i)
        entries.append(participantJson(QStringLiteral("Peserta %1").arg(i + 1), percents[i]));
    return readWindowsParticipants(answer("participants", entries));
}

// Logbooks titled "Logbook 1", "Logbook 2", ... of "Ani" with the given status codes.
inline QList<WindowsLogbook> logbooksWith(const QStringList& statuses) {
    // Ids count from 1 like the titles. A status is always written as a quoted string, so an empty
    // one arrives as "" and not as null.
    QByteArrayList entries;
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        entries.append("{\"id\":" + QByteArray::number(i + 1) +
                       ",\"participant\":\"Ani\",\"title\":\"Logbook " + QByteArray::number(i + 1) +
                       "\",\"status\":" + jsonText(statuses[i]) + ",\"date\":\"2024-05-03\"}");
    }
    return readWindowsLogbooks(answer("logbooks", entries));
}

// Times and counts are independent: a day given only a date has null averages and zero counts, and
// nothing here makes a count follow from a time.
struct TrendDay {
    QString date;
    std::optional<QString> checkIn;
    std::optional<QString> checkOut;
    int checkIns = 0;
    int checkOuts = 0;
};

inline QByteArray trendJson(const TrendDay& day) {
    return "{\"date\":" + jsonText(day.date) + ",\"avg_check_in_time\":" + jsonText(day.checkIn) +
           ",\"avg_check_out_time\":" + jsonText(day.checkOut) +
           ",\"check_in_count\":" + QByteArray::number(day.checkIns) +
           ",\"check_out_count\":" + QByteArray::number(day.checkOuts) + "}";
}

inline QList<WindowsAttendanceTrend> trendOf(const QList<TrendDay>& days) {
    QByteArrayList entries;
    for (const TrendDay& day : days)
        entries.append(trendJson(day));
    return readWindowsAttendanceTrend(answer("attendance_trend", entries));
}

// Days 2024-05-01, 2024-05-02, ... with check-in times only.
inline QList<WindowsAttendanceTrend> checkInsOnly(const QStringList& times) {
    QList<TrendDay> days;
    // The day is padded to two digits, so index 0 gives 2024-05-01 and index 9 gives 2024-05-10;
    // more than 31 times would run past the end of May. Each day counts one check-in and no
    // check-outs. For a day without a check-in time, use trendOf directly.
    for (qsizetype i = 0; i < times.size(); ++i)
        days.append(
            {QStringLiteral("2024-05-%1").arg(i + 1, 2, 10, QLatin1Char('0')), times[i], std::nullopt, 1, 0});
    return trendOf(days);
}

} // namespace lumora::test
