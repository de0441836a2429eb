// Every list the shell owns, and every narrowed list a page shows, keeps Qt's model contract through
// what reloads and finding do to them: lists that grow, shrink, change in place and empty, searches,
// chips and orders. QAbstractItemModelTester fails the test at the first broken promise (a row count
// that disagrees with the signals sent, an index out of range, a change outside the rows).
#include "dashboard_fixture.h"
#include "shell/shell_controller.h"

#include <QAbstractItemModelTester>
#include <QtTest>
#include <memory>
#include <vector>

using namespace lumora;
using namespace lumora::test;

namespace {

QList<SummaryEntry> summaryOf(int entries) {
    QByteArray body = R"({"data":{)";
    for (int i = 0; i < entries; ++i)
        body += (i ? "," : "") + QByteArray(R"("angka_)") + QByteArray::number(i) + R"(":)" +
                QByteArray::number(i);
    body += "}}";
    return readSummaryEntries(JsonDocument::parse(body.toStdString()));
}

} // namespace

class ModelContractTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyListKeepsTheContract() {
        ShellController shell; // without a session: never reloads, its lists are set here
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 shell.participants(), shell.logbooks(), shell.mentors(), shell.trend(), shell.summary(),
                 shell.shownParticipants(), shell.shownLogbooks(), shell.shownMentors()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));

        // Grow, change in place, shrink, empty: what silent reloads bring.
        for (const QList<qint64>& percents : {QList<qint64>{50, 60, 70}, QList<qint64>{50, 61, 70, 80, 90},
                                              QList<qint64>{10}, QList<qint64>{}}) {
            shell.participants()->setRecords(participantsWith(percents));
            QCOMPARE(shell.participants()->rowCount(), int(percents.size()));
        }
        shell.logbooks()->setRecords(logbooksWith({"PENDING_REVIEW", "dinilai", "PENDING_REVIEW"}));
        shell.logbooks()->setRecords(logbooksWith({"dinilai"}));
        shell.trend()->setRecords(trendOf({{"2024-05-01", "07:30", "16:00"}, {"2024-05-02", "07:45", {}}}));
        shell.trend()->setRecords({});
        shell.summary()->setRecords(summaryOf(4));
        shell.summary()->setRecords(summaryOf(2));

        // Finding narrows and widens the shown lists in place.
        shell.participants()->setRecords(participantsWith({50, 60, 70, 80, 90, 100}));
        shell.shownParticipants()->setSearchText(QStringLiteral("Peserta 1"));
        shell.shownParticipants()->setSearchText(QStringLiteral("tidak ada"));
        shell.shownParticipants()->setSearchText(QString());
        for (int filter = 0; filter < shell.shownParticipants()->filterNames().size(); ++filter)
            shell.shownParticipants()->setFilter(filter);
        for (int order = 0; order < shell.shownParticipants()->orderNames().size(); ++order)
            shell.shownParticipants()->setOrder(order);
        shell.participants()->setRecords(participantsWith({70, 20}));
        shell.logbooks()->setRecords(
            logbooksWith({"PENDING_REVIEW", "dinilai", "PENDING_REVIEW", "dinilai"}));
        for (int filter = 0; filter < shell.shownLogbooks()->filterNames().size(); ++filter)
            shell.shownLogbooks()->setFilter(filter);
        shell.shownLogbooks()->setSearchText(QStringLiteral("Logbook 2"));
        shell.logbooks()->setRecords({});
    }
};

QTEST_GUILESS_MAIN(ModelContractTest)
#include "tst_model_contract.moc"
