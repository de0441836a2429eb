// The reading answers, grading, profile changes, files and request limits of lumora-devserver,
// over real HTTP.
#include "devserver_fixture.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace devtest;

namespace {

// Any value that is not text, null included, becomes an empty string. A wrong type in an answer
// then fails the caller's check (an empty date is not valid, an empty address has no prefix) where
// get<std::string>() would throw out of the test.
QString text(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Writes raw bytes on a fresh connection and reads until the server has said `expected` or closed.
QByteArray exchange(quint16 port, const QByteArray& bytes, const QByteArray& expected) {
    // Searches everything received so far, so `expected` is found even when it arrives split over
    // two reads. The loop also ends after five seconds without data or when the peer closes, and
    // returns what came until then; a failed connection returns an empty array, which the callers'
    // startsWith checks reject.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(bytes);
    QByteArray received;
    while (!received.contains(expected) && socket.waitForReadyRead(5000))
        received += socket.readAll();
    return received;
}

// `disposition` is the whole header value, so a row can leave the name out or add a filename. One
// part with value X and boundary "batas" gives --batas, the header, a blank line, X and then
// --batas--, each line ended by CRLF. With no parts only the closing delimiter remains.
QByteArray multipartBody(const QByteArray& boundary, const QList<QPair<QByteArray, QByteArray>>& parts) {
    QByteArray body;
    for (const auto& [disposition, value] : parts)
        body += "--" + boundary + "\r\nContent-Disposition: " + disposition + "\r\n\r\n" + value + "\r\n";
    return body + "--" + boundary + "--\r\n";
}

} // namespace

// Runs one server on one database for the whole class, and Qt Test calls the slots in the order
// they are declared. The reading tests come first because they rely on seeded counts; the tests
// that write come later and either look for a suitable record or compare the state before and
// after. A slot ending in _data supplies the rows for the slot of the same name. A new test that
// changes data belongs after the readers.
class DevServerDataTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void participantsAndTrend_data();
    void participantsAndTrend();
    void adminSummary();
    void assignedLogbooks();
    void activeMentors();
    void releaseNeedsNoSignIn();
    void filesBehindTheAddresses();

    void gradePersistsAcrossRestart();
    void gradeRefusalsChangeNothing_data();
    void gradeRefusalsChangeNothing();

    void profilePersistsAcrossRestart();
    void profileRefusalsChangeNothing_data();
    void profileRefusalsChangeNothing();

    void requestGuards();
    void unknownAddressesAndMethods_data();
    void unknownAddressesAndMethods();

    void missedAttendanceIsFilledInAtStart();
    void seedsTheRequestedScale();
    void refusesAForeignFileAndKeepsIt();
    void helpListsEveryOption();

private:
    std::string token(const QString& email);
    Json logbooksOf(const QString& email);

    // Declared before server_, so it is destroyed after it: the directory with the database files
    // must outlive the server object that uses them.
    QTemporaryDir dir_;
    std::unique_ptr<DevServer> server_;
    Http http_;
    // Bearer tokens by e-mail, filled by token(). Tests that restart the server clear it, so the
    // next request signs in with the new process and does not reuse a token issued by the old one.
    QMap<QString, std::string> tokens_;
};

// A failed check here makes Qt Test skip the test functions, so they can rely on a started server.
// No extra arguments are passed, which means the counts expected below are those of the default
// seed.
void DevServerDataTest::initTestCase() {
    QVERIFY(dir_.isValid());
    server_ = std::make_unique<DevServer>(dir_.filePath(QStringLiteral("data.sqlite")));
    QVERIFY2(server_->start(), qPrintable(server_->error()));
}

void DevServerDataTest::cleanupTestCase() {
    // Stopping is a check too: the value returned for the shared server has to be 0.
    QCOMPARE(server_->stop(), 0);
}

// Signs in on first use and answers from the cache afterwards. A failed sign-in is not stored: the
// caller gets an empty string and the next call tries again.
std::string DevServerDataTest::token(const QString& email) {
    if (!tokens_.contains(email)) {
        if (const std::optional<Session> session = signIn(http_, *server_, email))
            tokens_.insert(email, session->token);
    }
    return tokens_.value(email);
}

// Does not look at the status. Callers have to check that the list has entries before they use
// one, as gradeRefusalsChangeNothing does before calling front().
Json DevServerDataTest::logbooksOf(const QString& email) {
    return http_.get(server_->api(QStringLiteral("logbook/assigned/")), bearer(token(email)))
        .data()["logbooks"];
}

void DevServerDataTest::participantsAndTrend_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("count");
    // The counts belong together: the two mentors' 18 and 6 add up to the 24 the companion sees,
    // which is also the total in adminSummary. A change to the default seed has to be carried into
    // all of them.
    QTest::newRow("mentor") << "mentor@lumora.test"
                            << "mobile/mentor/participants/" << 18;
    QTest::newRow("second mentor") << "mentor2@lumora.test"
                                   << "mobile/mentor/participants/" << 6;
    QTest::newRow("companion") << "guru@lumora.test"
                               << "mobile/guru/participants/" << 24;
}

