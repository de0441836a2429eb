// The texts of the participant and mentor cards and dialogs, read from the list models' snapshots of
// records read from the service's JSON, so placeholders are checked against absent and empty values
// as the readers really give them.
#include "record_texts.h"
#include "shell_models.h"

#include "json/json_document.h"
#include <QtTest>

using namespace lumora;

namespace {

// The first record of a list answer {"data": {key: [entry]}}, as its model gives it.
template <typename Model, typename Read>
QVariantMap snapshot(const char* key, const QByteArray& entry, Read read) {
    // The model is local, but get() hands back a map by value, so the snapshot remains usable
    // after the model is gone. The reader passed in must produce the records that this model's
    // setRecords() takes.
    Model model;
    // For the key "mentors" and the entry {"name":"Dewi"} this gives
    // {"data":{"mentors":[{"name":"Dewi"}]}}, a list of one, which is why row 0 is read below.
    const QByteArray body = R"({"data":{")" + QByteArray(key) + R"(":[)" + entry + "]}}";
    model.setRecords(read(JsonDocument::parse(body.toStdString())));
    return model.get(0);
}

// "label=value" of each row, in order.
QStringList rows(const QVariant& list) {
    QStringList out;
    // A missing or non-list value turns into an empty list here, so an absent section shows up as
    // missing rows in the comparison and not as a crash.
    for (const QVariant& entry : list.toList()) {
        const QVariantMap row = entry.toMap();
        out << row.value("label").toString() + u'=' + row.value("value").toString();
    }
    return out;
}

} // namespace

