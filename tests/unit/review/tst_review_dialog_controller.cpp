// The review dialog's logic: starting values from a logbook, the evidence lines, the check of the
// feedback, and the save through a signed-in shell against a scripted service on 127.0.0.1 (success,
// each kind of failure, the dialog closed while the request runs, a renewed token).
#include "gate_test_support.h"
#include "review/review_dialog_controller.h"
#include "shell/shell_controller.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <stdexcept>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

// Routes are matched whole against RecordedRequest::route, so both are written without a leading
// slash and with the trailing one.
const QString gradeRoute = QStringLiteral("logbook/nilai/");
const QString logbooksRoute = QStringLiteral("logbook/assigned/");

// One logbook as the shell's list model hands it to the dialog; `members` is the inside of its object.
LogbookView logbookFrom(const QByteArray& members) {
    // `members` is spliced between the braces as it is, so it must be comma-separated pairs with
    // no comma at the end. Going through the real reader and list model means the tests see a
    // logbook after parsing, not a hand-filled view.
    const QByteArray body = R"({"data":{"logbooks":[{)" + members + "}]}}";
    LogbookListModel model;
    model.setRecords(readWindowsLogbooks(JsonDocument::parse(body.toStdString())));
    // The view is taken out by value, because the model is a local that ends with this function.
    return model.get(0).value<LogbookView>();
}

// Carries no grade, field rating or note, so a dialog on it shows the fallbacks B, 4 and an empty
// note. It has no trailing comma: callers put extra pairs in front with their own comma, or append
// them with a leading one. The id 41 comes back in the expected request body.
const QByteArray ungraded =
    R"("id":41,"participant":"Budi","title":"Instalasi jaringan","date":"2026-03-02",)"
    R"("summary":"Memasang switch.","review_status":"pending_review")";

// A queue of logbooks 1..n as the page lists them; `graded` ids carry the status "dinilai", and
// logbook 3 has the grade "a".
std::unique_ptr<LogbookListModel> queueOf(int count, const QList<int>& graded = {}) {
    // The model is returned on the heap so that its address stays the same for setQueue(), which
    // takes a plain pointer. Callers keep it in a local declared before the controller, so it
    // outlives the controller.
    QJsonArray entries;
    for (int id = 1; id <= count; ++id)
        entries.append(QJsonObject{{"id", id},
                                   {"title", QStringLiteral("L%1").arg(id)},
                                   {"grade", id == 3 ? "a" : ""},
                                   {"review_status", graded.contains(id) ? "dinilai" : "pending"}});
    const QJsonObject body{{"data", QJsonObject{{"logbooks", entries}}}};
    auto model = std::make_unique<LogbookListModel>();
    model->setRecords(readWindowsLogbooks(JsonDocument::parse(QJsonDocument(body).toJson().toStdString())));
    return model;
}

// Keeps the row order, which the queue rules depend on.
QList<LogbookView> viewsOf(const LogbookListModel& model) {
    QList<LogbookView> views;
    for (int row = 0; row < model.rowCount(); ++row)
        views.append(model.get(row).value<LogbookView>());
    return views;
}

// A submit that fails without a request: not a failure of the HTTP client.
QCoro::Task<> failingSubmit(qint64, QString, int, QString) {
    // The co_return after the throw is what makes this a coroutine. The exception is then stored
    // in the task and comes out where the task is awaited; without it this would be a plain
    // function throwing straight into the caller.
    throw FormatException(QStringLiteral("Jawaban tidak terbaca."));
    co_return;
}

// A signed-in mentor's shell on a scripted service. The service answers the shell's reading requests
// with empty lists and the grading as `gradeReply` says.
struct SignedInShell {
    // With `baseUrl` given, the gate talks to that address and the scripted server still runs but
    // gets no requests. `receiveTimeout` bounds the wait for an answer, so a test with a delayed
    // reply has to keep the delay below it: the default 1000 ms leaves room for the 200 and 300 ms
    // delays used here.
    explicit SignedInShell(std::optional<QUrl> baseUrl = std::nullopt,
                           std::chrono::milliseconds receiveTimeout = 1000ms)
        : server([this](const RecordedRequest& request) { return answer(request); }) {
        // The session has to be in the store before the gate is built, since the gate reads it
        // from there to reach the Shell view without a sign-in.
        storeSession(*store, "mentor", QStringLiteral("token-1"), 3600);
        gate = std::make_unique<SessionGate>(
            store, ApiOptions{baseUrl.value_or(server.baseUrl()), 1000ms, receiveTimeout});
        QTRY_VERIFY(gate->view() == SessionGate::Shell);
        shell = std::make_unique<ShellController>(gate.get(), 3600s);
        // Waits until the shell's first load is over, so that its requests are already counted
        // when a test notes a starting count and cannot arrive in the middle of it.
        QTRY_VERIFY(!shell->reloading());
    }

