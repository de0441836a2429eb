/*
 * Checks how a mentor record is read: which key supplies each text, what a missing value becomes
 * and which certification entries survive. Each test writes entries as JSON text, and the helper
 * wraps them in a whole answer, so they pass through the list reader rather than a hand-built
 * record. A slot ending in _data supplies rows of input and expected values, and Qt Test runs the
 * slot of the same name once per row.
 */
#include "records/windows_models.h"
#include "test_json.h"

#include <QTest>

using namespace lumora;
using namespace Qt::StringLiterals;

namespace {

// The entry is pasted in as it stands, so it must be complete JSON. Where the reader returns no
// record, value(0) gives a default-constructed one instead of reading out of range.
InternshipMentor mentor(const QByteArray& entry) {
    const JsonDocument body =
        JsonDocument::parse(("{\"data\": {\"mentors\": [" + entry + "]}}").toStdString());
    return readWindowsMentors(body).value(0);
}

} // namespace

class TestInternshipMentor : public QObject {
    Q_OBJECT
private slots:
    void textFields_data();
    void textFields();
    void defaults();
    void profilePhoto_data();
    void profilePhoto();
    void certifications_data();
    void certifications();
    void missingListIsEmpty();
};

void TestInternshipMentor::textFields_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("position");
    QTest::newRow("third phone key") << QByteArray(R"({"phone_number": null, "no_hp": "0812"})") << u"0812"_s
                                     << QString() << QString();
    // An empty text counts as a value and ends the search, so "0812" is not reached; a null, as in
    // the row above, passes on to the next key.
    QTest::newRow("empty phone wins")
        << QByteArray(R"({"phone": "", "no_hp": "0812"})") << QString() << QString() << QString();
    QTest::newRow("numeric phone") << QByteArray(R"({"phone_number": 62812})") << u"62812"_s << QString()
                                   << QString();
    // The position keeps its outer spaces, since these texts are not trimmed.
    QTest::newRow("field for bidang")
        << QByteArray(R"({"field": "TI", "position": " Staf "})") << QString() << u"TI"_s << u" Staf "_s;
    QTest::newRow("Indonesian keys first")
        << QByteArray(
               R"({"bidang": "Keuangan", "field": "TI", "posisi_jabatan": "Kepala", "position": "Staf"})")
        << QString() << u"Keuangan"_s << u"Kepala"_s;
}

void TestInternshipMentor::textFields() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, phone);
    QFETCH(QString, division);
    QFETCH(QString, position);
    const InternshipMentor read = mentor(entry);
    QCOMPARE(read.phone(), phone);
    QCOMPARE(read.division(), division);
    QCOMPARE(read.position(), position);
}

// Only the name gets a dash here. QString() equals any empty string, so these checks do not tell
// null from empty.
void TestInternshipMentor::defaults() {
    const InternshipMentor empty = mentor("{}");
    QCOMPARE(empty.name(), u"-"_s);
    QCOMPARE(empty.email(), QString());
    QCOMPARE(empty.nip(), QString());
    QVERIFY(!empty.profilePhoto());
    QVERIFY(empty.certifications().isEmpty());

    const InternshipMentor read = mentor(R"({"name": " Budi ", "email": "b@x.id", "nip": 1987})");
    QCOMPARE(read.name(), u" Budi "_s);
    QCOMPARE(read.email(), u"b@x.id"_s);
    QCOMPARE(read.nip(), u"1987"_s);
}

// Unlike the name, the photo address is trimmed, and one that is blank after trimming counts as
// absent.
void TestInternshipMentor::profilePhoto_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<std::optional<QString>>("photo");
    QTest::newRow("spaces only") << QByteArray(R"({"profile_photo": "   "})") << std::optional<QString>();
    QTest::newRow("trimmed") << QByteArray(R"({"profile_photo": " https://x/p.jpg "})")
                             << std::optional<QString>(u"https://x/p.jpg"_s);
    QTest::newRow("null") << QByteArray(R"({"profile_photo": null})") << std::optional<QString>();
}

void TestInternshipMentor::profilePhoto() {
    QFETCH(QByteArray, entry);
    QFETCH(std::optional<QString>, photo);
    QCOMPARE(mentor(entry).profilePhoto(), photo);
}

void TestInternshipMentor::certifications_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("issuers");
    // A lone object is not taken as a list of one.
    QTest::newRow("object instead of array")
        << QByteArray(R"({"certifications": {"name": "K3"}})") << QStringList() << QStringList();
    QTest::newRow("object and string")
        << QByteArray(R"({"certifications": [{"name": "K3", "issuer": "BNSP"}, "x"]})")
        << QStringList{u"K3"_s} << QStringList{u"BNSP"_s};
    QTest::newRow("Indonesian keys")
        << QByteArray(R"({"certifications": [{"nama_sertifikasi": "K3", "instansi_pemberi": "BNSP"}]})")
        << QStringList{u"K3"_s} << QStringList{u"BNSP"_s};
    // An object counts even when it holds no text: two entries give two empty names and two empty
    // issuers.
    QTest::newRow("empty entry still counts")
        << QByteArray(R"({"certifications": [{}, {"name": null}]})") << QStringList{QString(), QString()}
        << QStringList{QString(), QString()};
}

// Names and issuers are gathered in step, so equal positions in the two lists belong to the same
// certification.
void TestInternshipMentor::certifications() {
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, names);
    QFETCH(QStringList, issuers);
    QStringList readNames, readIssuers;
    // Held in a local so that the record outlives the loop over its certifications.
    const InternshipMentor read = mentor(entry);
    for (const MentorCertification& certification : read.certifications()) {
        readNames << certification.name();
        readIssuers << certification.issuer();
    }
    QCOMPARE(readNames, names);
    QCOMPARE(readIssuers, issuers);
}

// An answer without the list and no answer at all both give an empty list, not an error.
void TestInternshipMentor::missingListIsEmpty() {
    QVERIFY(readWindowsMentors(JsonDocument::parse(R"({"data": {"participants": []}})")).isEmpty());
    QVERIFY(readWindowsMentors(std::nullopt).isEmpty());
}

QTEST_APPLESS_MAIN(TestInternshipMentor)
#include "tst_internship_mentor.moc"
