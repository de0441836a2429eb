// Each record's fields are said once (its fields()); these tests hold the rest to that declaration.
// Every declared field of every record, changed alone in the service's JSON and read by the real
// reader, makes the record unequal and the list's row announce a change (so a field left out of
// equality never reaches a silent reload), and the QML views show exactly the declared fields.
#include "lists/list_models.h"
#include "lists/record_views.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <nlohmann/json.hpp>
#include <ranges>
#include <string>
#include <type_traits>

using namespace lumora;
using json = nlohmann::ordered_json;

namespace {

// A record's JSON object with every field set, and one whose every field holds another value.
struct Sample {
    json base;
    json other;
};

// Logbook and evidence samples share these objects, and logbookSample copies them during static
// initialisation, so they must stay defined above it. Each value differs from its counterpart in
// evidenceOther; a value equal in both would make swapping that field no change at all.
const json evidenceBase = {{"url", "https://cdn.contoh.id/bukti/1.pdf"},
                           {"name", "laporan.pdf"},
                           {"mime_type", "application/pdf"},
                           {"file_size", 2048}};
const json evidenceOther = {{"url", "https://cdn.contoh.id/bukti/2.png"},
                            {"name", "foto.png"},
                            {"mime_type", "image/png"},
                            {"file_size", 4096}};
// The mentor sample nests this object, and the certification rows vary it one key at a time, so
// both keys need another value in certificationOther.
const json certificationBase = {{"name", "Jaringan Dasar"}, {"issuer", "BNSP"}};
const json certificationOther = {{"name", "Keamanan Siber"}, {"issuer", "Kominfo"}};

// attendance_today is a nested object whose three members all differ between the two halves. A
// declared path such as "attendance_today.check_in_time" can therefore move 07:30 to 07:45 while
// the date and the check-out time stay as they were.
const Sample participantSample = {
    {{"name", "Dewi Lestari"},
     {"profile_photo", "https://cdn.contoh.id/foto/1.jpg"},
     {"phone", "0812-1111"},
     {"school", "SMK Negeri 1"},
     {"major", "Rekayasa Perangkat Lunak"},
     {"attendance_percent", 80},
     {"grade", "A"},
     {"attendance_today", {{"date", "2024-05-02"}, {"check_in_time", "07:30"}, {"check_out_time", "16:00"}}}},
    {{"name", "Ahmad Fauzi"},
     {"profile_photo", "https://cdn.contoh.id/foto/2.jpg"},
     {"phone", "0813-2222"},
     {"school", "SMA Negeri 3"},
     {"major", "Teknik Komputer dan Jaringan"},
     {"attendance_percent", 95},
     {"grade", "B"},
     {"attendance_today",
      {{"date", "2024-05-03"}, {"check_in_time", "07:45"}, {"check_out_time", "16:30"}}}}};

// The evidence list holds exactly one file in each half. The evidenceFile rows rely on that: they
// replace the whole list with one changed file and then pick the front one. json::array spells the
// list out, so it does not depend on how a braced list is interpreted.
const Sample logbookSample = {{{"id", 1},
                               {"participant", "Dewi Lestari"},
                               {"title", "Laporan harian 1"},
                               {"summary", "Mengerjakan modul presensi."},
                               {"evidence_files", json::array({evidenceBase})},
                               {"review_status", "PENDING_REVIEW"},
                               {"date", "2024-05-02"},
                               {"grade", "A"},
                               {"field_rating", 3},
                               {"note", "Bagus."},
                               {"participant_comment", "Terima kasih."},
                               {"participant_commented_at", "2024-05-03 10:00"}},
                              {{"id", 2},
                               {"participant", "Ahmad Fauzi"},
                               {"title", "Laporan harian 2"},
                               {"summary", "Menulis pengujian unit."},
                               {"evidence_files", json::array({evidenceOther})},
                               {"review_status", "dinilai"},
                               {"date", "2024-05-03"},
                               {"grade", "B"},
                               {"field_rating", 5},
                               {"note", "Perbaiki formatnya."},
                               {"participant_comment", "Baik, Pak."},
                               {"participant_commented_at", "2024-05-04 09:00"}}};

// Both counts and both times differ between the halves, as does the date, so each of the five keys
// can be swapped alone.
const Sample trendSample = {{{"date", "2024-05-01"},
                             {"avg_check_in_time", "07:30"},
                             {"avg_check_out_time", "16:00"},
                             {"check_in_count", 10},
                             {"check_out_count", 9}},
                            {{"date", "2024-05-02"},
                             {"avg_check_in_time", "07:50"},
                             {"avg_check_out_time", "16:20"},
                             {"check_in_count", 12},
                             {"check_out_count", 7}}};

// As with the logbook's files, one certification per half lets the certification rows find the
// record under test at the front of the list.
const Sample mentorSample = {{{"name", "Hendra Wijaya"},
                              {"email", "hendra@contoh.id"},
                              {"phone", "0811-3333"},
                              {"profile_photo", "https://cdn.contoh.id/mentor/1.jpg"},
                              {"nip", "198701012010011001"},
                              {"bidang", "Teknologi Informasi"},
                              {"posisi_jabatan", "Pranata Komputer"},
                              {"certifications", json::array({certificationBase})}},
                             {{"name", "Sri Rahayu"},
                              {"email", "sri@contoh.id"},
                              {"phone", "0811-4444"},
                              {"profile_photo", "https://cdn.contoh.id/mentor/2.jpg"},
                              {"nip", "199002022015022002"},
                              {"bidang", "Jaringan"},
                              {"posisi_jabatan", "Analis Sistem"},
                              {"certifications", json::array({certificationOther})}}};

// The value at a '.'-joined key path, or null when the path is not there.
const json* at(const json& object, std::string_view path) {
    // The walk moves a pointer into the caller's object instead of copying, so the result is valid
    // only as long as that object lives and is not restructured.
    const json* value = &object;
    // "attendance_today.date" takes two steps, first into the attendance_today object and then to
    // its date; a plain key such as "name" takes one.
    for (const auto piece : std::views::split(path, '.')) {
        const std::string key(piece.begin(), piece.end());
        // This test has to precede the lookup below: on a const json, operator[] with a missing
        // key is undefined behaviour, not an error that could be caught.
        if (!value->is_object() || !value->contains(key))
            return nullptr;
        value = &(*value)[key];
    }
    return value;
}

// `object` with the value at `path` taken from `from`.
json changedAt(json object, std::string_view path, const json& from) {
    // `object` was taken by value, so the edit lands in this copy and the shared sample stays
    // intact for the next data row.
    json* value = &object;
    // On a non-const json, operator[] inserts a null member for a missing key instead of failing,
    // and the assignment below dereferences at() without a check. Callers must therefore have
    // established that the path exists in both objects, as eachFieldChangesTheRow does before
    // calling.
    for (const auto piece : std::views::split(path, '.'))
        value = &(*value)[std::string(piece.begin(), piece.end())];
    *value = *at(from, path);
    return object;
}

// {"data": {list: [entries...]}}.
JsonBody listBody(const char* list, const json& entries) {
    // Dumping to text and parsing again sends the samples through the program's own JsonDocument,
    // so the readers get the type they take in use. With "mentors" and two entries the text is
    // {"data":{"mentors":[{...},{...}]}}.
    return JsonDocument::parse(json{{"data", {{list, entries}}}}.dump());
}

// The declared fields other than `name` in which two records differ: none when a change of the JSON
// reached that field alone, so that equality is shown to need it.
template <typename Record>
QByteArray otherChangedFields(const Record& a, const Record& b, std::string_view name) {
    // Collects the names with a blank before each, ready to be appended to a failure message; an
    // empty result means that no other field moved.
    QByteArray changed;
    // The comparison is a negated ==, so a field's type needs no != of its own. The name is copied
    // with its length because a string_view need not end in a null character.
    const auto note = [&](const auto& field) {
        if (field.name != name && !(field.of(a) == field.of(b)))
            changed += ' ' + QByteArray(field.name.data(), qsizetype(field.name.size()));
    };
    // fields() yields a tuple; the comma fold calls `note` for each element in declared order,
    // whatever the types of the fields.
    std::apply([&](const auto&... field) { (note(field), ...); }, Record::fields());
    return changed;
}

// Whether `view`'s property `name` differs from `otherView`'s: the view shows the field it names.
template <typename View>
bool viewShowsChange(const View& view, const View& otherView, std::string_view name) {
    // indexOfProperty needs a null-terminated string, hence the copy. It gives -1 for an unknown
    // name, and that counts as "shows no change", so a field without a property fails the same
    // check as one that reads the wrong value.
    const int index = View::staticMetaObject.indexOfProperty(std::string(name).c_str());
    if (index < 0)
        return false;
    const QMetaProperty property = View::staticMetaObject.property(index);
    // The views are gadgets, not QObjects, so the property is read through a pointer to the value
    // and the two results are compared as QVariants.
    return property.readOnGadget(&view) != property.readOnGadget(&otherView);
}

// The list [changed, base] read after [base, base]: the first record is unequal, the second (whose
// texts may now sit elsewhere in the list's buffer) equal, and the list model announces a change of
// row 0 alone. `pick` gives the record under test inside a row's record (itself, or a nested one);
// its QML view, unless it has none, shows the change under the field's name.
template <typename Model, typename View, typename Row, typename Pick>
void checkRowChange(const char* list, QList<Row> (*read)(const JsonBody&), const json& base,
                    const json& changed, Pick pick, std::string_view field) {
    // Both lists go through the same reader and differ in their first entry alone. The second
    // entry is the control that must come out equal.
    const QList<Row> before = read(listBody(list, json::array({base, base})));
    const QList<Row> after = read(listBody(list, json::array({changed, base})));
    // The sizes are checked before anything is indexed. A failing check returns from this helper
    // only, not from the test function, which is why callers do nothing after calling it.
    QCOMPARE(before.size(), 2);
    QCOMPARE(after.size(), 2);
    // This guards the next check: if one JSON key fed two fields, the records could be unequal
    // because of the other field, and a field missing from equality would go unnoticed.
    const QByteArray others = otherChangedFields(pick(after[0]), pick(before[0]), field);
    QVERIFY2(others.isEmpty(), ("the change reached other fields:" + others).constData());
    QVERIFY2(!(pick(after[0]) == pick(before[0])), "the changed field leaves the records equal");
    // For a nested record this is a separate demand: a changed evidence file must also make the
    // logbook holding it unequal, or the row would not be refreshed.
    QVERIFY(!(after[0] == before[0]));
    QVERIFY(after[1] == before[1]);
    // With View given as void the branch is discarded at compile time; constructing a void view
    // would not compile.
    if constexpr (!std::is_void_v<View>)
        QVERIFY2(viewShowsChange(View(pick(after[0])), View(pick(before[0])), field),
                 "the view shows no change under the field's name");

    Model model;
    model.setRecords(before);
    // The spy is attached after the first load, so it counts just what the second setRecords
    // announces.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setRecords(after);
    // One signal whose top-left and bottom-right are both row 0. Announcing the whole list would
    // give row 1 as the last row and fail below.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes[0][0].toModelIndex().row(), 0);
    QCOMPARE(changes[0][1].toModelIndex().row(), 0);
}

template <typename Record> QStringList declaredNames() {
    QStringList names;
    // Names come out in declared order; viewsShowTheDeclaredFields_data sorts them before
    // comparing.
    std::apply([&](const auto&... field) { (names.append(QString::fromUtf8(field.name)), ...); },
               Record::fields());
    return names;
}

template <typename View> QStringList propertyNames() {
    QStringList names;
    const QMetaObject& meta = View::staticMetaObject;
    // Starting at propertyOffset leaves out properties inherited from a base gadget, so a view's
    // own declarations are what gets compared.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.append(QString::fromLatin1(meta.property(i).name()));
    return names;
}

template <typename Record> void addRows(const char* kind) {
    // One data row per declared field, labelled like "participant.name". The values are streamed
    // as kind, field name and JSON path, which must match the order of the addColumn calls in
    // eachFieldChangesTheRow_data.
    std::apply(
        [&](const auto&... field) {
            (QTest::addRow("%s.%s", kind, std::string(field.name).c_str())
                 << QByteArray(kind) << QByteArray(field.name.data(), qsizetype(field.name.size()))
                 << QByteArray(field.json.data(), qsizetype(field.json.size())),
             ...);
        },
        Record::fields());
}

} // namespace

