/*
 * Checks the numbers, texts, colours and card widths that the dashboard shows, without opening a
 * window. Fixture helpers turn short lists of percentages and statuses into participant and
 * logbook records. DashboardFigures and the row text types are first tested directly on such
 * records, then once more through DashboardController, which takes them from a ShellController and
 * announces changes by a signal. Functions ending in _data supply the table rows for the test of
 * the same name. The tests share no state, so each one builds its own records.
 */
#include "dashboard/attendance_chart.h"
#include "dashboard/dashboard_figures.h"
#include "dashboard/metric_grid.h"
#include "dashboard_fixture.h"
#include "records/shown_text.h"
#include "shell/shell_controller.h"

#include "json/json_document.h"
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;

// Qt Test calls these slots in the order they are declared and runs figures, greeting and cardGrid
// once for each row of their _data partner. A new slot has to stay under private slots, or it is
// not called.
class TestDashboardFigures : public QObject {
    Q_OBJECT
private slots:
    void longTextsAreCutForTheScreen();
    void figures_data();
    void figures();
    void cardColours();
    void greeting_data();
    void greeting();
    void rowTexts();
    void controllerFollowsTheShell();
    void cardGrid_data();
    void cardGrid();
};

// One percentage makes one participant and one status makes one logbook. The mentors and the
// summary enter as plain counts, because the figures need no more than their number.
void TestDashboardFigures::figures_data() {
    QTest::addColumn<QList<qint64>>("percents");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("mentors");
    QTest::addColumn<int>("summaryEntries");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QString>("sections");

    // Two graded, one without a status ("-") and one waiting; 263 / 3 drops the remainder.
    QTest::newRow("mentor") << QList<qint64>{80, 91, 92}
                            << QStringList{"DINILAI", "dinilai", "", "PENDING_REVIEW"} << 2 << 0
                            << QStringList{"Peserta 3", "Menunggu review 2", "Rata-rata hadir 87%",
                                           "Assignment dinilai 2"}
                            << "attendance logbooks";
    // With no participants, logbooks or mentors the first card switches from "Peserta" to "Data
    // ringkasan" and shows the 6 summary entries. The average over no participants is 0, not a
    // division by zero.
    QTest::newRow("administrator with six summary figures")
        << QList<qint64>{} << QStringList{} << 0 << 6
        << QStringList{"Data ringkasan 6", "Menunggu review 0", "Rata-rata hadir 0%", "Assignment dinilai 0"}
        << "desktop";
    // The switch depends on the empty lists, not on the summary: with 0 entries the summary card
    // still appears and shows 0.
    QTest::newRow("administrator with an empty summary")
        << QList<qint64>{} << QStringList{} << 0 << 0
        << QStringList{"Data ringkasan 0", "Menunggu review 0", "Rata-rata hadir 0%", "Assignment dinilai 0"}
        << "desktop";
    // Only all three lists empty replace the participants' card.
    QTest::newRow("companion without mentors")
        << QList<qint64>{75, 100} << QStringList{} << 0 << 4
        << QStringList{"Peserta 2", "Menunggu review 0", "Rata-rata hadir 87%", "Assignment dinilai 0"}
        << "attendance";
    // Three mentors are enough to keep the participants' card at 0, so the 5 summary entries go
    // unused. The desktop section still shows, because it depends on participants and logbooks
    // alone in these rows.
    QTest::newRow("mentors only") << QList<qint64>{} << QStringList{} << 3 << 5
                                  << QStringList{"Peserta 0", "Menunggu review 0", "Rata-rata hadir 0%",
                                                 "Assignment dinilai 0"}
                                  << "desktop";
    // One logbook is enough to hide the desktop section. "Dinilai" counts as graded here just as
    // "DINILAI" and "dinilai" do in the first row, so the match ignores case.
    QTest::newRow("logbooks without participants")
        << QList<qint64>{} << QStringList{"Dinilai"} << 0 << 0
        << QStringList{"Peserta 0", "Menunggu review 0", "Rata-rata hadir 0%", "Assignment dinilai 1"}
        << "logbooks";
}

