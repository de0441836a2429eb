#pragma once

#include "windows/windows_models.h"

#include "json/json_document.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace lumora::bench {

// Where the participants stand today: all of them came and left, or a third each not come yet, come
// and not left, come and left (what the participants page's chips tell apart).
enum class Today { AllLeft, Mixed };

// Participants as the service sends them, every field filled but today's missing times, no photos
// (no network in a benchmark).
inline QList<WindowsParticipant> participants(int count, Today today = Today::AllLeft) {
    QByteArray json = R"({"data":{"participants":[)";
    for (int i = 0; i < count; ++i) {
        const int stage = today == Today::Mixed ? i % 3 : 2;
        const QString clock = QStringLiteral("%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        const QString checkIn = stage >= 1 ? QStringLiteral("\"07:%1\"").arg(clock) : QStringLiteral("null");
        const QString checkOut = stage == 2 ? QStringLiteral("\"16:%1\"").arg(clock) : QStringLiteral("null");
        json += (i ? "," : "") +
                QStringLiteral(R"({"name":"Peserta Magang %1","phone":"0812%1",)"
                               R"("school":"SMK Negeri %2 Bandung","major":"Rekayasa Perangkat Lunak",)"
                               R"("attendance_percent":%3,"grade":"A","attendance_today":)"
                               R"({"date":"2024-05-02","check_in_time":%4,"check_out_time":%5}})")
                    .arg(i)
                    .arg(i % 40)
                    .arg(i % 101)
                    .arg(checkIn, checkOut)
                    .toUtf8();
    }
    json += "]}}";
    return readWindowsParticipants(JsonDocument::parse(json.toStdString()));
}

} // namespace lumora::bench
