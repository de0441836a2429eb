#pragma once

#include "windows/windows_models.h"

#include "json/json_document.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace lumora::bench {

// Participants as the service sends them, every field filled, no photos (no network in a benchmark).
inline QList<WindowsParticipant> participants(int count) {
    QByteArray json = R"({"data":{"participants":[)";
    for (int i = 0; i < count; ++i) {
        json += (i ? "," : "") +
                QStringLiteral(R"({"name":"Peserta Magang %1","phone":"0812%1",)"
                               R"("school":"SMK Negeri %2 Bandung","major":"Rekayasa Perangkat Lunak",)"
                               R"("attendance_percent":%3,"grade":"A","attendance_today":)"
                               R"({"date":"2024-05-02","check_in_time":"07:%4","check_out_time":"16:%4"}})")
                    .arg(i)
                    .arg(i % 40)
                    .arg(i % 101)
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    json += "]}}";
    return readWindowsParticipants(JsonDocument::parse(json.toStdString()));
}

} // namespace lumora::bench