void TestDashboardFigures::figures() {
    QFETCH(QList<qint64>, percents);
    QFETCH(QStringList, statuses);
    QFETCH(int, mentors);
    QFETCH(int, summaryEntries);
    QFETCH(QStringList, cards);
    QFETCH(QString, sections);

    // The four inputs go in together and the figures are then read without further calls, so no
    // order of calls matters after this point.
    const DashboardFigures figures =
        DashboardFigures::of(participantsWith(percents), logbooksWith(statuses), mentors, summaryEntries);
    // Label and value are joined with a blank so that one comparison covers the number of cards,
    // their order, their labels and their values.
    QStringList shown;
    for (const Metric& card : figures.metrics())
        shown.append(card.label + u' ' + card.value);
    QCOMPARE(shown, cards);

    // The names are added in a fixed order and joined with blanks, so the expected string must
    // list attendance, desktop and logbooks in that order. A section too many fails the test just
    // as a missing one does.
    QStringList visible;
    if (figures.showsAttendance())
        visible.append(QStringLiteral("attendance"));
    if (figures.showsDesktopInfo())
        visible.append(QStringLiteral("desktop"));
    if (figures.showsLatestLogbooks())
        visible.append(QStringLiteral("logbooks"));
    QCOMPARE(visible.join(u' '), sections);
}

// Fixes the icon and the light and dark colours of the four cards, then the places that borrow
// them: the summary card and the attendance chart.
void TestDashboardFigures::cardColours() {
    struct Expected {
        QString icon;
        QRgb background, darkBackground, accent, darkAccent;
    };
    // The values carry no alpha byte. QColor::fromRgb ignores alpha and makes the colour opaque,
    // so 0xEAF2FF equals an opaque card background.
    const QList<Expected> expected = {{"people", 0xEAF2FF, 0x24344D, 0x1B5FEE, 0x8FB2FF},
                                      {"clipboard_task", 0xFFF3E4, 0x49341F, 0x9D5D00, 0xFFC46B},
                                      {"calendar_ltr", 0xEAF7EE, 0x243D2B, 0x0F7B0F, 0x7BD66F},
                                      {"checkmark_circle", 0xF2ECFF, 0x382C4D, 0x6B3FA0, 0xC7A7F5}};
    // One participant is needed here: with empty lists the first card would be the summary card,
    // with the icon "data_pie" instead of "people".
    const QList<Metric> cards = DashboardFigures::of(participantsWith({50}), {}, 0, 0).metrics();
    // Must come before the loop, which uses the index of a card to look up its expected entry.
    QCOMPARE(cards.size(), expected.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const Metric& card = cards[i];
        QCOMPARE(card.icon, expected[i].icon);
        QCOMPARE(card.backgroundFor(false), QColor::fromRgb(expected[i].background));
        QCOMPARE(card.backgroundFor(true), QColor::fromRgb(expected[i].darkBackground));
        QCOMPARE(card.accentFor(false), QColor::fromRgb(expected[i].accent));
        QCOMPARE(card.accentFor(true), QColor::fromRgb(expected[i].darkAccent));
        // Opacities in hundredths (colours keep 16 bits of alpha).
        const auto percent = [](const QColor& color) { return qRound(color.alphaF() * 100); };
        // rgb() leaves the opacity out, so the colour is compared here and the opacity separately
        // below. The border is the accent of the same theme at 20 or 35 percent.
        QCOMPARE(card.borderFor(false).rgb(), card.accent.rgb());
        QCOMPARE(percent(card.borderFor(false)), 20);
        // An opacity of 0.35 becomes 22937.25 of 65535 and is stored as a whole number, so it does
        // not come back as exactly 0.35. Rounding to hundredths gives 35 again.
        QCOMPARE(percent(card.borderFor(true)), 35);
        QCOMPARE(card.iconBoxFor(true).rgb(), card.darkAccent.rgb());
        QCOMPARE(percent(card.iconBoxFor(false)), 12);
        QCOMPARE(percent(card.iconBoxFor(true)), 18);
    }
    // The summary card keeps the first card's colours; the chart's series wear the accents of the
    // participants' and the graded cards.
    const Metric summary = DashboardFigures::of({}, {}, 0, 3).metrics().first();
    // Three empty lists and 3 summary entries bring up the summary card. It differs from the
    // participants' card in its icon but must match its colours.
    QCOMPARE(summary.icon, QStringLiteral("data_pie"));
    QCOMPARE(summary.backgroundFor(true), cards[0].darkBackground);
    QCOMPARE(summary.accentFor(false), cards[0].accent);
    // Compared with the cards rather than with literal values, so changing the colour of a card or
    // of a chart series alone fails here.
    QCOMPARE(AttendanceChart::checkInColorFor(false), cards[0].accent);
    QCOMPARE(AttendanceChart::checkInColorFor(true), cards[0].darkAccent);
    QCOMPARE(AttendanceChart::checkOutColorFor(false), cards[3].accent);
    QCOMPARE(AttendanceChart::checkOutColorFor(true), cards[3].darkAccent);
}

