// The texts of the participant and mentor cards and dialogs, from the list models' typed records read
// from the service's JSON, so placeholders are checked against absent and empty values
// as the readers really give them.
#include "lists/list_models.h"
#include "people/record_texts.h"

#include "json/json_document.h"
#include <QtTest>

using namespace lumora;

namespace {

// The first record of a list answer {"data": {key: [entry]}}, as its model gives it.
template <typename View, typename Model, typename Read>
View snapshot(const char* key, const QByteArray& entry, Read read) {
    // Joins the pieces into one answer: key "mentors" with entry {"name":"Dewi"} gives
    // {"data":{"mentors":[{"name":"Dewi"}]}}. The key goes in unescaped, and the entry has to be a
    // complete JSON object, since the pieces are joined as plain text.
    Model model;
    const QByteArray body = R"({"data":{")" + QByteArray(key) + R"(":[)" + entry + "]}}";
    model.setRecords(read(JsonDocument::parse(body.toStdString())));
    // Model is a template parameter, so the word template is needed for the compiler to read
    // value<View> as a call. QVariant::value gives a default-made View when it holds some other
    // type, so a wrong View shows up as empty texts in the comparisons, not as an error here.
    return model.get(0).template value<View>();
}

// "label=value" of each row, in order.
QStringList rows(const QVariantList& list) {
    QStringList out;
    for (const QVariant& entry : list) {
        // An entry of another type would come out as a default LabeledText and spoil the
        // comparison, so the tests also notice a list that carries the wrong row type.
        const auto row = entry.value<LabeledText>();
        out << row.label + u'=' + row.value;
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
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("rowLine"); // the table row as a screen reader reads it
        // With both times present the row's line ends in "Sudah pulang". The photo address is part
        // of the input but of no expected text, because these participant texts carry no picture.
        QTest::newRow("every field")
            << QByteArray(
                   R"({"name":"Rina Putri","profile_photo":"https://x.test/r.png","phone":"0812",)"
                   R"("school":"SMKN 1","major":"RPL","attendance_percent":87,"grade":"A",)"
                   R"("attendance_today":{"date":"2024-05-02","check_in_time":"07:55","check_out_time":"16:02"}})")
            << QStringList{"Rina Putri", "SMKN 1", "RPL", "Datang 07:55", "Pulang 16:02"}
            << QStringList{"Sekolah / Kampus=SMKN 1",
                           "Jurusan=RPL",
                           "Nomor HP=0812",
                           "Presensi=87%",
                           "Nilai=A",
                           "Tanggal=2024-05-02",
                           "Datang=07:55",
                           "Pulang=16:02"}
            << "Rina Putri, SMKN 1, RPL, Datang 07:55, Pulang 16:02, Sudah pulang";
        // The same absent major has two forms: empty on the card, "-" in the dialog and in the
        // table row. An absent school is "-" in all three, and an absent percentage reads as 0%,
        // not as a placeholder.
        QTest::newRow("missing every optional field")
            << QByteArray(R"({"name":"Budi"})")
            << QStringList{"Budi", "-", "", "Datang --:--", "Pulang --:--"}
            << QStringList{"Sekolah / Kampus=-", "Jurusan=-",    "Nomor HP=-",  "Presensi=0%", "Nilai=-",
                           "Tanggal=-",          "Datang=--:--", "Pulang=--:--"}
            << "Budi, -, -, Datang --:--, Pulang --:--, Belum datang";
        // Empty, null and blank values must give exactly the texts of the row above. The check-out
        // time of two spaces is the hard case: taken as a time, it would show blank text after
        // "Pulang" in place of --:--.
        QTest::newRow("empty and null values")
            << QByteArray(R"({"name":"Budi","school":"","major":"","phone":"","grade":null,)"
                          R"("attendance_today":{"date":"","check_in_time":null,"check_out_time":"  "}})")
            << QStringList{"Budi", "-", "", "Datang --:--", "Pulang --:--"}
            << QStringList{"Sekolah / Kampus=-", "Jurusan=-",    "Nomor HP=-",  "Presensi=0%", "Nilai=-",
                           "Tanggal=-",          "Datang=--:--", "Pulang=--:--"} // A blank time is no time.
            << "Budi, -, -, Datang --:--, Pulang --:--, Belum datang";
        // The middle state: a check-in without a check-out ends the line in "Belum pulang", where
        // no times give "Belum datang" and both give "Sudah pulang". This entry also has no name,
        // so the title and the first cell fall back to "-".
        QTest::newRow("arrived, not yet left")
            << QByteArray(R"({"attendance_today":{"date":"2024-05-02","check_in_time":"08:10"}})")
            << QStringList{"-", "-", "", "Datang 08:10", "Pulang --:--"}
            << QStringList{"Sekolah / Kampus=-", "Jurusan=-",    "Nomor HP=-",  "Presensi=0%", "Nilai=-",
                           "Tanggal=2024-05-02", "Datang=08:10", "Pulang=--:--"}
            << "-, -, -, Datang 08:10, Pulang --:--, Belum pulang";
    }
    void participant() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, card);
        QFETCH(QStringList, details);
        QFETCH(QString, rowLine);
        const auto record =
            snapshot<ParticipantView, ParticipantListModel>("participants", json, readWindowsParticipants);

