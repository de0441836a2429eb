/*
 * Runs the filter models on top of real list models and checks which rows they show, in which
 * order, and what they say about them. JSON text built here passes through the program's readers
 * into a list model, and a filter model over that list applies a search, a chip and an order to
 * its rows. The later tests change the choices, or replace the records in the list beneath, and
 * look at the state that remains and the signals sent. The list model is declared before its
 * filter in each test, so it is destroyed after it.
 */
#include "lists/record_filters.h"
#include "people/card_grid.h"

#include "json/json_document.h"
#include <QSignalSpy>
#include <QTest>

using namespace lumora;

namespace {

template <typename Record>
QList<Record> read(const char* list, QList<Record> (*reader)(const JsonBody&), const QByteArray& entries) {
    // `entries` is the text of comma-separated objects without a trailing comma, because the
    // brackets are added here. For "mentors" the result is {"data":{"mentors":[...]}}.
    const QByteArray json = R"({"data":{")" + QByteArray(list) + R"(":[)" + entries + "]}}";
    return reader(JsonDocument::parse(json.toStdString()));
}

// A null time becomes JSON null, not an empty string. `major` comes last, so giving one means
// spelling out both times, as Dewi's entry does with nullptr for the check-out. The texts are
// inserted unescaped and must not contain quotes or backslashes.
QByteArray person(const char* name, const char* school, const char* in = nullptr, const char* out = nullptr,
                  const char* major = "") {
    const auto clock = [](const char* time) {
        return time ? "\"" + QByteArray(time) + "\"" : QByteArray("null");
    };
    return R"({"name":")" + QByteArray(name) + R"(","school":")" + school + R"(","major":")" + major +
           R"(","attendance_today":{"check_in_time":)" + clock(in) + R"(,"check_out_time":)" + clock(out) +
           "}}";
}

// Six interns: two not arrived, two still in, two gone home.
QList<WindowsParticipant> interns() {
    // The data is built to tell orders apart: Budi's "7:40" lacks the leading zero and would sort
    // after "09:00" as plain text, "akuntansi" is lower case beside "TKJ", and Élisa begins with
    // an accented letter. Three interns share SMK 1 and two share SMK 2, which exposes how ties
    // are handled.
    return read("participants", readWindowsParticipants,
                person("Dewi", "SMK 1", "08:15", nullptr, "TKJ") + "," + person("Ahmad", "SMK 2") + "," +
                    person("Élisa", "SMK 1", "07:05", "16:00") + "," +
                    person("Budi", "SMA 3", "7:40", nullptr, "akuntansi") + "," + person("Citra", "SMK 2") +
                    "," + person("Fajar", "SMK 1", "09:00", "15:00"));
}

QStringList names(const RecordFilterModel& model) {
    QStringList names;
    // Reads through get() in the filter model's own row numbers, so the names come in shown order;
    // no rows give an empty list.
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.get(row).value<ParticipantView>().name());
    return names;
}

} // namespace

class RecordFiltersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void participants_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("result");
        using F = ParticipantFilterModel;
        // Counts for everyone, not arrived, still in and gone home, in that order. The last three
        // add up to the first, since each intern is in one of those states.
        const QList<int> all{6, 2, 2, 2};
        QTest::newRow("everyone in the service's order")
            << "" << int(F::All) << int(F::ServiceOrder)
            << QStringList{"Dewi", "Ahmad", "Élisa", "Budi", "Citra", "Fajar"} << all << "6 peserta";
        // The counts stay at 6, 2, 2, 2 although a chip is chosen: a chip narrows the rows, not
        // the numbers on the chips. The result text switches to the "2 dari 6" form.
        QTest::newRow("not arrived") << "" << int(F::NotArrived) << int(F::ServiceOrder)
                                     << QStringList{"Ahmad", "Citra"} << all << "2 dari 6 peserta";
        QTest::newRow("still in") << "" << int(F::NotLeft) << int(F::ServiceOrder)
                                  << QStringList{"Dewi", "Budi"} << all << "2 dari 6 peserta";
        QTest::newRow("gone home") << "" << int(F::Left) << int(F::ServiceOrder)
                                   << QStringList{"Élisa", "Fajar"} << all << "2 dari 6 peserta";
        // A lower-case search finds "SMK 1". The counts do follow the search: of the three
        // matches, nobody is missing, Dewi is still in, and Élisa and Fajar have left, giving 3,
        // 0, 1, 2.
        QTest::newRow("search counts the chips")
            << "smk 1" << int(F::All) << int(F::ServiceOrder) << QStringList{"Dewi", "Élisa", "Fajar"}
            << QList<int>{3, 0, 1, 2} << "3 dari 6 peserta";
        // By raw character code É lies beyond Z and Élisa would come last; she is expected between
        // Dewi and Fajar.
        QTest::newRow("by name, accents folded")
            << "" << int(F::All) << int(F::ByName)
            << QStringList{"Ahmad", "Budi", "Citra", "Dewi", "Élisa", "Fajar"} << all << "6 peserta";
        // Times sort as times: 07:05, 7:40, 08:15, 09:00. Ahmad and Citra have no check-in and
        // follow in the service's order.
        QTest::newRow("by check-in, none last")
            << "" << int(F::All) << int(F::ByCheckIn)
            << QStringList{"Élisa", "Budi", "Dewi", "Fajar", "Ahmad", "Citra"} << all << "6 peserta";
        QTest::newRow("by name, the other way")
            << "" << int(F::All) << int(F::ByNameDescending)
            << QStringList{"Fajar", "Élisa", "Dewi", "Citra", "Budi", "Ahmad"} << all << "6 peserta";
        // Equal schools keep the service's order, in both directions.
        QTest::newRow("by school") << "" << int(F::All) << int(F::BySchool)
                                   << QStringList{"Budi", "Dewi", "Élisa", "Fajar", "Ahmad", "Citra"} << all
                                   << "6 peserta";
        // Reversing the finished ascending list would put Citra before Ahmad. The direction has to
        // be applied to the comparison of schools, leaving ties alone.
        QTest::newRow("by school, the other way")
            << "" << int(F::All) << int(F::BySchoolDescending)
            << QStringList{"Ahmad", "Citra", "Dewi", "Élisa", "Fajar", "Budi"} << all << "6 peserta";
        // Only Dewi and Budi have a study programme: the others, without one, go last either way.
        QTest::newRow("by major, empty last")
            << "" << int(F::All) << int(F::ByMajor)
            << QStringList{"Budi", "Dewi", "Ahmad", "Élisa", "Citra", "Fajar"} << all << "6 peserta";
        QTest::newRow("by major the other way, empty still last")
            << "" << int(F::All) << int(F::ByMajorDescending)
            << QStringList{"Dewi", "Budi", "Ahmad", "Élisa", "Citra", "Fajar"} << all << "6 peserta";
        // Latest first gives 09:00, 08:15, 7:40, 07:05. The two without a time stay at the end, so
        // they cannot simply be treated as the smallest value.
        QTest::newRow("by check-in, latest first, none still last")
            << "" << int(F::All) << int(F::ByCheckInDescending)
            << QStringList{"Fajar", "Dewi", "Budi", "Élisa", "Ahmad", "Citra"} << all << "6 peserta";
        // Only Fajar (15:00) and Élisa (16:00) have left; the other four have nothing to compare
        // and keep the service's order.
        QTest::newRow("by check-out, none last")
            << "" << int(F::All) << int(F::ByCheckOut)
            << QStringList{"Fajar", "Élisa", "Dewi", "Ahmad", "Budi", "Citra"} << all << "6 peserta";
        QTest::newRow("by presence, in the day's course")
            << "" << int(F::All) << int(F::ByPresence)
            << QStringList{"Ahmad", "Citra", "Dewi", "Budi", "Élisa", "Fajar"} << all << "6 peserta";
        // The groups are reversed, but inside each group the service's order holds: Élisa still
        // precedes Fajar.
        QTest::newRow("by presence, gone home first")
            << "" << int(F::All) << int(F::ByPresenceDescending)
            << QStringList{"Élisa", "Fajar", "Dewi", "Budi", "Ahmad", "Citra"} << all << "6 peserta";
        // "smk" matches five, everyone but Budi from SMA 3. Two of them have not arrived, one is
        // still in and two have left. The chip keeps those last two, and the order puts 07:05
        // before 09:00.
        QTest::newRow("search, chip and order together")
            << "smk" << int(F::Left) << int(F::ByCheckIn) << QStringList{"Élisa", "Fajar"}
            << QList<int>{5, 2, 1, 2} << "2 dari 6 peserta";
        // With no match each count drops to zero, while the total in the text remains the size of
        // the whole list.
        QTest::newRow("nothing matches") << "zzz" << int(F::All) << int(F::ServiceOrder) << QStringList{}
                                         << QList<int>{0, 0, 0, 0} << "0 dari 6 peserta";
    }
    void participants() {
        QFETCH(QString, search);
        QFETCH(int, filter);
        QFETCH(int, order);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, counts);
        QFETCH(QString, result);
        ParticipantListModel list;
        list.setRecords(interns());
        ParticipantFilterModel model(&list);
        model.setSearchText(search);
        model.setFilter(filter);
        model.setOrder(order);
        QCOMPARE(names(model), shown);
        QCOMPARE(model.filterCounts(), counts);
        QCOMPARE(model.resultText(), result);
        // The typed record of a shown row is the list's own.
        if (!shown.isEmpty())
            QCOMPARE(model.get(0).value<ParticipantView>().name(), shown.first());

        // Clearing must undo both the search and the chip, since either one left behind would show
        // fewer than six rows in most of the data rows.
        model.clear();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.order(), order); // the order is no filter: it stays
        // Holds even for rows that chose another order: sorting hides nothing and so does not
        // count as narrowing.
        QVERIFY(!model.narrowed());
    }

    // Chips beyond the list's own and orders it does not have are refused.
    void outOfRangeChoices() {
        MentorListModel list;
        MentorFilterModel model(&list);
        // Mentors have no chips, so the first index past "everything" is already out of range.
        model.setFilter(1);
        // The size itself is one past the last valid order, the nearest wrong value; -1 tests the
        // other end.
        model.setOrder(int(model.orderNames().size()));
        model.setOrder(-1);
        QCOMPARE(model.filter(), 0);
        QCOMPARE(model.order(), 0);
        QVERIFY(model.filterNames().isEmpty());
        model.sortByColumn(-1);
        model.sortByColumn(99);
        QCOMPARE(model.order(), 0);
    }

    // A header's click sorts by its column, the next click the other way, and another column starts
    // one way again; the drop-down's order and the header's mark are one state.
    void headerClicks() {
        using F = ParticipantFilterModel;
        ParticipantListModel list;
        list.setRecords(interns());
        F model(&list);
        // Counts one signal per change of order; the total is compared after the fifth click.
        QSignalSpy laidOut(&model, &RecordFilterModel::laidOut);
        // -1 stands for no marked column, which is the state under the service's own order.
        QCOMPARE(model.sortColumn(), -1);
        model.sortByColumn(F::CheckInColumn);
        QCOMPARE(model.order(), int(F::ByCheckIn));
        QCOMPARE(model.orderNames()[model.order()], QStringLiteral("Jam datang"));
        QCOMPARE(names(model).first(), QStringLiteral("Élisa"));
        QVERIFY(!model.sortDescending());
        model.sortByColumn(F::CheckInColumn);
        QCOMPARE(model.order(), int(F::ByCheckInDescending));
        QCOMPARE(model.sortColumn(), int(F::CheckInColumn));
        QVERIFY(model.sortDescending());
        QCOMPARE(names(model).first(), QStringLiteral("Fajar"));
        // A third click returns to ascending and not to the service's order, so clicking one
        // column just alternates between two directions.
        model.sortByColumn(F::CheckInColumn);
        QCOMPARE(model.order(), int(F::ByCheckIn));
        // Leaves the check-in column descending on purpose, so the click on the name column shows
        // that a new column does not inherit the direction.
        model.sortByColumn(F::CheckInColumn);
        model.sortByColumn(F::NameColumn);
        QCOMPARE(model.order(), int(F::ByName));
        QCOMPARE(laidOut.count(), 5);
        // The drop-down's choice is what the header marks.
        model.setOrder(F::BySchoolDescending);
        QCOMPARE(model.sortColumn(), int(F::SchoolColumn));
        QVERIFY(model.sortDescending());
        model.setOrder(F::ServiceOrder);
        QCOMPARE(model.sortColumn(), -1);
        // Every order but the service's stands for one column one way, each once.
        QSet<QPair<int, bool>> seen;
        // Starts at 1 because order 0 is the service's, which has no column.
        for (int order = 1; order < model.orderNames().size(); ++order) {
            model.setOrder(order);
            QVERIFY(model.sortColumn() >= 0);
            // Equal pairs collapse in the set, so its size matches the number of orders only if no
            // two of them share both column and direction.
            seen.insert({model.sortColumn(), model.sortDescending()});
        }
        QCOMPARE(seen.size(), int(model.orderNames().size()) - 1);
    }

    // Mentors sort by the table's columns too; a mentor without position sorts as the word the
    // card shows, "Mentor".
    void mentorOrders_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("shown");
        using F = MentorFilterModel;
        QTest::newRow("service") << int(F::ServiceOrder) << QStringList{"Rina", "agus", "Wati", "Bayu"};
        QTest::newRow("name") << int(F::ByName) << QStringList{"agus", "Bayu", "Rina", "Wati"};
        // Desain comes before Jaringan; Rina and agus tie on Jaringan and keep the service's
        // order; Bayu has no division and goes last.
        QTest::newRow("division, none last")
            << int(F::ByDivision) << QStringList{"Wati", "Rina", "agus", "Bayu"};
        // Kepala, Mentor, Mentor, Staf: agus and Bayu sort in the middle under the substitute word
        // instead of going last like other empty values.
        QTest::newRow("position, as shown")
            << int(F::ByPosition) << QStringList{"Rina", "agus", "Bayu", "Wati"};
        QTest::newRow("position, the other way")
            << int(F::ByPositionDescending) << QStringList{"Wati", "agus", "Bayu", "Rina"};
        QTest::newRow("e-mail, the other way")
            << int(F::ByEmailDescending) << QStringList{"Wati", "Rina", "Bayu", "agus"};
    }
    void mentorOrders() {
        QFETCH(int, order);
        QFETCH(QStringList, shown);
        MentorListModel list;
        // agus lacks posisi_jabatan altogether and Bayu has it empty, so both forms of "no
        // position" are covered. The lower-case "agus" checks that sorting by name ignores case.
        list.setRecords(
            read("mentors", readWindowsMentors,
                 R"({"name":"Rina","bidang":"Jaringan","posisi_jabatan":"Kepala","email":"rina@x.test"},)"
                 R"({"name":"agus","bidang":"Jaringan","email":"agus@x.test"},)"
                 R"({"name":"Wati","bidang":"Desain","posisi_jabatan":"Staf","email":"wati@x.test"},)"
                 R"({"name":"Bayu","posisi_jabatan":"","email":"bayu@x.test"})"));
        MentorFilterModel model(&list);
        model.setOrder(order);
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names.append(model.get(row).value<MentorView>().name());
        QCOMPARE(names, shown);
    }

    // The cards-or-table choice is the page's, kept like the search: clearing the search and a reload
    // leave it.
    void tableChoiceStays() {
        ParticipantListModel list;
        list.setRecords(interns());
        ParticipantFilterModel model(&list);
        QVERIFY(!model.asTable());
        QSignalSpy changed(&model, &RecordFilterModel::asTableChanged);
        model.setAsTable(true);
        // Setting the same value again must not emit a second signal, which the count of 1
        // confirms.
        model.setAsTable(true);
        QCOMPARE(changed.count(), 1);
        model.clear();
        // Reloads with five of the six interns, a real change of the list, and the choice must
        // survive it.
        list.setRecords(interns().mid(1));
        QVERIFY(model.asTable());
    }

    void logbooks() {
        LogbookListModel list;
        list.setRecords(read(
            "logbooks", readWindowsLogbooks,
            R"({"id":3,"title":"Instalasi jaringan","participant":"Dewi","date":"2026-12-15","status":"pending"},)"
            R"({"id":2,"title":"Desain basis data","participant":"Budi","date":"2026-12-14","status":"Dinilai"},)"
            R"({"id":1,"title":"Pengenalan","participant":"Dewi","date":"2026-12-13","status":"revisi"})"));
        LogbookFilterModel model(&list);
        QCOMPARE(model.filter(), int(LogbookFilterModel::All));
        // The order is pending, graded, all. The logbook marked "revisi" counts as pending
        // together with the one marked "pending", hence 2, 1, 3.
        QCOMPARE(model.filterCounts(), (QList<int>{2, 1, 3}));
        model.setFilter(LogbookFilterModel::Pending);
        QCOMPARE(model.rowCount(), 2);
        // The shown rows are ids 3 and 1, so row 1 of the filter is the third record of the list;
        // logbookAt takes shown rows.
        QCOMPARE(model.logbookAt(1).id(), 1);
        model.setOrder(LogbookFilterModel::OldestFirst);
        QCOMPARE(model.logbookAt(0).id(), 1);
        // The search also covers the date as text. It works on top of the pending chip and the
        // chosen order, leaving id 3 alone.
        model.setSearchText(QStringLiteral("2026-12-15"));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.logbookAt(0).id(), 3);
        QCOMPARE(model.resultText(), QStringLiteral("1 dari 3 logbook"));
    }

    // A reload changes the shown rows in place: a changed record is a changed row, new records are
    // rows added at the end, and nothing is reset, so a view keeps its place. The search stays.
    void reloadChangesRowsInPlace() {
        ParticipantListModel list;
        list.setRecords(interns());
        ParticipantFilterModel model(&list);
        model.setSearchText(QStringLiteral("smk"));
        CardRowModel grid;
        grid.setColumns(2);
        grid.setSource(&model);
        // "smk" leaves five interns, which two columns spread over three grid rows of 2, 2 and 1.
        QCOMPARE(grid.rowCount(), 3);

        // The spies start after the setup, so the searches and resets that went into it are not
        // counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy gridResets(&grid, &QAbstractItemModel::modelReset);
        QSignalSpy gridInserts(&grid, &QAbstractItemModel::rowsInserted);

        // The same list again: nothing to tell.
        list.setRecords(interns());
        QCOMPARE(changes.count(), 0);

        // Ahmad checks in: his row changes, nothing else.
        QList<WindowsParticipant> next = interns();
        next[1] = read("participants", readWindowsParticipants, person("Ahmad", "SMK 2", "10:00")).first();
        list.setRecords(next);
        QCOMPARE(changes.count(), 1);
        // Ahmad is row 1 in the shown rows as well as in the list, because Budi, the one hidden
        // intern, comes after him.
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.first().at(1).toModelIndex().row(), 1);

        // Two more interns from SMK schools: added at the end of the shown rows.
        next += read("participants", readWindowsParticipants,
                     person("Gita", "SMK 3") + "," + person("Hana", "SMK 4"));
        list.setRecords(next);
        // Two records arrive as one insertion, so the view is told once. Seven shown rows now need
        // four grid rows, the last one holding a single card.
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.searchText(), QStringLiteral("smk"));
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(gridInserts.count(), 1);

        // Fewer again: rows dropped at the end, and the grid follows.
        list.setRecords(interns());
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(grid.rowCount(), 3);
        // The five remaining interns fill two rows of two, and the third row must give up its
        // second card: it holds Fajar alone.
        QCOMPARE(grid.data(grid.index(2), CardRowModel::RecordsRole).toList().size(), 1);
        // Counted over the whole sequence of equal, changed, longer and shorter lists: one reset
        // anywhere would make a view lose its scroll position.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(gridResets.count(), 0);
    }
};

QTEST_GUILESS_MAIN(RecordFiltersTest)
#include "tst_record_filters.moc"