void DevServerDataTest::participantsAndTrend() {
    QFETCH(QString, email);
    QFETCH(QString, path);
    QFETCH(int, count);
    // The additional _refresh parameter must not keep the path from matching its endpoint or
    // change the answer.
    const Answer answer =
        http_.get(server_->api(path) + QStringLiteral("?_refresh=123"), bearer(token(email)));
    QVERIFY2(answer.status == 200, qPrintable(answer.describe()));
    JSON_COMPARE(answer.json["success"], Json(true));
    const Json data = answer.data();
    QVERIFY(data["participants"].is_array());
    QCOMPARE(int(data["participants"].size()), count);

    int withPhoto = 0;
    for (const Json& participant : data["participants"]) {
        QVERIFY(participant["name"].is_string());
        QVERIFY(isTextOrNull(participant["profile_photo"]));
        withPhoto += participant["profile_photo"].is_string() ? 1 : 0;
        QVERIFY(participant["phone"].is_string() && participant["school"].is_string() &&
                participant["major"].is_string());
        QVERIFY(participant["attendance_percent"].is_number_integer());
        QVERIFY(participant["attendance_percent"] >= 0 && participant["attendance_percent"] <= 100);
        QVERIFY(isTextOrNull(participant["grade"]));
        // Null stands for no attendance today. If there is a record, the check-in time is
        // required, while the check-out time may still be null.
        const Json today = participant["attendance_today"];
        QVERIFY(today.is_null() || today.is_object());
        if (today.is_object()) {
            QVERIFY(today["date"].is_string());
            QVERIFY(isClock(today["check_in_time"]));
            QVERIFY(today["check_out_time"].is_null() || isClock(today["check_out_time"]));
        }
    }
    QVERIFY(withPhoto > 0 && withPhoto < count); // some with photos, some without

    const Json trend = data["attendance_trend"];
    // The trend covers at most seven days and must not be empty, otherwise the loop below would
    // pass without checking anything.
    QVERIFY(trend.is_array() && !trend.empty() && trend.size() <= 7);
    QString previous;
    for (const Json& day : trend) {
        const QString date = text(day["date"]);
        // Comparing as text works because ISO dates have a fixed width with the year first, so
        // text order is date order. The strict comparison refuses a repeated day as well as a
        // wrong order; the first day is compared with an empty string and passes.
        QVERIFY2(QDate::fromString(date, Qt::ISODate).isValid() && date > previous, qPrintable(date));
        previous = date;
        // A day is listed only if it has at least one average. The two checks after it let the
        // other one be null, but not missing in some other form such as an empty text.
        QVERIFY(isClock(day["avg_check_in_time"]) || isClock(day["avg_check_out_time"]));
        QVERIFY(day["avg_check_in_time"].is_null() || isClock(day["avg_check_in_time"]));
        QVERIFY(day["avg_check_out_time"].is_null() || isClock(day["avg_check_out_time"]));
        QVERIFY(day["check_in_count"].is_number_integer() && day["check_out_count"].is_number_integer());
    }
}

void DevServerDataTest::adminSummary() {
    const Answer answer = http_.get(server_->api(QStringLiteral("mobile/admin/summary/")),
                                    bearer(token(QStringLiteral("admin@lumora.test"))));
    QVERIFY2(answer.status == 200, qPrintable(answer.describe()));
    const Json data = answer.data();
    QVERIFY(data.is_object());
    int figures = 0;
    // Apart from the trend, each entry has to be a plain number or text. A null, a boolean or a
    // nested value fails and the message names its key, so a new figure added to the summary is
    // checked without changing the test.
    for (const auto& [key, value] : data.items()) {
        if (key == "attendance_trend")
            continue;
        QVERIFY2(value.is_number() || value.is_string(), key.c_str());
        ++figures;
    }
    QVERIFY(figures >= 5);
    JSON_COMPARE(data["total_peserta"], Json(24));
    JSON_COMPARE(data["total_logbook"], Json(40));
    // The JSON parser tells 87.0 from 87: only the first counts as a float. The average therefore
    // has to be written with a decimal point even when it happens to be a whole number.
    QVERIFY(data["rata_rata_kehadiran"].is_number_float());
    QVERIFY(data["attendance_trend"].is_array() && !data["attendance_trend"].empty());
}

