/*
 * Checks how a user record is read from JSON, written back, copied with changes and overlaid with
 * a second JSON object. Most tests are tables: a _data function lists JSON texts with the expected
 * values, and the test of the same name reads them through one shared helper and compares. The
 * reading tables settle which key counts when several could supply a field, and what absent, null
 * and oddly typed values become. The later tests build on those rules, since they judge written
 * and merged forms by reading them back. No state is shared between the tests.
 */
#include "records/app_user.h"
#include "test_json.h"

#include "json/format_exception.h"
#include <QTest>
#include <set>

using namespace lumora;
using namespace Qt::StringLiterals;
using lumora::test::objectOf;

namespace {

// Parses and reads in one step. The document stays in a named local because the simdjson object is
// a view into it and must not outlive it; the user is returned by value after the document is
// gone. A FormatException passes through to the caller, which the test of unusable ids relies on.
AppUser readUser(const QByteArray& json) {
    const JsonDocument document = JsonDocument::parse(json.toStdString());
    return AppUser::fromJson(objectOf(document));
}

// One optional field of a user by its JSON name, for tables over the fall-back keys.
std::optional<QString> field(const AppUser& user, const QString& name) {
    if (name == u"name")
        return user.name();
    if (name == u"email")
        return user.email();
    if (name == u"profile_photo")
        return user.profilePhoto();
    if (name == u"phone_number")
        return user.phoneNumber();
    if (name == u"mentor_nip")
        return user.mentorNip();
    if (name == u"mentor_division")
        return user.mentorDivision();
    if (name == u"mentor_position")
        return user.mentorPosition();
    if (name == u"school_origin")
        return user.schoolOrigin();
    if (name == u"major")
        return user.major();
    if (name == u"internship_start_date")
        return user.internshipStartDate();
    if (name == u"internship_end_date")
        return user.internshipEndDate();
    // A misspelt name in a table aborts the run, so it can't pass for an absent field. qFatal does
    // not return, which is why no return statement follows.
    qFatal("unknown field");
}

} // namespace

class TestAppUser : public QObject {
    Q_OBJECT
private slots:
    void roleFromApi_data();
    void roleFromApi();
    void roleTexts_data();
    void roleTexts();
    void textFields_data();
    void textFields();
    void id_data();
    void id();
    void idThatIsNotANumberFails_data();
    void idThatIsNotANumberFails();
    void writesFourteenKeysAndReadsBackEqual();
    void copyWith();
    void overlaidWithReadsAsTheMergedStoredForm_data();
    void overlaidWithReadsAsTheMergedStoredForm();
};

// A role may come as a whole number, as that number in text, or as a code. What matches none of
// these reads as peserta without an error, unlike an id of the wrong type, which throws.
void TestAppUser::roleFromApi_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("role");
    QTest::newRow("number 3") << QByteArray(R"({"role": 3})") << int(UserRole::mentor);
    QTest::newRow("text 3") << QByteArray(R"({"role": "3"})") << int(UserRole::mentor);
    // The JSON type counts, not just the value: 3 and "3" give mentor, but 3.0 is a real number
    // and falls to peserta. The next two rows show that codes are matched exactly, with capitals
    // and spaces kept.
    QTest::newRow("real 3.0") << QByteArray(R"({"role": 3.0})") << int(UserRole::peserta);
    QTest::newRow("capital Mentor") << QByteArray(R"({"role": "Mentor"})") << int(UserRole::peserta);
    QTest::newRow("padded code") << QByteArray(R"({"role": " admin"})") << int(UserRole::peserta);
    QTest::newRow("text admin") << QByteArray(R"({"role": "admin"})") << int(UserRole::admin);
    QTest::newRow("guru_pendamping") << QByteArray(R"({"role": "guru_pendamping"})")
                                     << int(UserRole::guruPendamping);
    QTest::newRow("number 5") << QByteArray(R"({"role": 5})") << int(UserRole::verifikator);
    // One past 5, the highest number in this table that stands for a role, so it must fall back to
    // peserta.
    QTest::newRow("number 6") << QByteArray(R"({"role": 6})") << int(UserRole::peserta);
    QTest::newRow("boolean") << QByteArray(R"({"role": true})") << int(UserRole::peserta);
    QTest::newRow("missing role, role_id 4")
        << QByteArray(R"({"role_id": 4})") << int(UserRole::guruPendamping);
    QTest::newRow("null role, role_id admin")
        << QByteArray(R"({"role": null, "role_id": "admin"})") << int(UserRole::admin);
    // An empty text is a value, so the search stops at "role" and the unknown code gives peserta,
    // not admin. A missing or null role, as in the two rows above, lets role_id decide.
    QTest::newRow("empty role stops fall-back")
        << QByteArray(R"({"role": "", "role_id": "admin"})") << int(UserRole::peserta);
    QTest::newRow("neither") << QByteArray("{}") << int(UserRole::peserta);
}