class TestRecordTexts : public QObject {
    Q_OBJECT
private slots:
    void participant_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("card"); // name, school, major, check-in, check-out
        // Holds the rows of both dialog sections in one list: the first five belong to the
        // profile, the last three to the attendance.
        QTest::addColumn<QStringList>("details");
        QTest::newRow("every field")
            << QByteArray(
                   R"({"name":"Rina Putri","profile_photo":"https://x.test/r.png","phone":"0812",)"
                   R"("school":"SMKN 1","major":"RPL","attendance_percent":87,"grade":"A",)"
                   R"("attendance_today":{"date":"2024-05-02","check_in_time":"07:55","check_out_time":"16:02"}})")
            << QStringList{"Rina Putri", "SMKN 1", "RPL", "Datang 07:55", "Pulang 16:02"}
            << QStringList{
                   "Sekolah / Kampus=SMKN 1", "Jurusan=RPL",  "Nomor HP=0812", "Presensi=87%", "Nilai=A",
                   "Tanggal=2024-05-02",      "Datang=07:55", "Pulang=16:02"};
        // The placeholders differ by place: a missing major is left empty on the card but is "-"
        // in the dialog, times become "--:--", and an absent percentage reads as 0%.
        QTest::newRow("missing every optional field")
            << QByteArray(R"({"name":"Budi"})")
            << QStringList{"Budi", "-", "", "Datang --:--", "Pulang --:--"}
            << QStringList{"Sekolah / Kampus=-", "Jurusan=-",    "Nomor HP=-",  "Presensi=0%", "Nilai=-",
                           "Tanggal=-",          "Datang=--:--", "Pulang=--:--"};
        // Empty text, null and a check-out time of blanks must all give the same texts as absent
        // fields, so the expected lists equal those of the row above.
        QTest::newRow("empty and null values")
            << QByteArray(R"({"name":"Budi","school":"","major":"","phone":"","grade":null,)"
                          R"("attendance_today":{"date":"","check_in_time":null,"check_out_time":"  "}})")
            << QStringList{"Budi", "-", "", "Datang --:--", "Pulang --:--"}
            << QStringList{"Sekolah / Kampus=-", "Jurusan=-",    "Nomor HP=-",  "Presensi=0%", "Nilai=-",
                           "Tanggal=-",          "Datang=--:--", "Pulang=--:--"};
        // Half-filled attendance: the date and arrival are shown while the departure alone falls
        // back. The name is absent too, so "-" stands on the card and as the dialog's title.
        QTest::newRow("arrived, not yet left")
            << QByteArray(R"({"attendance_today":{"date":"2024-05-02","check_in_time":"08:10"}})")
            << QStringList{"-", "-", "", "Datang 08:10", "Pulang --:--"}
            << QStringList{"Sekolah / Kampus=-", "Jurusan=-",    "Nomor HP=-",  "Presensi=0%", "Nilai=-",
                           "Tanggal=2024-05-02", "Datang=08:10", "Pulang=--:--"};
    }
    void participant() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, card);
        QFETCH(QStringList, details);
        const QVariantMap record =
            snapshot<ParticipantListModel>("participants", json, readWindowsParticipants);

        const QVariantMap shown = RecordTexts::participantCard(record);
        // A key that the card lacks reads as an empty string here, so a misspelt key fails
        // wherever the row expects text. The order must match the "card" column.
        QCOMPARE((QStringList{shown["name"].toString(), shown["school"].toString(), shown["major"].toString(),
                              shown["checkIn"].toString(), shown["checkOut"].toString()}),
                 card);

        const QVariantMap dialog = RecordTexts::participantDetails(record);
        // The title is held to the card's name in each row, including its "-" when the record has
        // no name.
        QCOMPARE(dialog["title"].toString(), card[0]);
        // Profile rows come first and attendance rows second, the order in which the "details"
        // column lists them.
        QCOMPARE(rows(dialog["profile"]) + rows(dialog["attendance"]), details);
        QCOMPARE(rows(dialog["profile"]).size(), 5); // the divider stands after the fifth row
    }

    void mentor_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("card"); // name, position, division, email, phone, photo
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("certifications"); // "name|issuer"
        // The card's position comes from "posisi_jabatan" and its division from "bidang"; the
        // dialog shows the same two as Jabatan and Bidang. The second certificate has no issuer,
        // so nothing follows its bar: "K3|".
        QTest::newRow("every field")
            << QByteArray(
                   R"({"name":"Dewi","email":"dewi@x.test","phone":"0813","profile_photo":"https://x.test/d.jpg",)"
                   R"("nip":"1987","bidang":"TI","posisi_jabatan":"Kepala Seksi",)"
                   R"("certifications":[{"name":"CCNA","issuer":"Cisco"},{"name":"K3"}]})")
            << QStringList{"Dewi", "Kepala Seksi", "TI", "dewi@x.test", "0813", "https://x.test/d.jpg"}
            << QStringList{"NIP=1987", "Bidang=TI", "Jabatan=Kepala Seksi", "Email=dewi@x.test",
                           "Nomor HP=0813"}
            << QStringList{"CCNA|Cisco", "K3|"};
        // A missing position is "Mentor" on the card but "-" in the dialog. The card's other
        // optional fields stay empty, where the dialog again puts "-".
        QTest::newRow("missing every optional field")
            << QByteArray(R"({"name":"Dewi"})") << QStringList{"Dewi", "Mentor", "", "", "", ""}
            << QStringList{"NIP=-", "Bidang=-", "Jabatan=-", "Email=-", "Nomor HP=-"} << QStringList{};
        // Empty strings must behave exactly like absent fields, and an empty certificate list like
        // a missing one.
        QTest::newRow("empty values")
            << QByteArray(R"({"name":"Dewi","email":"","phone":"","profile_photo":"","nip":"","bidang":"",)"
                          R"("posisi_jabatan":"","certifications":[]})")
            << QStringList{"Dewi", "Mentor", "", "", "", ""}
            << QStringList{"NIP=-", "Bidang=-", "Jabatan=-", "Email=-", "Nomor HP=-"} << QStringList{};
    }
    void mentor() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, card);
        QFETCH(QStringList, details);
        QFETCH(QStringList, certifications);
        const QVariantMap record = snapshot<MentorListModel>("mentors", json, readWindowsMentors);

        const QVariantMap shown = RecordTexts::mentorCard(record);
        // The parentheses around the list keep its commas from splitting the macro's arguments;
        // the order is that of the "card" column.
        QCOMPARE(
            (QStringList{shown["name"].toString(), shown["position"].toString(), shown["division"].toString(),
                         shown["email"].toString(), shown["phone"].toString(), shown["photo"].toString()}),
            card);

        const QVariantMap dialog = RecordTexts::mentorDetails(record);
        QCOMPARE(dialog["title"].toString(), card[0]);
        QCOMPARE(rows(dialog["fields"]), details);
        QStringList shownCertifications;
        // Certificates carry "name" and "issuer" instead of "label" and "value", so rows() does
        // not fit them and each is joined here, as in "CCNA|Cisco". The list's order is compared
        // too.
        for (const QVariant& entry : dialog["certifications"].toList())
            shownCertifications << entry.toMap()["name"].toString() + u'|' +
                                       entry.toMap()["issuer"].toString();
        QCOMPARE(shownCertifications, certifications);
    }
};

QTEST_GUILESS_MAIN(TestRecordTexts)
#include "tst_record_texts.moc"
