// The rule behind "N logbook baru menunggu review": a session of reloads, each with the logbooks it
// brings and the count it should announce.
#include "notifications/new_logbook_watch.h"

#include <QTest>

using namespace lumora;

namespace {

using Reload = NewLogbookWatch::Reload;

// One reload of a session: the ids that arrive waiting for review, those that arrive graded, the
// circumstances of the reload, and the count update() must return for it.
struct Step {
    QList<int> waiting;
    QList<int> graded;
    Reload reload;
    int announced = 0;
};

// Each constant sets one field and leaves the others at Reload's defaults; background is all
// defaults, and every step that expects a count above zero uses it.
const Reload firstLoad{.first = true};
const Reload background{};
const Reload windowActive{.windowActive = true};
const Reload asked{.silent = false};
const Reload switchedOff{.enabled = false};

// Builds the records through readWindowsLogbooks rather than by hand. Waiting {1} with graded {4}
// gives id 1 as PENDING_REVIEW, then id 4 as DINILAI; two empty lists give an empty array.
QList<WindowsLogbook> logbooks(const QList<int>& waiting, const QList<int>& graded) {
    QByteArray entries;
    const auto add = [&](int id, const char* status) {
        // The comma goes before each entry but the first, which keeps the array valid JSON.
        entries += (entries.isEmpty() ? "" : ",") + QByteArray(R"({"id":)") + QByteArray::number(id) +
                   R"(,"review_status":")" + status + R"("})";
    };
    for (int id : waiting)
        add(id, "PENDING_REVIEW");
    for (int id : graded)
        add(id, "DINILAI");
    return readWindowsLogbooks(
        JsonDocument::parse(("{\"data\":{\"logbooks\":[" + entries + "]}}").toStdString()));
}

} // namespace

// Stands at global scope because the macro specialises a Qt template, which can't be done inside
// the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class NewLogbookWatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void session_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addRow("first load only learns")
            << QList<Step>{{{1, 2}, {}, firstLoad, 0}, {{1, 2}, {}, background, 0}};
        // Id 1 is learned, then 2 and 3 are new and give 2; the same three again give 0.
        QTest::addRow("new ones counted once") << QList<Step>{
            {{1}, {}, firstLoad, 0}, {{1, 2, 3}, {}, background, 2}, {{1, 2, 3}, {}, background, 0}};
        QTest::addRow("empty first load, then one")
            << QList<Step>{{{}, {}, firstLoad, 0}, {{9}, {}, background, 1}};
        QTest::addRow("graded ones ignored") << QList<Step>{
            {{1}, {}, firstLoad, 0}, {{1}, {4, 5}, background, 0}, {{1, 6}, {4, 5}, background, 1}};
        // Sent again for review after being graded: new work.
        QTest::addRow("graded one back to review")
            << QList<Step>{{{}, {4}, firstLoad, 0}, {{4}, {}, background, 1}};
        // 7 arrives while the window is active and counts as seen, so the last reload announces 8
        // alone.
        QTest::addRow("seen while the window is active") << QList<Step>{{{}, {}, firstLoad, 0},
                                                                        {{7}, {}, windowActive, 0},
                                                                        {{7}, {}, background, 0},
                                                                        {{7, 8}, {}, background, 1}};
        QTest::addRow("a reload the user asked for shows them")
            << QList<Step>{{{}, {}, firstLoad, 0}, {{7}, {}, asked, 0}, {{7}, {}, background, 0}};
        QTest::addRow("switched off: seen, not announced later") << QList<Step>{{{}, {}, firstLoad, 0},
                                                                                {{7}, {}, switchedOff, 0},
                                                                                {{7}, {}, background, 0},
                                                                                {{7, 8}, {}, background, 1}};
        // Id 1 is missing from the second reload but still known in the third, so what was seen
        // must outlast an absence.
        QTest::addRow("back after disappearing")
            << QList<Step>{{{1, 2}, {}, firstLoad, 0}, {{2}, {}, background, 0}, {{1, 2}, {}, background, 0}};
    }
    void session() {
        QFETCH(QList<Step>, steps);
        NewLogbookWatch watch;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            // One watch takes the steps in order, since each answer depends on the earlier
            // reloads. The count is kept in a variable because a second call for the message would
            // already find the logbooks seen.
            const int announced = watch.update(logbooks(step.waiting, step.graded), step.reload);
            QVERIFY2(announced == step.announced,
                     qPrintable(QStringLiteral("reload %1: %2 announced, %3 expected")
                                    .arg(i + 1)
                                    .arg(announced)
                                    .arg(step.announced)));
        }
    }
};

QTEST_GUILESS_MAIN(NewLogbookWatchTest)
#include "tst_new_logbook_watch.moc"