void TestAppUser::roleFromApi() {
    QFETCH(QByteArray, json);
    QFETCH(int, role);
    QCOMPARE(int(readUser(json).role()), role);
}

void TestAppUser::roleTexts_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("console");
    QTest::newRow("admin") << int(UserRole::admin) << u"admin"_s << u"Admin"_s << true;
    QTest::newRow("peserta") << int(UserRole::peserta) << u"peserta"_s << u"Peserta"_s << false;
    QTest::newRow("mentor") << int(UserRole::mentor) << u"mentor"_s << u"Mentor"_s << true;
    QTest::newRow("guruPendamping") << int(UserRole::guruPendamping) << u"guru_pendamping"_s
                                    << u"Guru / Dosen Pendamping"_s << true;
    QTest::newRow("verifikator") << int(UserRole::verifikator) << u"verifikator"_s << u"Verifikator"_s
                                 << false;
}

void TestAppUser::roleTexts() {
    QFETCH(int, role);
    QFETCH(QString, code);
    QFETCH(QString, label);
    QFETCH(bool, console);
    // The table carries roles as int, so the number has to be turned back into the nested enum
    // before a UserRole can be made from it. The column may therefore hold enumerator values and
    // nothing else.
    const UserRole value(static_cast<UserRole::Value>(role));
    QCOMPARE(value.code(), code);
    QCOMPARE(value.label(), label);
    QCOMPARE(value.mayUseConsole(), console);
    // The written code reads back as the same role.
    QCOMPARE(int(readUser(("{\"role\": \"" + code + "\"}").toUtf8()).role()), role);
}