// The data rows are generated from fields(), so a newly declared field gets its own row without an
// edit here. That row fails until the samples, or the summary variations, give the field two
// different values. Qt Test pairs each test with its data through the _data suffix.
class RecordFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void eachFieldChangesTheRow_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("path");
        // The strings passed here are the keys that eachFieldChangesTheRow branches on, so a
        // renamed or added kind has to be changed in both places.
        addRows<WindowsParticipant>("participant");
        addRows<WindowsLogbook>("logbook");
        addRows<WindowsEvidenceFile>("evidenceFile");
        addRows<WindowsAttendanceTrend>("trend");
        addRows<InternshipMentor>("mentor");
        addRows<MentorCertification>("certification");
        addRows<SummaryEntry>("summaryEntry");
    }

    void eachFieldChangesTheRow() {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, path);
        // These views point into the fetched byte arrays, which live until the function returns;
        // they are built with explicit sizes.
        const std::string_view name(field.constData(), std::size_t(field.size()));
        const std::string_view key(path.constData(), std::size_t(path.size()));
        // The pick for records that are rows themselves. The spelled-out return type hands back a
        // reference, where a plain lambda would return a copy.
        const auto same = [](const auto& record) -> const auto& {
            return record;
        };

        // Summary entries have no fixed key paths to swap, since the member's name is itself a
        // field. They are varied by hand, and the path column is not used in this branch.
        if (kind == "summaryEntry") {
            // An entry is one member of the summary object: its name, or its value's kind or text alone.
            const std::map<std::string_view, json> variations = {
                {"key", {{"jumlah", 12}}}, {"kind", {{"total", "12"}}}, {"text", {{"total", 13}}}};
            // Starting from total: 12, "key" renames the member to jumlah, "kind" turns the number
            // 12 into the string "12" with the same text, and "text" makes it 13. The lookup is
            // checked before the iterator is dereferenced further down.
            const auto variation = variations.find(name);
            QVERIFY2(variation != variations.end(), "a summary field without a variation here");
            // Adds a constant second entry behind the varied one. ordered_json keeps insertion
            // order in the dumped text, so the varied entry comes first and "lain" second, as the
            // indexes below expect.
            const auto read = [](const json& first) {
                json data = first;
                data["lain"] = 5;
                return readSummaryEntries(JsonDocument::parse(json{{"data", data}}.dump()));
            };
            const QList<SummaryEntry> before = read({{"total", 12}});
            const QList<SummaryEntry> after = read(variation->second);
            const QByteArray others = otherChangedFields(after[0], before[0], name);
            QVERIFY2(others.isEmpty(), ("the change reached other fields:" + others).constData());
            QVERIFY2(!(after[0] == before[0]), "the changed field leaves the entries equal");
            // The untouched "lain" entry must still be equal although it was read from a different
            // document.
            QVERIFY(after[1] == before[1]);
            SummaryListModel model;
            model.setRecords(before);
            QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
            model.setRecords(after);
            QCOMPARE(changes.count(), 1);
            QCOMPARE(changes[0][0].toModelIndex().row(), 0);
            // Leaves before the sample lookup below, because the map has no summary entry and at()
            // throws for a missing key.
            return;
        }

        const std::map<QByteArray, const Sample*> samples = {{"participant", &participantSample},
                                                             {"logbook", &logbookSample},
                                                             {"trend", &trendSample},
                                                             {"mentor", &mentorSample}};
        // Built from the same constants that are nested in logbookSample and mentorSample, so a
        // changed file or certification differs from the nested one in a single key.
        const Sample evidence{evidenceBase, evidenceOther};
        const Sample certification{certificationBase, certificationOther};
        const Sample& sample = kind == "evidenceFile"    ? evidence
                               : kind == "certification" ? certification
                                                         : *samples.at(kind);
        // Both pointers must be known to be non-null here: the next check dereferences them and
        // changedAt assumes the path exists.
        QVERIFY2(at(sample.base, key) && at(sample.other, key), "the samples set every declared field");
        // Two equal values would leave `changed` identical to the base, and the later failure
        // would wrongly blame the record's equality.
        QVERIFY2(*at(sample.base, key) != *at(sample.other, key), "the samples differ in every field");
        const json changed = changedAt(sample.base, key, sample.other);

        if (kind == "participant") {
            checkRowChange<ParticipantListModel, ParticipantView>("participants", readWindowsParticipants,
                                                                  sample.base, changed, same, name);
        } else if (kind == "logbook") {
            checkRowChange<LogbookListModel, LogbookView>("logbooks", readWindowsLogbooks, sample.base,
                                                          changed, same, name);
        } else if (kind == "trend") {
            // The void view skips the property check; trend records are tested through equality
            // and the model's signal alone.
            checkRowChange<TrendListModel, void>("attendance_trend", readWindowsAttendanceTrend, sample.base,
                                                 changed, same, name);
        } else if (kind == "mentor") {
            checkRowChange<MentorListModel, MentorView>("mentors", readWindowsMentors, sample.base, changed,
                                                        same, name);
        } else if (kind == "evidenceFile") {
            // A file is part of its logbook: the logbook's row changes.
            json logbook = logbookSample.base;
            // Everything else in the logbook stays at its base value, so the row can differ
            // through this one file alone.
            logbook["evidence_files"] = json::array({changed});
            checkRowChange<LogbookListModel, EvidenceFileView>(
                "logbooks", readWindowsLogbooks, logbookSample.base, logbook,
                [](const WindowsLogbook& row) -> const WindowsEvidenceFile& {
                    // front() needs a non-empty list; both logbooks being compared carry one file.
                    return row.evidenceFiles().front();
                },
                name);
        } else if (kind == "certification") {
            json mentor = mentorSample.base;
            // The same construction as for evidence files: the mentor's row has to change because
            // of a certification inside it.
            mentor["certifications"] = json::array({changed});
            checkRowChange<MentorListModel, CertificationView>(
                "mentors", readWindowsMentors, mentorSample.base, mentor,
                [](const InternshipMentor& row) -> const MentorCertification& {
                    return row.certifications().front();
                },
                name);
        } else {
            QFAIL("a record kind without a sample here");
        }
    }

    // Each QML view gives exactly its record's declared fields, besides the few it derives from
    // them; a field declared without a property, or a property without a field, fails here.
    void viewsShowTheDeclaredFields_data() {
        QTest::addColumn<QString>("properties");
        QTest::addColumn<QString>("expected");
        // Takes the lists by value so that it can sort them. Sorting both sides makes the order of
        // declaration irrelevant, and joining them into one string puts the complete lists in a
        // failure message.
        const auto row = [](const char* name, QStringList properties, QStringList fields,
                            QStringList derived) {
            properties.sort();
            fields += derived;
            fields.sort();
            QTest::newRow(name) << properties.join(u' ') << fields.join(u' ');
        };
        row("participant", propertyNames<ParticipantView>(), declaredNames<WindowsParticipant>(), {});
        // isGraded and byline have no declared field behind them and are added to the expected
        // names; without them the comparison would report two surplus properties.
        row("logbook", propertyNames<LogbookView>(), declaredNames<WindowsLogbook>(), {"isGraded", "byline"});
        row("evidenceFile", propertyNames<EvidenceFileView>(), declaredNames<WindowsEvidenceFile>(), {});
        row("mentor", propertyNames<MentorView>(), declaredNames<InternshipMentor>(), {});
        row("certification", propertyNames<CertificationView>(), declaredNames<MentorCertification>(), {});
    }

    void viewsShowTheDeclaredFields() {
        QFETCH(QString, properties);
        QFETCH(QString, expected);
        QCOMPARE(properties, expected);
    }
};

QTEST_GUILESS_MAIN(RecordFieldsTest)
#include "tst_record_fields.moc"