        const ParticipantCardTexts shown = RecordTexts::participantCard(record);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QStringList{shown.name, shown.school, shown.major, shown.checkIn, shown.checkOut}), card);

        const ParticipantDetailsTexts dialog = RecordTexts::participantDetails(record);
        QCOMPARE(dialog.title, card[0]);
        // Profile and attendance rows are compared as one list, five and three making the eight
        // expected. The joined list alone would not notice a row moving from one part to the
        // other, so the size check below fixes the split.
        QCOMPARE(rows(dialog.profile) + rows(dialog.attendance), details);
        QCOMPARE(rows(dialog.profile).size(), 5); // the divider stands after the fifth row

        // The table's cells: the card's texts, the major's placeholder and the bare times.
        const TableRowTexts row = RecordTexts::participantRow(record);
        // Checked before the cells are indexed: a failing QCOMPARE leaves the test function, so a
        // shorter list is reported here and the reads up to cells[4] stay within range.
        QCOMPARE(row.cells.size(), 6);
        QCOMPARE(row.cells.mid(0, 2), card.mid(0, 2));
        QCOMPARE(row.cells[2], card[2].isEmpty() ? QStringLiteral("-") : card[2]);
        // The cells hold the times without their words, so putting the word back must give the
        // card's text: "07:55" becomes "Datang 07:55", and the placeholder "--:--" becomes "Datang
        // --:--".
        QCOMPARE(QStringLiteral("Datang ") + row.cells[3], card[3]);
        QCOMPARE(QStringLiteral("Pulang ") + row.cells[4], card[4]);
        QCOMPARE(row.line, rowLine);
    }

    // The card lists the position before the division and the table row lists them the other way
    // round, so the two expected lists can't be copied from one another. The JSON names them
    // posisi_jabatan and bidang.
    void mentor_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("card"); // name, position, division, email, phone, photo
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("certifications"); // "name|issuer"
        QTest::addColumn<QStringList>("row");            // name, division, position, email
        // The second certification has no issuer, so it is expected as "K3|" with nothing after
        // the bar: it is still listed, with an empty issuer.
        QTest::newRow("every field")
            << QByteArray(
                   R"({"name":"Dewi","email":"dewi@x.test","phone":"0813","profile_photo":"https://x.test/d.jpg",)"
                   R"("nip":"1987","bidang":"TI","posisi_jabatan":"Kepala Seksi",)"
                   R"("certifications":[{"name":"CCNA","issuer":"Cisco"},{"name":"K3"}]})")
            << QStringList{"Dewi", "Kepala Seksi", "TI", "dewi@x.test", "0813", "https://x.test/d.jpg"}
            << QStringList{"NIP=1987", "Bidang=TI", "Jabatan=Kepala Seksi", "Email=dewi@x.test",
                           "Nomor HP=0813"}
            << QStringList{"CCNA|Cisco", "K3|"} << QStringList{"Dewi", "TI", "Kepala Seksi", "dewi@x.test"};
        // An absent position reads "Mentor" on the card and in the table but "-" in the dialog. An
        // absent email is empty on the card and "-" in the other two.
        QTest::newRow("missing every optional field")
            << QByteArray(R"({"name":"Dewi"})") << QStringList{"Dewi", "Mentor", "", "", "", ""}
            << QStringList{"NIP=-", "Bidang=-", "Jabatan=-", "Email=-", "Nomor HP=-"} << QStringList{}
            << QStringList{"Dewi", "-", "Mentor", "-"};
        QTest::newRow("empty values")
            << QByteArray(R"({"name":"Dewi","email":"","phone":"","profile_photo":"","nip":"","bidang":"",)"
                          R"("posisi_jabatan":"","certifications":[]})")
            << QStringList{"Dewi", "Mentor", "", "", "", ""}
            << QStringList{"NIP=-", "Bidang=-", "Jabatan=-", "Email=-", "Nomor HP=-"} << QStringList{}
            << QStringList{"Dewi", "-", "Mentor", "-"};
    }
    void mentor() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, card);
        QFETCH(QStringList, details);
        QFETCH(QStringList, certifications);
        QFETCH(QStringList, row);
        const auto record = snapshot<MentorView, MentorListModel>("mentors", json, readWindowsMentors);

        const MentorCardTexts shown = RecordTexts::mentorCard(record);
        QCOMPARE(
            (QStringList{shown.name, shown.position, shown.division, shown.email, shown.phone, shown.photo}),
            card);

        const MentorDetailsTexts dialog = RecordTexts::mentorDetails(record);
        QCOMPARE(dialog.title, card[0]);
        QCOMPARE(rows(dialog.fields), details);
        QStringList shownCertifications;
        // The dialog hands over whole CertificationView records and not finished texts, so name
        // and issuer are joined here to compare them, and their order, with the column.
        for (const QVariant& entry : dialog.certifications)
            shownCertifications << entry.value<CertificationView>().name() + u'|' +
                                       entry.value<CertificationView>().issuer();
        QCOMPARE(shownCertifications, certifications);

        const TableRowTexts tableRow = RecordTexts::mentorRow(record);
        QCOMPARE(tableRow.cells, row);
        // The spoken line is just the four cells joined, for example "Dewi, -, Mentor, -". The
        // participant's line is checked against its own column instead.
        QCOMPARE(tableRow.line, row.join(QStringLiteral(", ")));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecordTexts)
#include "tst_record_texts.moc"