// The greeting keeps the first word of the name. The placeholder "-" for a missing name has no
// blank in it and passes through unchanged.
void TestDashboardFigures::greeting_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("two words") << "Budi Santoso"
                               << "Selamat datang, Budi";
    QTest::newRow("one word") << "Sari"
                              << "Selamat datang, Sari";
    QTest::newRow("no name") << "-"
                             << "Selamat datang, -";
}

void TestDashboardFigures::greeting() {
    QFETCH(QString, name);
    QFETCH(QString, greeting);
    QCOMPARE(greetingFor(name), greeting);
}

// The first participant has every value and the second lacks school and times, so the two rows
// show the sent texts beside their placeholders: "-" for the school and "--:--" for a time.
void TestDashboardFigures::rowTexts() {
    const QList<WindowsParticipant> participants = readWindowsParticipants(
        answer("participants",
               {participantJson("Ani", 90, "SMK 2", QStringLiteral("07:05:00"), QStringLiteral("16:00")),
                participantJson("Budi", 80, "", std::nullopt, std::nullopt)}));
    const AttendanceRowText present = AttendanceRowText::of(participants[0]);
    QCOMPARE(present.subtitle, QStringLiteral("SMK 2"));
    // As the service sent them.
    QCOMPARE(present.checkIn, QStringLiteral("07:05:00"));
    // The times are not brought to a common form: "16:00" stays without seconds although the
    // arrival above has them.
    QCOMPARE(present.checkOut, QStringLiteral("16:00"));
    const AttendanceRowText absent = AttendanceRowText::of(participants[1]);
    QCOMPARE(absent.subtitle, QStringLiteral("-"));
    QCOMPARE(absent.checkIn, QStringLiteral("--:--"));
    QCOMPARE(absent.checkOut, QStringLiteral("--:--"));

    // The title, the name and the date come from the fixture; the status is the one input chosen
    // here. PENDING_REVIEW is shown with a blank for the underscore and each word capitalised.
    const LogbookRowText logbook = LogbookRowText::of(logbooksWith({"PENDING_REVIEW"}).first());
    QCOMPARE(logbook.title, QStringLiteral("Logbook 1"));
    QCOMPARE(logbook.subtitle, QStringLiteral("Ani \u2022 2024-05-03"));
    QCOMPARE(logbook.status, QStringLiteral("Pending Review"));
}

