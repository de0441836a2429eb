#pragma once

#include "records/windows_models.h"

#include "json/json_document.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace lumora::bench {

// Where the participants stand today: all of them came and left, or a third each not come yet, come
// and not left, come and left (what the participants page's chips tell apart).
enum class Today { AllLeft, Mixed };

// Participants as the service sends them, every field filled but today's missing times, no photos
// (no network in a benchmark).
inline QList<WindowsParticipant> participants(int count, Today today = Today::AllLeft) {
    // Written straight into one array sized ahead and handed to the parser, as an answer's body is, so
    // that making the fixture does not weigh on the memory the benchmarks measure.
    QByteArray json;
    json.reserve(qsizetype(count) * 320 + 64);
    json += R"({"data":{"participants":[)";
    for (int i = 0; i < count; ++i) {
        const int stage = today == Today::Mixed ? i % 3 : 2;
        const QByteArray clock = QByteArray::number(i % 60).rightJustified(2, '0');
        const QByteArray number = QByteArray::number(i);
        json += i ? "," : "";
        json += R"({"name":"Peserta Magang )" + number + R"(","phone":"0812)" + number + R"(",)";
        json += R"("school":"SMK Negeri )" + QByteArray::number(i % 40) + R"( Bandung",)";
        json += R"("major":"Rekayasa Perangkat Lunak","attendance_percent":)" + QByteArray::number(i % 101);
        json += R"(,"grade":"A","attendance_today":{"date":"2024-05-02","check_in_time":)";
        json += stage >= 1 ? "\"07:" + clock + '"' : QByteArray("null");
        json += R"(,"check_out_time":)";
        json += stage == 2 ? "\"16:" + clock + '"' : QByteArray("null");
        json += "}}";
    }
    json += "]}}";
    // Unchecked, as the service client hands a body over: the reader checks it in its one pass and no
    // parse tree is made.
    QList<WindowsParticipant> records = readWindowsParticipants(JsonDocument::unchecked(std::move(json)));
    // As the shell does once it has read a reload.
    JsonDocument::releaseLargeIdleParsers();
    return records;
}

} // namespace lumora::bench