void DevServerDataTest::assignedLogbooks() {
    const Json logbooks = logbooksOf(QStringLiteral("mentor@lumora.test"));
    QVERIFY(logbooks.is_array() && logbooks.size() >= 20);
    int graded = 0, withoutEvidence = 0, severalFiles = 0, commented = 0;
    for (const Json& logbook : logbooks) {
        QVERIFY(logbook["id"].is_number_integer());
        // The key is passed as the message, so a failure says which field had the wrong type.
        for (const char* key : {"participant", "title", "summary", "date", "review_status"})
            QVERIFY2(logbook[key].is_string(), key);
        for (const char* key : {"grade", "note", "participant_comment", "participant_commented_at"})
            QVERIFY2(isTextOrNull(logbook[key]), key);
        QVERIFY(logbook["field_rating"].is_null() || logbook["field_rating"].is_number_integer());
        const bool isGraded = logbook["review_status"] == "dinilai";
        // Ties the two fields together in both directions: a logbook with status "dinilai" must
        // have a grade, and one with any other status must have null there, since the loop above
        // allows only text or null.
        QCOMPARE(logbook["grade"].is_string(), isGraded);
        graded += isGraded ? 1 : 0;
        commented += logbook["participant_comment"].is_string() ? 1 : 0;
        const Json files = logbook["evidence_files"];
        QVERIFY(files.is_array());
        withoutEvidence += files.empty() ? 1 : 0;
        severalFiles += files.size() > 1 ? 1 : 0;
        for (const Json& file : files) {
            QVERIFY(file["name"].is_string() && file["mime_type"].is_string());
            // File addresses are absolute and start with the origin of the running server, port
            // included. They must be built for the current run and cannot be compared across a
            // restart that changes the port.
            QVERIFY(text(file["url"]).startsWith(server_->origin() + QStringLiteral("/media/")));
            QVERIFY(file["file_size"].is_number_integer() && file["file_size"] > 0);
        }
    }
    // The seed has to contain both graded and ungraded logbooks. gradePersistsAcrossRestart
    // depends on that, because it needs one that is still waiting.
    QVERIFY(graded > 0 && graded < int(logbooks.size()));
    // Makes sure the seed offers the less common cases too: no files, more than one file, and a
    // participant's comment. Without them the checks in the loop would never meet these shapes.
    QVERIFY(withoutEvidence > 0 && severalFiles > 0 && commented > 0);
}

void DevServerDataTest::activeMentors() {
    const Answer answer = http_.get(server_->api(QStringLiteral("mentors/")),
                                    bearer(token(QStringLiteral("guru@lumora.test"))));
    QVERIFY2(answer.status == 200, qPrintable(answer.describe()));
    const Json mentors = answer.data()["mentors"];
    QVERIFY(mentors.is_array());
    QCOMPARE(int(mentors.size()), 6); // the retired mentor is not listed
    for (const Json& mentor : mentors) {
        for (const char* key : {"name", "email", "phone", "nip", "bidang", "posisi_jabatan"})
            QVERIFY2(mentor[key].is_string(), key);
        QVERIFY(isTextOrNull(mentor["profile_photo"]));
        QVERIFY(mentor["certifications"].is_array() && !mentor["certifications"].empty());
        // A certification needs a name, but its issuer may be null.
        for (const Json& certification : mentor["certifications"])
            QVERIFY(certification["name"].is_string() && isTextOrNull(certification["issuer"]));
    }
}

void DevServerDataTest::releaseNeedsNoSignIn() {
    // Sent without a bearer token on purpose: the version answer has to be available before
    // sign-in, unlike the mentors endpoint, which answers 401 without one.
    const Answer answer =
        http_.get(server_->api(QStringLiteral("app/windows/version/")) + QStringLiteral("?_refresh=1"));
    QVERIFY2(answer.status == 200, qPrintable(answer.describe()));
    const Json data = answer.data();
    JSON_COMPARE(data["latest_version"], Json("1.0.7"));
    QVERIFY(!text(data["release_notes"]).isEmpty());
    QVERIFY(QDate::fromString(text(data["published_at"]), Qt::ISODate).isValid());
    QVERIFY(text(data["download_url"]).startsWith(QStringLiteral("http")));
}

// Takes the addresses from the JSON answers and fetches them as they are, without a token, so it
// fails both when an address is built wrongly and when the file behind it is not served. The
// announced type and size are compared with what really arrives.
void DevServerDataTest::filesBehindTheAddresses() {
    // Every evidence file, whatever its type, is served with the size the answer announced.
    int images = 0, documents = 0;
    for (const Json& logbook : logbooksOf(QStringLiteral("mentor@lumora.test"))) {
        for (const Json& file : logbook["evidence_files"]) {
            const Answer answer = http_.get(text(file["url"]));
            QVERIFY2(answer.status == 200, qPrintable(answer.describe()));
            // The comparison is exact, so a parameter such as a charset added to the header would
            // make it fail.
            QCOMPARE(answer.contentType, QByteArray::fromStdString(file["mime_type"].get<std::string>()));
            QCOMPARE(qint64(answer.body.size()), file["file_size"].get<qint64>());
            // A PNG is decoded completely, which also catches damaged image data. Everything else
            // must be a PDF and is checked only by its first four bytes, so a third file type in
            // the seed would need a branch of its own.
            if (answer.contentType == "image/png") {
                QVERIFY(!QImage::fromData(answer.body, "PNG").isNull());
                ++images;
            } else {
                QVERIFY(answer.body.startsWith("%PDF"));
                ++documents;
            }
        }
    }
    QVERIFY(images > 0 && documents > 0);

    const Json participants = http_
                                  .get(server_->api(QStringLiteral("mobile/guru/participants/")),
                                       bearer(token(QStringLiteral("guru@lumora.test"))))
                                  .data()["participants"];
    for (const Json& participant : participants) {
        if (!participant["profile_photo"].is_string())
            continue;
        const Answer photo = http_.get(text(participant["profile_photo"]));
        QCOMPARE(photo.status, 200);
        // Data that cannot be decoded gives a null image of width 0, so the one comparison covers
        // both a broken photo and one of the wrong size.
        QCOMPARE(QImage::fromData(photo.body, "PNG").width(), 160);
    }
    // An address with no file behind it has to give 404 in the usual refusal form.
    const Answer missing = http_.get(server_->origin() + QStringLiteral("/media/evidence/999999.png"));
    QCOMPARE(missing.status, 404);
    QVERIFY(missing.isRefusal());
}