// Follows the figures from the shell's lists to the controller. The shell is declared before the
// controller and is therefore destroyed after it, so the pointer given to setShell stays valid for
// the controller's whole life.
void TestDashboardFigures::controllerFollowsTheShell() {
    ShellController shell; // without a gate: never reloads, its lists are set here
    DashboardController controller;
    controller.setShell(&shell);
    QCOMPARE(controller.greeting(), QStringLiteral("Selamat datang, -"));
    QVERIFY(controller.attendance().isEmpty());

    // Created after setShell, so signals sent while connecting are not counted.
    QSignalSpy changed(&controller, &DashboardController::changed);
    // Twelve participants exceed the eight rows shown. The sum is 62 + 11 × 50 = 612, and 612 / 12
    // gives 51.
    QList<qint64> twelve(12, 50);
    twelve[0] = 62;
    shell.participants()->setRecords(participantsWith(twelve));
    shell.logbooks()->setRecords(logbooksWith({"A", "B", "C", "D", "E", "F", "dinilai"}));
    // Two lists were replaced, so at least two signals are due. The lower bound leaves the
    // controller free to send more.
    QVERIFY(changed.count() >= 2);
    QCOMPARE(controller.average(), 51);
    // Statuses the dashboard does not know, "A" to "F", count as waiting. Six are waiting although
    // five logbooks are shown, so the counts cover the whole list and not the visible rows.
    QCOMPARE(controller.pending(), 6);
    QCOMPARE(controller.graded(), 1);

    // The first eight participants and the first five logbooks, in the order received.
    const QVariantList rows = controller.attendance();
    QCOMPARE(rows.size(), 8);
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i].value<AttendanceRowText>().name, QStringLiteral("Peserta %1").arg(i + 1));
    // The fixture's participants have no photo, and the row reports that as an invalid value.
    QVERIFY(!rows[0].value<AttendanceRowText>().profilePhotoValue().isValid());
    const QVariantList logbooks = controller.latestLogbooks();
    QCOMPARE(logbooks.size(), 5);
    QCOMPARE(logbooks[4].value<LogbookRowText>().title, QStringLiteral("Logbook 5"));

    // A list replaced by one as long brings the new records.
    shell.participants()->setRecords(participantsWith({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 0}));
    // The new sum is 550, and 550 / 12 = 45.83 is cut to 45. The list is again twelve long, so a
    // check of the length alone would miss this change.
    QCOMPARE(controller.average(), 45);
    QCOMPARE(controller.attendance().size(), 8);

    // A silent reload that brings the same lists leaves the figures and their rows as they are.
    changed.clear();
    // Both lists are built anew with equal contents. The unchanged signal count therefore needs a
    // comparison of the records' values, not of their identity.
    shell.participants()->setRecords(participantsWith({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 0}));
    shell.logbooks()->setRecords(logbooksWith({"A", "B", "C", "D", "E", "F", "dinilai"}));
    QCOMPARE(changed.count(), 0);
}

// A name of a megabyte is kept in the record but laid out only as far as a row can show it.
void TestDashboardFigures::longTextsAreCutForTheScreen() {
    QList<WindowsParticipant> participants = participantsWith({50});
    // A plain letter needs no escaping, so the text can be pasted into the JSON below as it is.
    const QString huge(1024 * 1024, QLatin1Char('N'));
    // The parsed document is a temporary that is gone after this statement, while the name is read
    // later. The record must therefore keep the text alive without the document.
    const WindowsParticipant named =
        WindowsParticipant::fromJson(JsonDocument::parse(R"({"name":")" + huge.toStdString() +
                                                         R"(","school":")" + huge.toStdString() + R"("})")
                                         .object()
                                         .value());
    const AttendanceRowText row = AttendanceRowText::of(named);
    QCOMPARE(named.name().size(), huge.size());
    // The limit includes the ellipsis: a cut text has shownLineLimit - 1 letters of the name and
    // then U+2026.
    QCOMPARE(row.name.size(), shownLineLimit);
    QVERIFY(row.name.endsWith(QChar(0x2026)));
    QCOMPARE(row.subtitle.size(), shownLineLimit);
}

// The expected widths follow from a gap of 16 between cards: at 1280, four cards share 1280 - 3 ×
// 16 = 1232, which makes 308 each.
void TestDashboardFigures::cardGrid_data() {
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("cardWidth");
    QTest::newRow("1280") << 1280.0 << 4 << 308.0;
    QTest::newRow("1008") << 1008.0 << 4 << 240.0;
    // One unit below 1008 drops from four columns to two, with no step of three: (1007 - 16) / 2 =
    // 495.5. Card widths are not rounded to whole units.
    QTest::newRow("1007") << 1007.0 << 2 << 495.5;
    QTest::newRow("641") << 641.0 << 2 << 312.5;
    // 640 is the last width with a single column, which has no gap to subtract and fills the whole
    // width.
    QTest::newRow("640") << 640.0 << 1 << 640.0;
    QTest::newRow("300") << 300.0 << 1 << 300.0;
}

void TestDashboardFigures::cardGrid() {
    QFETCH(qreal, width);
    QFETCH(int, columns);
    QFETCH(qreal, cardWidth);
    QCOMPARE(MetricGrid::columns(width), columns);
    QCOMPARE(MetricGrid::cardWidth(width, columns), cardWidth);
}

QTEST_GUILESS_MAIN(TestDashboardFigures)
#include "tst_dashboard_figures.moc"