// The expected column is an optional so that an absent field (nullopt) and an empty text stay
// different results; a plain QString column would blur them.
void TestAppUser::textFields_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<std::optional<QString>>("expected");
    const std::optional<QString> none;
    // Name and email have a placeholder, "-", for both missing and null. The other optional fields
    // stay nullopt, as the "no phone" row shows.
    QTest::newRow("name missing") << QByteArray("{}") << u"name"_s << std::optional<QString>(u"-"_s);
    QTest::newRow("email null") << QByteArray(R"({"email": null})") << u"email"_s
                                << std::optional<QString>(u"-"_s);
    QTest::newRow("name untrimmed") << QByteArray(R"({"name": " Sari "})") << u"name"_s
                                    << std::optional<QString>(u" Sari "_s);
    // A number becomes text as it was written in the JSON: 1500.0 keeps its decimal and does not
    // turn into "1500".
    QTest::newRow("name as number") << QByteArray(R"({"name": 1500.0})") << u"name"_s
                                    << std::optional<QString>(u"1500.0"_s);
    // The first key that is not null wins, even when its text is empty: "phone" gives "" here and
    // "0812" is not looked at. In the next row "phone" is null, so phone_number counts and its
    // number 812 becomes text.
    QTest::newRow("empty phone wins") << QByteArray(R"({"phone": "", "phone_number": "0812"})")
                                      << u"phone_number"_s << std::optional<QString>(u""_s);
    QTest::newRow("null phone falls back") << QByteArray(R"({"phone": null, "phone_number": 812})")
                                           << u"phone_number"_s << std::optional<QString>(u"812"_s);
    QTest::newRow("no phone") << QByteArray("{}") << u"phone_number"_s << none;
    QTest::newRow("photo") << QByteArray(R"({"profile_photo": "https://x/p.png"})") << u"profile_photo"_s
                           << std::optional<QString>(u"https://x/p.png"_s);
    // The key that toJson writes is not the first one looked up: "nip" comes before "mentor_nip",
    // and "bidang" before "mentor_division". The overlay test further down depends on this order.
    QTest::newRow("nip first") << QByteArray(R"({"nip": "1", "mentor_nip": "2"})") << u"mentor_nip"_s
                               << std::optional<QString>(u"1"_s);
    QTest::newRow("mentor_nip") << QByteArray(R"({"mentor_nip": "2"})") << u"mentor_nip"_s
                                << std::optional<QString>(u"2"_s);
    QTest::newRow("bidang") << QByteArray(R"({"bidang": "TI", "mentor_division": "x"})")
                            << u"mentor_division"_s << std::optional<QString>(u"TI"_s);
    QTest::newRow("mentor_position") << QByteArray(R"({"posisi_jabatan": null, "mentor_position": "Staf"})")
                                     << u"mentor_position"_s << std::optional<QString>(u"Staf"_s);
    QTest::newRow("institution last")
        << QByteArray(R"({"institution": "UGM"})") << u"school_origin"_s << std::optional<QString>(u"UGM"_s);
    QTest::newRow("asal_sekolah before institution")
        << QByteArray(R"({"institution": "UGM", "asal_sekolah": "SMKN 1"})") << u"school_origin"_s
        << std::optional<QString>(u"SMKN 1"_s);
    QTest::newRow("jurusan") << QByteArray(R"({"jurusan": "RPL"})") << u"major"_s
                             << std::optional<QString>(u"RPL"_s);
    // Dates are plain texts here, neither parsed nor trimmed, so the trailing space must survive.
    QTest::newRow("periode_mulai unchanged")
        << QByteArray(R"({"periode_mulai": "2024-07-01 "})") << u"internship_start_date"_s
        << std::optional<QString>(u"2024-07-01 "_s);
    QTest::newRow("periode_selesai") << QByteArray(R"({"periode_selesai": "2024-12-31"})")
                                     << u"internship_end_date"_s << std::optional<QString>(u"2024-12-31"_s);
}

void TestAppUser::textFields() {
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(std::optional<QString>, expected);
    // QFETCH declares a local variable called field, which hides the helper function of that name;
    // the leading :: reaches the function.
    QCOMPARE(::field(readUser(json), field), expected);
}

// A real id is cut toward zero: 7.9 gives 7 and -7.9 gives -7, where rounding down would give -8.
// Missing and null both give 0, so an id of 0 may mean that none was sent.
void TestAppUser::id_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("id");
    QTest::newRow("integer") << QByteArray(R"({"id": 42})") << qint64(42);
    QTest::newRow("real 7.9") << QByteArray(R"({"id": 7.9})") << qint64(7);
    QTest::newRow("real -7.9") << QByteArray(R"({"id": -7.9})") << qint64(-7);
    QTest::newRow("missing") << QByteArray("{}") << qint64(0);
    QTest::newRow("null") << QByteArray(R"({"id": null})") << qint64(0);
}

void TestAppUser::id() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, id);
    QCOMPARE(readUser(json).id(), id);
}

// Present values that are not numbers are refused outright. Note "7": a role accepts digits in a
// text, an id does not.
void TestAppUser::idThatIsNotANumberFails_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("text 7") << QByteArray(R"({"id": "7"})");
    QTest::newRow("boolean") << QByteArray(R"({"id": true})");
    QTest::newRow("array") << QByteArray(R"({"id": [7]})");
}

void TestAppUser::idThatIsNotANumberFails() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(FormatException, readUser(json));
}