void DevServerDataTest::gradePersistsAcrossRestart() {
    const QString mentor = QStringLiteral("mentor@lumora.test");
    const Json before = logbooksOf(mentor);
    // Picks a logbook that is not graded yet, so the status read back after the restart can only
    // come from the grade posted here and not from the seed.
    const auto waiting = std::find_if(before.begin(), before.end(), [](const Json& logbook) {
        return logbook["review_status"] != "dinilai";
    });
    QVERIFY(waiting != before.end());
    // Kept as a JSON value so it can be sent back and compared below without a conversion.
    const Json id = (*waiting)["id"];
    const Answer graded = http_.postJson(
        server_->api(QStringLiteral("logbook/nilai/")),
        {{"logbook_id", id}, {"nilai", "A"}, {"rating_lapangan", 5}, {"catatan", "Rapi dan lengkap."}},
        bearer(token(mentor)));
    QVERIFY2(graded.status == 200, qPrintable(graded.describe()));
    JSON_COMPARE(graded.json["success"], Json(true));
    JSON_COMPARE(graded.data()["review_status"], Json("dinilai"));

    // The restart is the point of the test: what is read afterwards comes from the database file
    // and not from the memory of the process that took the grade. Clearing the tokens makes
    // logbooksOf sign in again.
    QVERIFY2(server_->restart(), qPrintable(server_->error()));
    tokens_.clear();
    for (const Json& logbook : logbooksOf(mentor)) {
        if (logbook["id"] != id)
            continue;
        JSON_COMPARE(logbook["review_status"], Json("dinilai"));
        JSON_COMPARE(logbook["grade"], Json("A"));
        JSON_COMPARE(logbook["field_rating"], Json(5));
        JSON_COMPARE(logbook["note"], Json("Rapi dan lengkap."));
        // Returning on the match is what makes the QFAIL after the loop mean that the logbook was
        // not in the list at all.
        return;
    }
    QFAIL("the graded logbook is gone");
}

void DevServerDataTest::gradeRefusalsChangeNothing_data() {
    QTest::addColumn<QByteArray>("body"); // ID: one of the mentor's logbooks; OTHER: another mentor's
    QTest::addColumn<int>("status");
    // The valid remaining fields without braces or logbook_id, so a row can put its own logbook_id
    // in front and have only that one thing wrong.
    const QByteArray valid = R"("nilai":"B","rating_lapangan":4,"catatan":"Cukup")";
    // The statuses follow how far the body can be understood: 400 if it is not a JSON object,
    // which includes a well-formed array, 422 if it is an object with a missing or unsuitable
    // field, and 404 or 403 if the fields are fine but the logbook does not exist or belongs to
    // another mentor.
    QTest::newRow("not JSON") << QByteArray("logbook_id=ID") << 400;
    QTest::newRow("array") << QByteArray("[ID]") << 400;
    QTest::newRow("logbook_id missing") << "{" + valid + "}" << 422;
    // The placeholder is replaced inside the quotes too, so the row sends the right number as text
    // and is refused for its type alone.
    QTest::newRow("logbook_id as text") << R"({"logbook_id":"ID",)" + valid + "}" << 422;
    QTest::newRow("catatan missing") << QByteArray(R"({"logbook_id":ID,"nilai":"B","rating_lapangan":4})")
                                     << 422;
    QTest::newRow("catatan blank")
        << QByteArray(R"({"logbook_id":ID,"nilai":"B","rating_lapangan":4,"catatan":"  "})") << 422;
    QTest::newRow("catatan a number")
        << QByteArray(R"({"logbook_id":ID,"nilai":"B","rating_lapangan":4,"catatan":7})") << 422;
    QTest::newRow("grade F") << QByteArray(
                                    R"({"logbook_id":ID,"nilai":"F","rating_lapangan":4,"catatan":"x"})")
                             << 422;
    QTest::newRow("grade lower case")
        << QByteArray(R"({"logbook_id":ID,"nilai":"a","rating_lapangan":4,"catatan":"x"})") << 422;
    QTest::newRow("rating 0") << QByteArray(
                                     R"({"logbook_id":ID,"nilai":"B","rating_lapangan":0,"catatan":"x"})")
                              << 422;
    QTest::newRow("rating 6") << QByteArray(
                                     R"({"logbook_id":ID,"nilai":"B","rating_lapangan":6,"catatan":"x"})")
                              << 422;
    QTest::newRow("rating as text")
        << QByteArray(R"({"logbook_id":ID,"nilai":"B","rating_lapangan":"4","catatan":"x"})") << 422;
    QTest::newRow("rating with a fraction")
        << QByteArray(R"({"logbook_id":ID,"nilai":"B","rating_lapangan":4.5,"catatan":"x"})") << 422;
    QTest::newRow("unknown logbook") << R"({"logbook_id":987654,)" + valid + "}" << 404;
    QTest::newRow("another mentor's logbook") << R"({"logbook_id":OTHER,)" + valid + "}" << 403;
    // chopped(1) removes the closing quote of "Cukup", so the 1,228,800 letters continue that text
    // before the quote and brace close it. The body stays well-formed JSON with valid field types,
    // which leaves its size as the reason for the refusal.
    QTest::newRow("oversized") << R"({"logbook_id":ID,)" + valid.chopped(1) + QByteArray(1200 * 1024, 'x') +
                                      "\"}"
                               << 413;
}

