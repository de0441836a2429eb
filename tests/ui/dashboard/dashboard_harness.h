#pragma once

// Shells of the three desktop roles with fixed lists, for the dashboard's Qt Quick test. Each shell
// has a gate of its own with a restored session (so it has a user) and never reloads: its lists are
// set here.
#include "dashboard_fixture.h"
#include "quick_harness.h"
#include "shell/shell_controller.h"

#include <QTest>

namespace lumora::test {

class DashboardHarness : public ConsoleHarness {
    Q_OBJECT

public:
    // "mentor", "companion" or "admin". Mentor: 12 participants, 7 logbooks, 3 mentors, 7 days of
    // trend. Companion: 3 participants, no mentors, a summary, 3 days. Admin: 6 summary figures, no trend.
    // The lists come from the fixture's test::answer(), named in full: the harness's answer() hides it.
    Q_INVOKABLE lumora::ShellController* shellFor(const QString& role) {
        const QByteArray code = role == QLatin1String("companion") ? "guru_pendamping" : role.toLatin1();
        const QByteArray name = role == QLatin1String("mentor") ? "Budi Santoso" : "Sari";
        auto* gate = new SessionGate(
            signedInStore(QString::fromUtf8(R"({"id":7,"name":")" + name + R"(","role":")" + code + R"("})")),
            serviceOptions(), this);
        if (!QTest::qWaitFor([gate] { return gate->hasSession(); }, 5000))
            qFatal("the stored session was not restored");

        auto* shell = new ShellController(this);
        shell->classBegin(); // a shell that is never completed never starts reloading
        shell->setGate(gate);
        if (role == QLatin1String("mentor")) {
            QList<qint64> percents;
            for (int i = 0; i < 12; ++i)
                percents.append(80 + i);
            QList<WindowsParticipant> participants = participantsWith(percents);
            // The second participant has not come yet.
            participants[1] =
                readWindowsParticipants(
                    test::answer("participants", {participantJson("Peserta 2", 81, "", std::nullopt)}))
                    .first();
            shell->participants()->setRecords(participants);
            shell->logbooks()->setRecords(
                logbooksWith({"DINILAI", "PENDING_REVIEW", "", "dinilai", "X", "Y", "Z"}));
            shell->mentors()->setRecords(readWindowsMentors(
                test::answer("mentors", {R"({"name":"A"})", R"({"name":"B"})", R"({"name":"C"})"})));
            shell->trend()->setRecords(weekOfTrend());
        } else if (role == QLatin1String("companion")) {
            shell->participants()->setRecords(participantsWith({80, 91, 92}));
            shell->summary()->setRecords(readSummaryEntries(test::answer("participants", {})));
            shell->trend()->setRecords(trendOf({{"2024-05-01", "07:30", "16:00", 3, 3},
                                                {"2024-05-02", "07:40", {}, 2, 0},
                                                {"2024-05-03", "07:35", "16:30", 3, 2}}));
        } else {
            shell->summary()->setRecords(
                readSummaryEntries(JsonDocument::parse(R"({"data":{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6}})")));
        }
        return shell;
    }

    // Check-ins from 07:00 to 07:30, check-outs from 16:00 to 17:00 (the last day): the range is
    // 06:00 to 18:00.
    static QList<WindowsAttendanceTrend> weekOfTrend() {
        return trendOf({{"2024-05-01", "07:00", "16:00", 10, 9},
                        {"2024-05-02", "07:05", "16:10", 11, 10},
                        {"2024-05-03", "07:10", "16:20", 12, 9},
                        {"2024-05-06", "07:15", "16:30", 9, 9},
                        {"2024-05-07", "07:20", "16:40", 10, 8},
                        {"2024-05-08", "07:25", "16:50", 12, 12},
                        {"2024-05-09", "07:30", "17:00", 12, 9}});
    }
};

} // namespace lumora::test