// The input deliberately uses other key names than the written ones, such as phone, bidang and
// jurusan, so the check of the keys also shows that writing settles on one name for each field.
void TestAppUser::writesFourteenKeysAndReadsBackEqual() {
    const AppUser read = readUser(R"({"id": 9, "name": "Rina", "email": "r@x.id", "role": 2, "phone": "0812",
        "bidang": "TI", "asal_sekolah": "SMKN 2", "jurusan": "TKJ", "periode_mulai": "2024-07-01",
        "biometric_enabled": true})");
    // The input says true, yet the user reads false: the key is not taken from JSON, though toJson
    // still writes it.
    QCOMPARE(read.biometricEnabled(), false);

    // ordered_json keeps the order in which keys were put in, so the list below checks the order
    // as well as the names. The plain json type would sort them by name.
    const nlohmann::ordered_json written = read.toJson();
    QStringList keys;
    for (const auto& item : written.items())
        keys << QString::fromStdString(item.key());
    QCOMPARE(keys, QStringList({"id", "name", "email", "role", "profile_photo", "phone_number", "mentor_nip",
                                "mentor_division", "mentor_position", "school_origin", "major",
                                "internship_start_date", "internship_end_date", "biometric_enabled"}));
    QCOMPARE(written["id"].get<qint64>(), qint64(9));
    QCOMPARE(written["role"].get<std::string>(), "peserta");
    QCOMPARE(written["phone_number"].get<std::string>(), "0812");
    // Absent fields are written as null and not left out, which keeps the fourteen keys the same
    // for any user. Reading takes null as absent, so the round trip below still compares equal.
    QVERIFY(written["profile_photo"].is_null());
    QVERIFY(written["mentor_nip"].is_null());
    QCOMPARE(written["biometric_enabled"].get<bool>(), false);

    QCOMPARE(readUser(QByteArray::fromStdString(written.dump())), read);

    // A second round trip with values that are easy to lose: a negative id, a letter outside
    // ASCII, and empty texts for email and phone, which must come back empty and not as absent or
    // as "-".
    const AppUser full(-3, u"Ané"_s, u""_s, UserRole::guruPendamping, u"p"_s, u""_s, u"n"_s, u"d"_s, u"po"_s,
                       u"s"_s, u"m"_s, u"a"_s, u"b"_s);
    QCOMPARE(readUser(QByteArray::fromStdString(full.toJson().dump())), full);
}

void TestAppUser::copyWith() {
    const AppUser user(5, u"Budi"_s, u"b@x.id"_s, UserRole::mentor, u"photo"_s, u"0812"_s, u"N1"_s, u"TI"_s,
                       u"Staf"_s, u"SMK"_s, u"RPL"_s, u"2024-01-01"_s, u"2024-06-30"_s);

    // No change set means that the copy equals the original.
    QCOMPARE(user.copyWith({}), user);

    AppUserChanges changes;
    changes.name = u"Budi S"_s;
    changes.phoneNumber = u""_s; // a given empty text replaces
    changes.mentorPosition = u"Kepala"_s;
    const AppUser copy = user.copyWith(changes);
    QCOMPARE(copy.name(), u"Budi S"_s);
    QCOMPARE(copy.phoneNumber(), std::optional<QString>(u""_s));
    QCOMPARE(copy.mentorPosition(), std::optional<QString>(u"Kepala"_s));
    // Three of the thirteen constructor values were changed; the ten others are compared one by
    // one, so a failure names the field that was lost or swapped.
    QCOMPARE(copy.email(), user.email());
    QCOMPARE(copy.mentorNip(), user.mentorNip());
    QCOMPARE(copy.mentorDivision(), user.mentorDivision());
    QCOMPARE(copy.id(), user.id());
    QCOMPARE(copy.role(), user.role());
    QCOMPARE(copy.profilePhoto(), user.profilePhoto());
    QCOMPARE(copy.schoolOrigin(), user.schoolOrigin());
    QCOMPARE(copy.major(), user.major());
    QCOMPARE(copy.internshipStartDate(), user.internshipStartDate());
    QCOMPARE(copy.internshipEndDate(), user.internshipEndDate());
    QCOMPARE(user.name(), u"Budi"_s); // the original is untouched
}