void DevServerDataTest::gradeRefusalsChangeNothing() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const QString mentor = QStringLiteral("mentor@lumora.test");
    const Json before = logbooksOf(mentor);
    // The second mentor's logbooks are watched as well, so a grade that is refused but still
    // written to the other mentor's logbook would be noticed.
    const Json others = logbooksOf(QStringLiteral("mentor2@lumora.test"));
    // front() on an empty list is undefined, so both lists are checked before an id is taken from
    // them.
    QVERIFY(!before.empty() && !others.empty());
    body.replace("OTHER", QByteArray::number(others.front()["id"].get<qint64>()));
    // Replacement is case-sensitive, so the key "logbook_id" keeps its name and only the
    // upper-case placeholder changes. `body` is this row's own copy.
    body.replace("ID", QByteArray::number(before.front()["id"].get<qint64>()));

    const Answer answer = http_.post(server_->api(QStringLiteral("logbook/nilai/")), "application/json", body,
                                     bearer(token(mentor)));
    QVERIFY2(answer.status == status, qPrintable(answer.describe()));
    QVERIFY2(answer.isRefusal(), qPrintable(answer.describe()));
    // Compares the complete lists, order included, so a change to any field of any logbook fails
    // and not just one to the grade.
    JSON_COMPARE(logbooksOf(mentor), before);
    JSON_COMPARE(logbooksOf(QStringLiteral("mentor2@lumora.test")), others);
}

void DevServerDataTest::profilePersistsAcrossRestart() {
    const QString email = QStringLiteral("mentor2@lumora.test");
    const QString url = server_->api(QStringLiteral("profile/"));
    const QList<QPair<QString, QString>> fields = {
        {QStringLiteral("name"), QStringLiteral("Agus Setiawan, S.Kom.")},
        {QStringLiteral("email"), email},
        {QStringLiteral("phone"), QStringLiteral("0812 3456 7890")},
        {QStringLiteral("nip"), QStringLiteral("199001052015031099")},
        {QStringLiteral("bidang"), QStringLiteral("Keamanan Informasi")},
        {QStringLiteral("posisi_jabatan"), QStringLiteral("Pranata Komputer Ahli Madya")},
    };
    const Answer saved = http_.postForm(url, fields, bearer(token(email)));
    QVERIFY2(saved.status == 200, qPrintable(saved.describe()));
    JSON_COMPARE(saved.json["success"], Json(true));
    const Json user = saved.data();
    QVERIFY(user["id"].is_number_integer());
    JSON_COMPARE(user["role"], Json("mentor"));
    JSON_COMPARE(user["name"], Json("Agus Setiawan, S.Kom."));
    JSON_COMPARE(user["bidang"], Json("Keamanan Informasi"));

    // Sending only the phone, empty, clears it to the empty text and leaves the rest.
    const Answer cleared = http_.postForm(url, {{QStringLiteral("phone"), QString()}}, bearer(token(email)));
    QVERIFY2(cleared.status == 200, qPrintable(cleared.describe()));
    JSON_COMPARE(cleared.data()["phone"], Json(""));
    JSON_COMPARE(cleared.data()["name"], Json("Agus Setiawan, S.Kom."));

    QVERIFY2(server_->restart(), qPrintable(server_->error()));
    tokens_.clear();
    // Signs in directly because the user object that comes with the session is needed, and token()
    // keeps only the token. The object comes from the restarted server, so it shows what was
    // stored.
    const std::optional<Session> session = signIn(http_, *server_, email);
    QVERIFY(session);
    JSON_COMPARE(session->user["name"], Json("Agus Setiawan, S.Kom."));
    JSON_COMPARE(session->user["phone"], Json(""));
    JSON_COMPARE(session->user["nip"], Json("199001052015031099"));
    JSON_COMPARE(session->user["posisi_jabatan"], Json("Pranata Komputer Ahli Madya"));
    const Json mentors =
        http_.get(server_->api(QStringLiteral("mentors/")), bearer(session->token)).data()["mentors"];
    // The change must also reach the mentors list that other accounts read, not just the profile
    // returned at sign-in. Name and field are matched on the same entry.
    QVERIFY(std::any_of(mentors.begin(), mentors.end(), [](const Json& mentor) {
        return mentor["name"] == "Agus Setiawan, S.Kom." && mentor["bidang"] == "Keamanan Informasi";
    }));
}