    // Called by the server for every request. The grading route goes to the replaceable
    // gradeReply, a refresh hands out token-2, and anything else gets an empty success.
    // readingDelayMs slows that last group alone; a grading reply sets its own delay.
    ScriptedReply answer(const RecordedRequest& request) {
        if (request.route == gradeRoute)
            return gradeReply(request);
        if (request.route == QLatin1String("auth/refresh/"))
            return ScriptedReply::json(
                200,
                R"({"success":true,"data":{"token":"token-2","refresh_token":"refresh-2","expires_in":3600}})");
        ScriptedReply reply = ScriptedReply::json(200, R"({"success":true,"data":{}})");
        reply.delayMs = readingDelayMs;
        return reply;
    }

    // A dialog on `logbook` with `note` typed.
    std::unique_ptr<ReviewDialogController> dialog(const QString& note,
                                                   const QByteArray& logbook = ungraded) const {
        // Built the way QML does it, with setters instead of constructor arguments. The note goes
        // in after the logbook, because the note is one of the values a logbook starts the dialog
        // with. The shell is passed as a plain pointer, so the dialog must not be used after this
        // struct is gone.
        auto controller = std::make_unique<ReviewDialogController>();
        controller->setShell(shell.get());
        controller->setLogbook(logbookFrom(logbook));
        controller->setNote(note);
        return controller;
    }

    // Lists the grading requests in the order they arrived. A request counts from its arrival,
    // even while its reply is still being delayed, which lets a test wait for "sent but not
    // answered".
    QList<RecordedRequest> grades() const { return server.requestsTo(gradeRoute); }

    // Looked up anew for each grading request, so a test may swap it between two saves.
    std::function<ScriptedReply(const RecordedRequest&)> gradeReply = [](const RecordedRequest&) {
        return ScriptedReply::json(200, R"({"success":true})");
    };
    int readingDelayMs = 0;
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    // The order of these members matters. The server's callback reads gradeReply and
    // readingDelayMs, so they are declared, and thus initialised, before it. Destruction runs
    // backwards: the shell goes before the gate whose pointer it holds, and both go before the
    // server they talk to.
    ScriptedServer server;
    std::unique_ptr<SessionGate> gate;
    std::unique_ptr<ShellController> shell;
};

} // namespace