// The profile save puts the user the service returns over the stored one. What it must give is what
// reading the stored form with the returned keys written over it gives (replacing a key keeps its
// place, a new key goes last, of repeated keys the first counts): that merge is made here the long
// way, through JSON text, as the reference.
void TestAppUser::overlaidWithReadsAsTheMergedStoredForm_data() {
    QTest::addColumn<QByteArray>("returned");
    QTest::newRow("nothing") << QByteArray("{}");
    QTest::newRow("canonical keys replace")
        << QByteArray(R"({"name":"Baru","phone_number":"0812","mentor_nip":7})");
    // The stored form has phone_number "0811", and the merge adds "phone" beside it. Reading looks
    // at "phone" first, so the result is "0899"; nip, bidang and posisi_jabatan win over their
    // stored keys in the same way.
    QTest::newRow("a first fall-back key beats the stored one")
        << QByteArray(R"({"phone":"0899","nip":"N-2","bidang":"Jaringan","posisi_jabatan":"Kepala"})");
    // Here the stored keys are looked up first: "role" still holds "mentor", so the role_id of 1
    // changes nothing.
    QTest::newRow("a later fall-back key loses to the stored one")
        << QByteArray(R"({"role_id":1,"asal_sekolah":"SMK 9","jurusan":"RPL","periode_mulai":"2027-01-01"})");
    // Null replaces the stored value and does not mean "unchanged". By the reading rules above,
    // the phone becomes absent, the role peserta, the name "-" and the id 0.
    QTest::newRow("a null hides the stored value")
        << QByteArray(R"({"phone_number":null,"major":null,"role":null,"name":null,"id":null})");
    // The null covers the stored role "mentor", so the search goes on to role_id, whose "3" gives
    // mentor again; without it the role would be peserta. The school likewise changes from "SMK 1"
    // to "Politeknik".
    QTest::newRow("a null before a fall-back key")
        << QByteArray(R"({"role":null,"role_id":"3","school_origin":null,"institution":"Politeknik"})");
    QTest::newRow("repeated keys: the first counts")
        << QByteArray(R"({"name":"Satu","name":"Dua","id":9,"id":10})");
    // 18446744073709551615 is the largest unsigned 64-bit number, beyond what qint64 can hold, so
    // its text comes out right only if it is not passed through a signed integer or a double.
    QTest::newRow("numbers and wide numbers as texts") << QByteArray(
        R"({"phone":6281234567890,"mentor_nip":18446744073709551615,"major":1.5,"email":true})");
    QTest::newRow("keys the user does not read")
        << QByteArray(R"({"biometric_enabled":true,"extra":{"a":[1,2]}})");
}

void TestAppUser::overlaidWithReadsAsTheMergedStoredForm() {
    QFETCH(QByteArray, returned);
    // The position and the end of the internship are left absent, so the stored form holds null
    // for these two keys and the merge starts from a mix of filled and empty fields.
    const AppUser stored(41, u"Hendra Wijaya"_s, u"hendra@lumora.test"_s, UserRole::mentor,
                         u"https://x/p.png"_s, u"0811"_s, u"N-1"_s, u"Jaringan"_s, std::nullopt, u"SMK 1"_s,
                         u"TKJ"_s, u"2026-07-01"_s, std::nullopt);
    nlohmann::ordered_json merged = stored.toJson();
    // The document needs a name of its own: the object is a view into it and is used again in the
    // last line, after the loop.
    const JsonDocument returnedDocument = JsonDocument::parse(returned.toStdString());
    const simdjson::dom::object returnedObject = objectOf(returnedDocument);
    std::set<std::string> seen;
    for (const simdjson::dom::key_value_pair entry : returnedObject) {
        const std::string key(entry.key);
        // Assigning to merged would let the last of two equal keys win, so later ones are skipped:
        // with "name":"Satu" followed by "name":"Dua", the second insert reports false and "Satu"
        // stays.
        if (!seen.insert(key).second)
            continue;
        // The two JSON libraries share no value type, so the value crosses over as text: simdjson
        // writes it out and nlohmann parses it again. Assigning to an existing key keeps its
        // place, a new key is added at the end.
        merged[key] = nlohmann::ordered_json::parse(simdjson::minify(entry.value));
    }
    const AppUser expected = readUser(QByteArray::fromStdString(merged.dump()));
    QCOMPARE(stored.overlaidWith(returnedObject), expected);
}

// Runs without an application object, so tests added here must not depend on an event loop.
QTEST_APPLESS_MAIN(TestAppUser)
#include "tst_app_user.moc"