void DevServerDataTest::profileRefusalsChangeNothing_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // The boundary named here has to match the one given to multipartBody in the rows, or a row
    // would fail for a reason other than the one it names.
    const QByteArray form = "multipart/form-data; boundary=batas";
    auto field = [](const char* name) { return QByteArray("form-data; name=\"") + name + "\""; };
    const QString mentor = QStringLiteral("mentor@lumora.test");
    // 400 is for a body that cannot be read as a form: wrong type, no boundary, no end, or a part
    // without a name. 422 is for a form that can be read but whose contents are not accepted.
    QTest::newRow("JSON instead of a form")
        << mentor << QByteArray("application/json") << QByteArray(R"({"name":"X"})") << 400;
    QTest::newRow("no boundary") << mentor << QByteArray("multipart/form-data")
                                 << multipartBody("batas", {{field("name"), "X"}}) << 400;
    QTest::newRow("no closing boundary")
        << mentor << form << QByteArray("--batas\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nX")
        << 400;
    QTest::newRow("part without a name")
        << mentor << form << multipartBody("batas", {{"form-data", "X"}}) << 400;
    // Only the closing delimiter: a complete form with nothing in it, so it gets 422, while the
    // unfinished form above gets 400.
    QTest::newRow("no fields") << mentor << form << QByteArray("--batas--\r\n") << 422;
    QTest::newRow("blank name") << mentor << form << multipartBody("batas", {{field("name"), "   "}}) << 422;
    QTest::newRow("malformed e-mail")
        << mentor << form << multipartBody("batas", {{field("email"), "bukan-email"}}) << 422;
    // Written with capitals to show that letter case makes no difference when looking for an
    // address already in use.
    QTest::newRow("another account's e-mail")
        << mentor << form << multipartBody("batas", {{field("email"), "ADMIN@lumora.test"}}) << 422;
    QTest::newRow("letters in the phone")
        << mentor << form << multipartBody("batas", {{field("phone"), "0812-abc"}}) << 422;
    // The valid name beside the unknown field matters: the request must be refused as a whole,
    // without saving the part that would have been acceptable.
    QTest::newRow("unknown field, valid name")
        << mentor << form << multipartBody("batas", {{field("name"), "Rina"}, {field("role"), "admin"}})
        << 422;
    QTest::newRow("field twice") << mentor << form
                                 << multipartBody("batas", {{field("name"), "A"}, {field("name"), "B"}})
                                 << 422;
    QTest::newRow("file instead of text")
        << mentor << form
        << multipartBody("batas", {{QByteArray("form-data; name=\"name\"; filename=\"nama.txt\""), "Rina"}})
        << 422;
    // The bytes 0xFF and 0xFE never occur in UTF-8, so this value cannot be read as text.
    QTest::newRow("not UTF-8") << mentor << form << multipartBody("batas", {{field("name"), "Rina \xff\xfe"}})
                               << 422;
    // The mentor in profilePersistsAcrossRestart may set this same field, so which fields are
    // accepted depends on the role of the account.
    QTest::newRow("staff number from a companion") << QStringLiteral("guru@lumora.test") << form
                                                   << multipartBody("batas", {{field("nip"), "123"}}) << 422;
    QTest::newRow("oversized") << mentor << form
                               << multipartBody("batas", {{field("name"), QByteArray(9 * 1024 * 1024, 'R')}})
                               << 413;
}

void DevServerDataTest::profileRefusalsChangeNothing() {
    QFETCH(QString, email);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    // Signing in before and after gives two complete user objects to compare, so a refusal that
    // still saved any one of the fields returned there is caught.
    const std::optional<Session> before = signIn(http_, *server_, email);
    QVERIFY(before);
    const Answer answer =
        http_.post(server_->api(QStringLiteral("profile/")), contentType, body, bearer(before->token));
    QVERIFY2(answer.status == status, qPrintable(answer.describe()));
    QVERIFY2(answer.isRefusal(), qPrintable(answer.describe()));
    const std::optional<Session> after = signIn(http_, *server_, email);
    QVERIFY(after);
    JSON_COMPARE(after->user, before->user);
}