// The class has no data members, so the tests share no state and can run alone or in any order. Qt
// Test runs each private slot as a test, except that a slot ending in `_data` supplies the rows
// for the one named without the suffix.
class ReviewDialogControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rules behind the rows: a missing grade or one outside A to E becomes B, a lower-case
    // letter is raised, a missing rating becomes 4 and a given one is held within 1 to 5. Each
    // `members` value ends in a comma because the ungraded logbook is appended to it.
    void initialValues_data() {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("ratingText");
        QTest::addColumn<QString>("note");
        QTest::addRow("nothing given") << QByteArray() << "B" << 4.0 << "Rating lapangan: 4 / 5"
                                       << "";
        // An F is not pulled to the nearest grade E; it falls back to B like any unknown text.
        QTest::addRow("a single f") << QByteArray(R"("grade":"f",)") << "B" << 4.0 << "Rating lapangan: 4 / 5"
                                    << "";
        QTest::addRow("two letters") << QByteArray(R"("grade":"AB",)") << "B" << 4.0
                                     << "Rating lapangan: 4 / 5"
                                     << "";
        QTest::addRow("lower-case c") << QByteArray(R"("grade":"c","field_rating":2,"note":"Rapi",)") << "C"
                                      << 2.0 << "Rating lapangan: 2 / 5"
                                      << "Rapi";
        // A rating of 0 counts as given: it is raised to the lower bound 1, and does not turn into
        // the 4 used for a missing rating.
        QTest::addRow("rating 0") << QByteArray(R"("grade":"A","field_rating":0,)") << "A" << 1.0
                                  << "Rating lapangan: 1 / 5"
                                  << "";
        QTest::addRow("rating 9") << QByteArray(R"("field_rating":9,"note":"",)") << "B" << 5.0
                                  << "Rating lapangan: 5 / 5"
                                  << "";
    }
    void initialValues() {
        QFETCH(QByteArray, members);
        QFETCH(QString, grade);
        QFETCH(double, rating);
        // The empty submit function is enough here, since nothing is saved.
        ReviewDialogController review(logbookFrom(members + ungraded), {});
        QCOMPARE(review.grade(), grade);
        // The index is the position in grades(), so B gives 1 and C gives 2. A grade missing from
        // that list would make indexOf() return -1.
        QCOMPARE(review.gradeIndex(), review.grades().indexOf(grade));
        QCOMPARE(review.rating(), rating);
        QTEST(review.ratingText(), "ratingText");
        QTEST(review.note(), "note");
        QVERIFY(!review.busy());
        QVERIFY(!review.hasError());
        QCOMPARE(review.saveText(), QStringLiteral("Simpan penilaian"));
    }

    void choicesStayInRange() {
        ReviewDialogController review(logbookFrom(ungraded), {});
        QCOMPARE(review.grades(), QStringList({"A", "B", "C", "D", "E"}));
        review.setGradeIndex(4);
        QCOMPARE(review.grade(), QStringLiteral("E"));
        // -1 is what a Qt combo box reports when nothing is selected. It leads back to the default
        // B instead of keeping the E chosen before.
        review.setGradeIndex(-1);
        QCOMPARE(review.grade(), QStringLiteral("B"));
        // 0.2 is below the range and is raised to 1, not rounded to 0. The text further down shows
        // the rating as a whole number, "3" and not "3.0".
        review.setRating(0.2);
        QCOMPARE(review.rating(), 1.0);
        review.setRating(3.0);
        QCOMPARE(review.ratingText(), QStringLiteral("Rating lapangan: 3 / 5"));
    }

    // The first two columns are QVariant so that a row can say "not given" with an invalid value,
    // which differs from an empty type or a size of 0.
    void evidenceMetadataRules_data() {
        QTest::addColumn<QVariant>("mimeType");
        QTest::addColumn<QVariant>("fileSize");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        // 100 / 1024 is about 0.1, yet the line reads 1 KB, so that a small file does not appear
        // as 0 KB.
        QTest::addRow("100 bytes") << none << QVariant(100) << "1 KB";
        // The unit is chosen from the byte count before rounding: one byte short of 1 MiB is
        // 1023.999 KB and shows as 1024 KB, and the next byte switches to MB.
        QTest::addRow("1048575 bytes") << none << QVariant(1048575) << "1024 KB";
        QTest::addRow("1048576 bytes") << none << QVariant(1048576) << "1.0 MB";
        QTest::addRow("1.5 MiB") << none << QVariant(1572864) << "1.5 MB";
        // A size of 0 is left out together with the separator, as is the negative size in the last
        // row.
        QTest::addRow("type, size 0") << QVariant("application/pdf") << QVariant(0) << "application/pdf";
        QTest::addRow("half a KB up") << none << QVariant(1536) << "2 KB";
        // 2560 / 1024 is exactly 2.5. Rounding halves to the even neighbour would give 2, so this
        // row tells the two ways of rounding apart.
        QTest::addRow("2.5 KB away from zero") << none << QVariant(2560) << "3 KB";
        // 1310720 / 1048576 is exactly 1.25, the same question at one decimal: 1.3 is expected,
        // where half-to-even formatting would give 1.2.
        QTest::addRow("1.25 MiB half up") << none << QVariant(1310720) << "1.3 MB";
        QTest::addRow("just under 2 MiB") << none << QVariant(2097151) << "2.0 MB";
        // 12800 / 1024 = 12.5 gives 13 KB. The bullet appears because both parts are present.
        QTest::addRow("type and size")
            << QVariant("image/png") << QVariant(12800) << "image/png \u2022 13 KB";
        QTest::addRow("empty type, no size") << QVariant("") << none << "";
        QTest::addRow("negative size") << QVariant("image/jpeg") << QVariant(-5) << "image/jpeg";
    }
    void evidenceMetadataRules() {
        QFETCH(QVariant, mimeType);
        QFETCH(QVariant, fileSize);
        // QVariant("") is valid, so the empty type reaches the function as a present but empty
        // string, while `none` becomes nullopt.
        const std::optional<QString> type =
            mimeType.isValid() ? std::optional(mimeType.toString()) : std::nullopt;
        const std::optional<std::int64_t> size =
            fileSize.isValid() ? std::optional<std::int64_t>(fileSize.toLongLong()) : std::nullopt;
        QTEST(evidenceMetadata(type, size), "expected");
    }

    // What the dialog shows of a logbook, as its QML binds it.
    void dialogTexts() {
        // The first file has a name, type and size, the second a URL alone. The empty summary and
        // empty comment time have to count as absent. The `\/` in the addresses is JSON's escaped
        // slash and is read as a plain one.
        ReviewDialogController review(
            logbookFrom(R"("id":3,"participant":"Ayu","title":"Laporan","date":"2026-03-01","summary":"",)"
                        R"("participant_comment":"Sudah saya perbaiki.","participant_commented_at":"",)"
                        R"("evidence_files":[{"name":"foto.jpg","url":"http:\/\/127.0.0.1\/a.jpg",)"
                        R"("mime_type":"image/jpeg","file_size":2048},{"url":"http:\/\/127.0.0.1\/b.pdf"}])"),
            {});
        QCOMPARE(review.title(), QStringLiteral("Review Laporan"));
        QCOMPARE(review.byline(), QStringLiteral("Ayu \u2022 2026-03-01"));
        QVERIFY(!review.hasSummary());
        QCOMPARE(review.summaryText(), QStringLiteral("Peserta tidak menyertakan uraian pekerjaan."));
        QCOMPARE(review.evidenceHeader(), QStringLiteral("Bukti pekerjaan (2)"));
        const QVariantList files = review.evidence();
        QCOMPARE(files.size(), 2);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE(
            files[0].value<EvidenceEntry>(),
            (EvidenceEntry{"foto.jpg", QStringLiteral("image/jpeg \u2022 2 KB"), "http://127.0.0.1/a.jpg"}));
        // The reader names a file without a name; a file without one is counted from 1.
        QCOMPARE(files[1].value<EvidenceEntry>().title, QStringLiteral("Bukti pekerjaan"));
        QCOMPARE(files[1].value<EvidenceEntry>().metadata, QString());
        QCOMPARE(evidenceTitle(QString(), 1), QStringLiteral("Bukti pekerjaan 2"));
        QVERIFY(review.hasComment());
        QCOMPARE(review.comment(), QStringLiteral("Sudah saya perbaiki."));
        QVERIFY(!review.hasCommentedAt());

        // The counterpart of the logbook above: a filled summary is shown as it is, an empty
        // comment counts as no comment, and a logbook without evidence_files gives an empty list.
        ReviewDialogController plain(logbookFrom(ungraded + R"(,"participant_comment":"")"), {});
        QVERIFY(plain.hasSummary());
        QCOMPARE(plain.summaryText(), QStringLiteral("Memasang switch."));
        QVERIFY(!plain.hasComment());
        QVERIFY(plain.evidence().isEmpty());
    }

    void blankFeedbackSendsNothing() {
        SignedInShell service;
        auto review = service.dialog(QStringLiteral("  \n\t "));
        QSignalSpy saved(review.get(), &ReviewDialogController::saved);
        // succeeded() means that the task ended without an exception. A refused input is not
        // thrown to the caller; it is reported through errorTitle() and errorText(), so those have
        // to be checked separately.
        QVERIFY(finish(review->saveAsync()).succeeded());
        QCOMPARE(review->errorTitle(), QStringLiteral("Penilaian gagal"));
        QCOMPARE(review->errorText(), QStringLiteral("Feedback mentor wajib diisi."));
        QVERIFY(!review->busy());
        QCOMPARE(saved.count(), 0);
        // A request sent by mistake would reach the server a moment later, so the test gives it
        // time to arrive before asserting that there is none.
        QTest::qWait(50);
        QVERIFY(service.grades().isEmpty());
    }

    void successSendsTheReviewAndAsksToClose() {
        SignedInShell service;
        auto review = service.dialog(QStringLiteral("  Rapi, lanjutkan.\n"));
        review->setGradeIndex(0);
        review->setRating(5);
        QSignalSpy saved(review.get(), &ReviewDialogController::saved);
        QSignalSpy busy(review.get(), &ReviewDialogController::busyChanged);
        // The task runs at once up to its first wait, so busy() and the changed button text can be
        // checked here before the event loop lets the reply in.
        auto task = review->saveAsync();
        QVERIFY(review->busy());
        QCOMPARE(review->saveText(), QStringLiteral("Menyimpan..."));
        QVERIFY(QCoro::waitFor(settle(std::move(task))).succeeded());
        QCOMPARE(saved.count(), 1);
        QVERIFY(review->isClosed());
        QVERIFY(!review->hasError());

        QCOMPARE(service.grades().size(), 1);
        const RecordedRequest sent = service.grades().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        // The body is compared byte for byte, which fixes the key order as well. The feedback is
        // sent without its outer spaces and line break, and the rating, a double in the dialog,
        // goes out as the whole number 5.
        QCOMPARE(
            sent.body,
            QByteArray(R"({"logbook_id":41,"nilai":"A","rating_lapangan":5,"catatan":"Rapi, lanjutkan."})"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer token-1"));
        // A second press while closing sends nothing more.
        QVERIFY(finish(review->saveAsync()).succeeded());
        QTest::qWait(50);
        QCOMPARE(service.grades().size(), 1);
    }

    // Every failure ends in the error bar with the inputs kept, and the next save clears it.
    void failureKeepsInputs_data() {
        // `kind` picks how the save fails, and `message` is compared as a prefix because the text
        // for a refused connection goes on with details after the colon. A message from the
        // service is shown as it is; a reply without a readable one yields a text with the status
        // code.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addRow("422 with message") << 0 << "Nilai harus A sampai E.";
        QTest::addRow("500 without message") << 1 << "Server menolak permintaan dengan status 500.";
        QTest::addRow("no answer in time") << 2 << "Server tidak merespons. Periksa koneksi lalu coba lagi.";
        QTest::addRow("no service listening") << 3 << "Koneksi ke server gagal: ";
        QTest::addRow("not a request failure")
            << 4 << "Penilaian gagal: FormatException: Jawaban tidak terbaca.";
    }
    void failureKeepsInputs() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // The short timeout only where no answer comes: a refused connection can take longer than that
        // to be reported on a busy machine (and on Windows, which tries again before giving up).
        SignedInShell service(kind == 3 ? std::optional(unreachableBaseUrl()) : std::nullopt,
                              kind == 3 ? 10000ms : 300ms);
        // Kinds 0 and 1 are answered, and kind 2 is left hanging until the 300 ms timeout ends it.
        // Kinds 3 and 4 do not get here: one has no service to reach, the other fails in its own
        // submit function.
        service.gradeReply = [kind](const RecordedRequest&) {
            if (kind == 0)
                return ScriptedReply::json(422, R"({"message":"Nilai harus A sampai E."})");
            if (kind == 1)
                return ScriptedReply::json(500, "<html>Internal Server Error</html>");
            return ScriptedReply::hanging();
        };
        std::unique_ptr<ReviewDialogController> review;
        // Kind 4 needs no shell: the submit function given to the constructor takes the place of
        // the request.
        if (kind == 4) {
            review = std::make_unique<ReviewDialogController>(logbookFrom(ungraded), failingSubmit);
            review->setNote(QStringLiteral("Bagus"));
        } else {
            review = service.dialog(QStringLiteral("Bagus"));
        }
        review->setGradeIndex(3);
        review->setRating(2);
        QSignalSpy saved(review.get(), &ReviewDialogController::saved);

        QVERIFY(finish(review->saveAsync()).succeeded());
        QVERIFY2(review->errorText().startsWith(message), qPrintable(review->errorText()));
        QVERIFY(!review->busy());
        QCOMPARE(review->saveText(), QStringLiteral("Simpan penilaian"));
        QCOMPARE(saved.count(), 0);
        // D and 2 differ from the starting values B and 4, so a reset of the inputs after the
        // failure would show up here.
        QCOMPARE(review->grade(), QStringLiteral("D"));
        QCOMPARE(review->rating(), 2.0);
        QCOMPARE(review->note(), QStringLiteral("Bagus"));

        // The next attempt starts without the old message.
        QSignalSpy errors(review.get(), &ReviewDialogController::errorChanged);
        QVERIFY(finish(review->saveAsync()).succeeded());
        QVERIFY(review->errorText().startsWith(message));
        // Two changes: the old message is cleared when the save starts, and the same message is
        // set again when it fails. Without the clearing, the text would be the same throughout.
        QCOMPARE(errors.count(), 2);
    }

    // Escape while the request is held open: the request completes, its outcome is dropped.
    void closedWhileSavingDropsTheOutcome() {
        SignedInShell service;
        // The reply is a refusal on purpose: if its outcome were not dropped, it would show up as
        // an error. The 300 ms leave time to close the dialog before it arrives.
        service.gradeReply = [](const RecordedRequest&) {
            ScriptedReply reply = ScriptedReply::json(422, R"({"message":"Ditolak."})");
            reply.delayMs = 300;
            return reply;
        };
        auto review = service.dialog(QStringLiteral("Bagus"));
        QSignalSpy saved(review.get(), &ReviewDialogController::saved);
        QSignalSpy errors(review.get(), &ReviewDialogController::errorChanged);
        auto task = review->saveAsync();
        // Waits until the request has reached the server, so that the close falls between sending
        // and answer and not before the request.
        QTRY_COMPARE(service.grades().size(), 1);
        review->dialogClosed();
        QVERIFY(QCoro::waitFor(settle(std::move(task))).succeeded());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(errors.count(), 0);
        QVERIFY(!review->hasError());

        // The dialog (and its controller) gone while the request runs: it still runs to its end.
        service.gradeReply = [](const RecordedRequest&) {
            ScriptedReply reply = ScriptedReply::json(200, R"({"success":true})");
            reply.delayMs = 200;
            return reply;
        };
        auto gone = service.dialog(QStringLiteral("Bagus"));
        auto orphan = gone->saveAsync();
        // Destroys the controller while its coroutine is still waiting. When the reply comes, the
        // coroutine resumes and must finish without touching the destroyed controller. The final
        // count of 2 includes the request from the first half.
        gone.reset();
        QVERIFY(QCoro::waitFor(settle(std::move(orphan))).succeeded());
        QCOMPARE(service.grades().size(), 2);
    }

    // Which logbook "Simpan & berikutnya" moves on to: the next waiting one after the saved one in the
    // order the mentor saw, never one saved in this dialog nor one a reload has dropped.
    void nextWaiting_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("graded");
        QTest::addColumn<QList<int>>("dropped");
        QTest::addColumn<QList<int>>("saved");
        QTest::addColumn<int>("next"); // 0 for none: the dialog closes
        QTest::addRow("the next one") << 1 << QList<int>{} << QList<int>{} << QList<int>{1} << 2;
        QTest::addRow("graded ones skipped") << 1 << QList<int>{2, 3} << QList<int>{} << QList<int>{1} << 4;
        // The live list still shows logbook 2 as waiting, but it is in the saved set, so the
        // search goes on to 3.
        QTest::addRow("saved before the reload shows it")
            << 1 << QList<int>{} << QList<int>{} << QList<int>{1, 2} << 3;
        // The current logbook 2 is itself gone from the live list. Its place comes from the order
        // the mentor saw, so the search still starts after it, passes the dropped 3 and finds 4.
        QTest::addRow("dropped by a reload") << 2 << QList<int>{} << QList<int>{2, 3} << QList<int>{2} << 4;
        QTest::addRow("none after the last") << 4 << QList<int>{} << QList<int>{} << QList<int>{4} << 0;
        // Logbooks 1 and 2 still wait, but the search does not wrap round to the start.
        QTest::addRow("none but earlier ones") << 3 << QList<int>{4} << QList<int>{} << QList<int>{3} << 0;
        // Logbook 9 has no place in the order, so the search starts at the front; 1 is graded,
        // which leaves 2.
        QTest::addRow("opened outside the queue") << 9 << QList<int>{1} << QList<int>{} << QList<int>{9} << 2;
    }
    void nextWaiting() {
        QFETCH(int, current);
        QFETCH(QList<int>, graded);
        QFETCH(QList<int>, dropped);
        QFETCH(QList<int>, saved);
        QFETCH(int, next);
        const auto queue = queueOf(4, graded);
        QList<LogbookView> live;
        for (const LogbookView& view : viewsOf(*queue)) {
            if (!dropped.contains(int(view.logbookId())))
                live.append(view);
        }
        // The first argument is the order as first seen, and `live` is the list after a reload.
        // Keeping them apart is what lets a row drop logbooks without losing the order.
        const std::optional<LogbookView> found = ReviewDialogController::nextWaiting(
            {1, 2, 3, 4}, current, live, QSet<qint64>(saved.begin(), saved.end()));
        QCOMPARE(found ? int(found->logbookId()) : 0, next);
    }

    // "3 dari 218 menunggu": the place among the logbooks of the shown list that still wait.
    void queueText_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("graded");
        QTest::addColumn<QList<int>>("saved");
        QTest::addColumn<QString>("text");
        QTest::addRow("first of four") << 1 << QList<int>{} << QList<int>{} << "1 dari 4 menunggu";
        // 1, 3 and 4 wait, and 3 is the second of them.
        QTest::addRow("graded ones not counted") << 3 << QList<int>{2} << QList<int>{} << "2 dari 3 menunggu";
        // 1 and 2 were saved in this dialog, so they drop out of both the place and the total,
        // although the list still calls them pending.
        QTest::addRow("saved here not counted")
            << 4 << QList<int>{} << QList<int>{1, 2} << "2 dari 2 menunggu";
        // The current logbook does not wait itself, so it has no place and the text gives the bare
        // number: 1, 3 and 4 make 3.
        QTest::addRow("a graded one under review") << 2 << QList<int>{2} << QList<int>{} << "3 menunggu";
        QTest::addRow("none waiting") << 1 << QList<int>{1, 2, 3, 4} << QList<int>{} << "0 menunggu";
    }
    void queueText() {
        QFETCH(int, current);
        QFETCH(QList<int>, graded);
        QFETCH(QList<int>, saved);
        QFETCH(QString, text);
        const auto queue = queueOf(4, graded);
        QCOMPARE(ReviewDialogController::queueText(ReviewDialogController::queuePosition(
                     viewsOf(*queue), current, QSet<qint64>(saved.begin(), saved.end()))),
                 text);
    }

    // Save and next through the controller: it moves on with the next logbook's own starting values,
    // a failure stays on the same logbook, the last one closes, Escape during the save drops it all.
    void saveAndNextWalksTheQueue() {
        const auto queue = queueOf(3);
        QList<qint64> sent;
        int holdMs = 0;
        // Stands in for the request. It captures by reference, so a later change of holdMs reaches
        // the next call and `sent` collects the ids in calling order.
        auto submit = [&](qint64 id, QString, int, QString) -> QCoro::Task<> {
            if (holdMs > 0) {
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(holdMs);
                co_await qCoro(timer).waitForTimeout();
            }
            // Fails the first attempt at logbook 2 and lets the second through. The id is recorded
            // before the throw, which is why 2 stands twice in the final list.
            if (id == 2 && sent.count(2) == 0) {
                sent.append(2);
                throw FormatException(QStringLiteral("Jawaban tidak terbaca."));
            }
            sent.append(id);
        };
        ReviewDialogController review(queue->get(0).value<LogbookView>(), submit);
        review.setQueue(queue.get());
        QSignalSpy saved(&review, &ReviewDialogController::saved);
        QSignalSpy advanced(&review, &ReviewDialogController::advanced);

        review.setNote(QStringLiteral("Bagus"));
        // E differs from the default, so the B expected after the move proves that the choice for
        // logbook 1 does not carry over to logbook 2.
        review.setGradeIndex(4);
        QVERIFY(finish(review.saveAndNextAsync()).succeeded());
        QCOMPARE(review.logbook().logbookId(), 2);
        QCOMPARE(advanced.count(), 1);
        QVERIFY(!review.busy());
        QCOMPARE(review.grade(), QStringLiteral("B"));
        QCOMPARE(review.note(), QString());

        // The service refuses logbook 2: the dialog stays on it with the mentor's inputs.
        review.setNote(QStringLiteral("Cukup"));
        QVERIFY(finish(review.saveAndNextAsync()).succeeded());
        QCOMPARE(review.logbook().logbookId(), 2);
        QVERIFY(review.hasError());
        QCOMPARE(review.note(), QStringLiteral("Cukup"));
        // The retry sets no note again: the kept "Cukup" gets it past the check for blank
        // feedback.
        QVERIFY(finish(review.saveAndNextAsync()).succeeded());
        QCOMPARE(review.logbook().logbookId(), 3);
        QCOMPARE(review.grade(), QStringLiteral("A")); // logbook 3's own grade
        QVERIFY(!review.hasError());

        // Escape while the last one is being sent: nothing moves, nothing closes by itself.
        holdMs = 200;
        review.setNote(QStringLiteral("Rapi"));
        auto task = review.saveAndNextAsync();
        review.dialogClosed();
        QVERIFY(QCoro::waitFor(settle(std::move(task))).succeeded());
        QCOMPARE(saved.count(), 0);
        // The two moves are 1 to 2 and 2 to 3. The save of logbook 3 reached the submit function,
        // as `sent` shows, but led to neither signal.
        QCOMPARE(advanced.count(), 2);
        QCOMPARE(sent, (QList<qint64>{1, 2, 2, 3}));
    }

    void saveAndNextClosesAfterTheLast() {
        // Logbook 1 is graded and the dialog opens on row 1, logbook 2, so nothing waits after it
        // and the save ends with the closing signal saved() instead of advanced().
        const auto queue = queueOf(2, {1});
        ReviewDialogController review(queue->get(1).value<LogbookView>(),
                                      [](qint64, QString, int, QString) -> QCoro::Task<> { co_return; });
        review.setQueue(queue.get());
        QSignalSpy saved(&review, &ReviewDialogController::saved);
        review.setNote(QStringLiteral("Bagus"));
        QVERIFY(finish(review.saveAndNextAsync()).succeeded());
        QCOMPARE(saved.count(), 1);
        QVERIFY(review.isClosed());
    }

    // A 401 renews the session once and sends the same review again with the new token.
    void refusedTokenIsRenewedAndTheReviewSentOnce() {
        SignedInShell service;
        // The answer depends on the token alone: token-1 from the stored session is refused, and
        // token-2 from the refresh is accepted. The second request therefore succeeds only if it
        // carries the renewed token.
        service.gradeReply = [](const RecordedRequest& request) {
            if (request.header("Authorization") == "Bearer token-2")
                return ScriptedReply::json(200, R"({"success":true})");
            return ScriptedReply::json(401, R"({"message":"Token kedaluwarsa."})");
        };
        auto review = service.dialog(QStringLiteral("Bagus"));
        QSignalSpy saved(review.get(), &ReviewDialogController::saved);
        QVERIFY(finish(review->saveAsync()).succeeded());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(service.server.count(QStringLiteral("auth/refresh/")), 1);
        const QList<RecordedRequest> sent = service.grades();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].body, sent[0].body);
        QCOMPARE(sent[1].header("Authorization"), QByteArray("Bearer token-2"));
        // The shell hands the renewed token to the next dialog.
        drainEvents();
        QCOMPARE(service.shell->token(), QStringLiteral("token-2"));
    }

    // The reload after a saved review is not dropped when a silent one is running: it follows it.
    void reloadAfterChangeFollowsARunningReload() {
        SignedInShell service;
        // Set after the shell has finished its first load, so the delay applies to the reloads
        // below. It keeps the silent one running long enough for the next call to meet it.
        service.readingDelayMs = 200;
        const int before = service.server.count(logbooksRoute);
        // `true` asks for a silent reload: reloading() is set, but loading() stays false. That
        // difference shows below when the visible reload has taken over.
        service.shell->startReload(true);
        QVERIFY(service.shell->reloading());
        QVERIFY(!service.shell->loading());
        service.shell->startReloadAfterChange();
        // loading() has to be awaited first. Waiting for reloading() to fall straight away could
        // end between the silent reload and the one that follows it.
        QTRY_VERIFY(service.shell->loading());
        QTRY_VERIFY(!service.shell->reloading());
        // One request for the silent reload and one for the visible reload after it.
        QCOMPARE(service.server.count(logbooksRoute), before + 2);

        // Without a reload running it reloads visibly at once, exactly once.
        auto task = service.shell->reloadAfterChange();
        QVERIFY(service.shell->loading());
        QVERIFY(QCoro::waitFor(settle(std::move(task))).succeeded());
        QVERIFY(!service.shell->reloading());
        QCOMPARE(service.server.count(logbooksRoute), before + 3);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed, while timers and network requests
// still have an event loop.
QTEST_GUILESS_MAIN(ReviewDialogControllerTest)
#include "tst_review_dialog_controller.moc"