// Writes HTTP by hand over plain sockets, because these cases depend on when the bytes are sent
// and on headers that an ordinary client sets by itself.
void DevServerDataTest::requestGuards() {
    const QByteArray login = R"({"email":"admin@lumora.test","password":"lumora-demo"})";
    // Ends after a header line without the blank line that closes the head, so each case can add
    // its own headers and must finish with an empty line.
    const QByteArray head = "POST /_/mng/api/v1/auth/login/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/json\r\n";

    // "Expect: 100-continue" is answered, then the body is handled as usual.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server_->port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(head + "Expect: 100-continue\r\nContent-Length: " + QByteArray::number(login.size()) +
                 "\r\n\r\n");
    QByteArray received;
    // The body is held back until the interim answer is complete. If the server waited for the
    // body first, nothing would arrive and the loop would end after five seconds with the check
    // below failing.
    while (!received.contains("\r\n\r\n") && socket.waitForReadyRead(5000))
        received += socket.readAll();
    QVERIFY2(received.startsWith("HTTP/1.1 100 Continue\r\n\r\n"), received.constData());
    socket.write(login);
    // `received` still begins with the interim answer, so the final status is searched for inside
    // it and not expected at the start.
    while (!received.contains("\"token\"") && socket.waitForReadyRead(5000))
        received += socket.readAll();
    QVERIFY2(received.contains("HTTP/1.1 200"), received.constData());

    // An announced oversized body is refused before it is sent.
    const QByteArray tooLarge =
        exchange(server_->port(), head + "Expect: 100-continue\r\nContent-Length: 5000000\r\n\r\n", "}");
    QVERIFY2(tooLarge.startsWith("HTTP/1.1 413") && tooLarge.contains("\"message\""), tooLarge.constData());
    QVERIFY(!tooLarge.contains("100 Continue"));

    // A body without a declared length cannot be bounded and is refused.
    const QByteArray chunked =
        exchange(server_->port(), head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhallo\r\n0\r\n\r\n", "}");
    QVERIFY2(chunked.startsWith("HTTP/1.1 411") && chunked.contains("\"message\""), chunked.constData());

    // Several requests on one connection, the second one's head split across writes.
    QTcpSocket reused;
    reused.connectToHost(QStringLiteral("127.0.0.1"), server_->port());
    QVERIFY(reused.waitForConnected(5000));
    const QByteArray get = "GET /_/mng/api/v1/app/windows/version/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The first write carries the complete sign-in request and the first 20 bytes of the next one,
    // up to "GET /_/mng/api/v1/ap". The server has to keep those bytes after the first body and
    // join them to the rest.
    reused.write(head + "Content-Length: " + QByteArray::number(login.size()) + "\r\n\r\n" + login +
                 get.left(20));
    reused.flush();
    // Flushing and waiting keeps the two pieces apart; written back to back they could arrive
    // together and the split head would not be tested.
    QTest::qWait(100);
    reused.write(get.mid(20));
    QByteArray both;
    // Both answers are collected in one buffer, as they may arrive in one read or several. The
    // loop waits for two status lines, and "latest_version" then shows that the second request was
    // answered too.
    while (both.count("HTTP/1.1 200") < 2 && reused.waitForReadyRead(5000))
        both += reused.readAll();
    QCOMPARE(both.count("HTTP/1.1 200"), 2);
    QVERIFY(both.contains("latest_version"));
}

void DevServerDataTest::unknownAddressesAndMethods_data() {
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown endpoint") << QByteArray("GET") << "/_/mng/api/v1/logbook/hapus/" << 404;
    QTest::newRow("outside the API") << QByteArray("GET") << "/index.html" << 404;
    // No token is sent in this table, yet the answer is 405 and not 401: the method is checked
    // before the sign-in.
    QTest::newRow("wrong method") << QByteArray("DELETE") << "/_/mng/api/v1/mentors/" << 405;
    QTest::newRow("sign-in by GET") << QByteArray("GET") << "/_/mng/api/v1/auth/login/" << 405;
    // %6D is the letter m, so the path decodes to the mentors endpoint. 401 proves that it was
    // found and only the sign-in is missing; an undecoded path would give 404.
    QTest::newRow("percent-encoded path reaches its endpoint")
        << QByteArray("GET") << "/_/mng/api/v1/%6Dentors/" << 401;
    // %2F decodes to a slash, so the name becomes ../../data.sqlite, the file name of the shared
    // database. It must be answered like any unknown file.
    QTest::newRow("media path escape") << QByteArray("GET") << "/media/evidence/..%2F..%2Fdata.sqlite" << 404;
}

void DevServerDataTest::unknownAddressesAndMethods() {
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(int, status);
    const Answer answer = http_.send(verb, server_->origin() + path);
    QVERIFY2(answer.status == status, qPrintable(answer.describe()));
    QVERIFY(answer.isRefusal());
}

void DevServerDataTest::missedAttendanceIsFilledInAtStart() {
    const QString companion = QStringLiteral("guru@lumora.test");
    const QString url = server_->api(QStringLiteral("mobile/guru/participants/"));
    const Json before = http_.get(url, bearer(token(companion))).data();
    QVERIFY(before["participants"].is_array());

    // As if the service had been stopped a week ago, halfway through a day.
    QVERIFY(server_->stop() == 0);
    {
        // The inner block ends the life of `db` and `query` before removeDatabase is called; Qt
        // requires that no object still uses the connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        db.setDatabaseName(server_->database());
        QVERIFY(db.open());
        const QString weekAgo = QDate::currentDate().addDays(-7).toString(Qt::ISODate);
        QSqlQuery query(db);
        // If today were day 20, the rows of days 14 to 20 are deleted here, and day 13 then loses
        // its check-out times. Day 13 is the harder case: its rows exist but are unfinished, so
        // adding the missing days alone would not restore it.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM attendance WHERE date > '%1'").arg(weekAgo)));
        QVERIFY(query.exec(
            QStringLiteral("UPDATE attendance SET check_out = NULL WHERE date = '%1'").arg(weekAgo)));
        // The stored marker has to go back as well, so that it agrees with the rows left in the
        // table and the start has a week to fill in.
        QVERIFY(query.exec(
            QStringLiteral("UPDATE meta SET value = '%1' WHERE key = 'attendance_through'").arg(weekAgo)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    QVERIFY2(server_->start(), qPrintable(server_->error()));
    tokens_.clear();
    const Answer after = http_.get(server_->api(QStringLiteral("mobile/guru/participants/")),
                                   bearer(token(companion))); // a new port
    QVERIFY2(after.status == 200, qPrintable(after.describe()));
    // Photo addresses carry the port; the attendance must come back exactly.
    auto attendance = [](const Json& data) {
        Json result = {{"trend", data["attendance_trend"]}, {"participants", Json::array()}};
        for (const Json& participant : data["participants"])
            result["participants"].push_back(
                {participant["id"], participant["attendance_percent"], participant["attendance_today"]});
        return result;
    };
    // Exact equality means the filling in has to be repeatable: the same day and participant must
    // get the same times as when the data was first made.
    JSON_COMPARE(attendance(after.data()), attendance(before));
}

void DevServerDataTest::seedsTheRequestedScale() {
    // A server and database of its own, so the larger data set does not disturb the counts of the
    // shared one. It gets a separate Http and fresh sign-ins, because the cached tokens belong to
    // the other server.
    DevServer large(dir_.filePath(QStringLiteral("large.sqlite")));
    QVERIFY2(large.start({QStringLiteral("--participants"), QStringLiteral("300")}),
             qPrintable(large.error()));
    Http http;
    const std::optional<Session> companion = signIn(http, large, QStringLiteral("guru@lumora.test"));
    QVERIFY(companion);
    const Answer participants =
        http.get(large.api(QStringLiteral("mobile/guru/participants/")), bearer(companion->token));
    QCOMPARE(int(participants.data()["participants"].size()), 300);
    const std::optional<Session> admin = signIn(http, large, QStringLiteral("admin@lumora.test"));
    QVERIFY(admin);
    const Json summary =
        http.get(large.api(QStringLiteral("mobile/admin/summary/")), bearer(admin->token)).data();
    JSON_COMPARE(summary["total_peserta"], Json(300));
    // The same ratio as the default seed, five logbooks for three participants: 24 give 40 and 300
    // give 500.
    JSON_COMPARE(summary["total_logbook"], Json(500)); // logbooks grow with the participants
    QCOMPARE(large.stop(), 0);
}

// A file that is not a database, for instance after a mistyped path, must make the program stop
// with exit code 1 before it listens, and its contents must stay as they were. The text is read
// back and compared in full.
void DevServerDataTest::refusesAForeignFileAndKeepsIt() {
    const QString path = dir_.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("catatan pribadi, bukan database\n");
    file.close();
    int exitCode = 0;
    // Port 0 lets the system choose a free port, so a port already in use cannot be the cause of
    // the exit code.
    const QByteArray output = runDevServer(
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"), path}, &exitCode);
    QVERIFY2(exitCode == 1, output.constData());
    QVERIFY(!output.contains("listening"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("catatan pribadi, bukan database\n"));
}

void DevServerDataTest::helpListsEveryOption() {
    // Starts at -1 so that a run which never sets the code cannot pass as a success.
    int exitCode = -1;
    const QByteArray help = runDevServer({QStringLiteral("--help")}, &exitCode);
    QCOMPARE(exitCode, 0);
    // A new command-line option should be added to this list too, since the test knows only the
    // names written here.
    for (const char* option : {"--port", "--database", "--reset", "--access-ttl", "--refresh-ttl",
                               "--demo-password", "--participants", "--help"})
        QVERIFY2(help.contains(option), option);
    QVERIFY(help.simplified().contains("Demo only, never in production.")); // the text is wrapped
}

QTEST_MAIN(DevServerDataTest)
#include "tst_devserver_data.moc"
