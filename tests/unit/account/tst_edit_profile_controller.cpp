// The profile edit flow against a scripted service and the in-memory store: the check of name and
// e-mail, the form sent per role, the new user made from the three shapes of answer, what reaches the
// gate and the store, the failure texts, and a dialog closed during its save.
#include "account/edit_profile_controller.h"
#include "gate_test_support.h"
#include "session/session_gate.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace lumora;
using namespace lumora::test;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using Parts = QList<std::pair<QString, QString>>;
using Text = std::optional<QString>;

const QString profileRoute = QStringLiteral("profile/");

// The text parts of a multipart/form-data body, in the order sent.
Parts formParts(const RecordedRequest& request) {
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    static const QRegularExpression nameOf(QStringLiteral("name=\"([^\"]*)\""));
    Parts parts;
    qsizetype start = request.body.indexOf(delimiter);
    while (start >= 0) {
        start += delimiter.size();
        const qsizetype end = request.body.indexOf(delimiter, start);
        if (end < 0)
            break;
        const QByteArray part = request.body.mid(start, end - start);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            QByteArray value = part.mid(headEnd + 4);
            if (value.endsWith("\r\n"))
                value.chop(2);
            parts.append(
                {nameOf.match(QString::fromUtf8(part.left(headEnd))).captured(1), QString::fromUtf8(value)});
        }
        start = end;
    }
    return parts;
}

QStringList namesOf(const Parts& parts) {
    QStringList names;
    for (const auto& part : parts)
        names.append(part.first);
    return names;
}

// The stored user of each test: every optional field set, so a field that should stay can be seen
// to stay.
QString storedUser(const QString& role) {
    return QStringLiteral(R"({"id":7,"name":"Sari","email":"sari@lumora.test","role":"%1",)"
                          R"("profile_photo":null,"phone_number":"0811","mentor_nip":"NIP-1",)"
                          R"("mentor_division":"Jaringan","mentor_position":"Staf","school_origin":"SMK 1"})")
        .arg(role);
}

struct Harness {
    Harness() : server([this](const RecordedRequest& request) { return reply(request); }) {}

    // A gate signed in as `role` with a fresh token and every profile field stored.
    std::unique_ptr<SessionGate> start(const QString& role = QStringLiteral("mentor")) {
        storeSession(*store, role.toLatin1(), QStringLiteral("token-1"), 3600);
        store->setValue(SessionService::userKey, storedUser(role));
        auto gate = std::make_unique<SessionGate>(store, optionsFor(server.baseUrl()));
        [&] { QTRY_COMPARE(gate->view(), SessionGate::Shell); }();
        return gate;
    }
    void answer(int status, const QByteArray& body, int delayMs = 0) {
        reply = [=](const RecordedRequest&) {
            ScriptedReply scripted = ScriptedReply::json(status, body);
            scripted.delayMs = delayMs;
            return scripted;
        };
    }
    QList<RecordedRequest> sent() const { return server.requestsTo(profileRoute); }
    // The stored user as its JSON text, parsed into the user it reads as.
    AppUser storedAppUser() const {
        const JsonDocument document =
            JsonDocument::parse(store->value(SessionService::userKey)->toStdString());
        return AppUser::fromJson(*document.object());
    }

    std::function<ScriptedReply(const RecordedRequest&)> reply = [](const RecordedRequest&) {
        return ScriptedReply::json(200, R"({"success":true})");
    };
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    ScriptedServer server;
};

// Types into the controller the way the dialog does.
void type(EditProfileController& form, const QString& name, const QString& email, const QString& phone) {
    form.setName(name);
    form.setEmail(email);
    form.setPhone(phone);
}

} // namespace

class EditProfileControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A session ended in a test is told to the service in the background; the gate's end aborts that,
    // and the aborted work finishes from the event loop: let it, before the next test or the exit.
    void cleanup() { drainEvents(); }

    // The texts start from the user as the dialog opened; absent fields start empty.
    void initialTexts() {
        Harness h;
        storeSession(*h.store, "admin", QStringLiteral("token-1"), 3600);
        h.store->setValue(SessionService::userKey, QStringLiteral(R"({"id":7,"role":"admin"})"));
        SessionGate gate(h.store, optionsFor(h.server.baseUrl()));
        QTRY_COMPARE(gate.view(), SessionGate::Shell);
        EditProfileController form(gate.userSession());
        QCOMPARE(form.name(), QStringLiteral("-")); // the service gave none
        QCOMPARE(form.email(), QStringLiteral("-"));
        QCOMPARE(form.phone(), QString());
        QCOMPARE(form.nip(), QString());
        QVERIFY(!form.isMentor());
        QCOMPARE(form.saveText(), QStringLiteral("Simpan"));
    }

    void blankNameOrEmailSendsNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addRow("blank e-mail") << QStringLiteral("Sari") << QStringLiteral("   ");
        QTest::addRow("empty name") << QString() << QStringLiteral("sari@lumora.test");
    }
    void blankNameOrEmailSendsNothing() {
        QFETCH(QString, name);
        QFETCH(QString, email);
        Harness h;
        auto gate = h.start();
        EditProfileController form(gate->userSession());
        QSignalSpy saved(&form, &EditProfileController::saved);
        type(form, name, email, QStringLiteral("0812"));
        QVERIFY(finish(form.saveAsync()).succeeded());
        QCOMPARE(form.errorText(), QStringLiteral("Nama dan email wajib diisi."));
        QVERIFY(!form.busy());
        QCOMPARE(form.email(), email);
        QTest::qWait(50);
        QVERIFY(h.sent().isEmpty());
        QCOMPARE(saved.count(), 0);
    }

    // The form's parts in order, trimmed, with empty ones sent; the staff parts only for a mentor.
    void formPerRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<Parts>("parts");
        QTest::addRow("mentor") << QStringLiteral("mentor")
                                << Parts{{"name", "Sari Dewi"},  {"email", "sari@lumora.test"},
                                         {"phone", ""},          {"nip", "NIP-1"},
                                         {"bidang", "Jaringan"}, {"posisi_jabatan", "Kepala"}};
        for (const char* role : {"admin", "guru_pendamping"})
            QTest::addRow("%s", role)
                << QString::fromLatin1(role)
                << Parts{{"name", "Sari Dewi"}, {"email", "sari@lumora.test"}, {"phone", ""}};
    }
    void formPerRole() {
        QFETCH(QString, role);
        QFETCH(Parts, parts);
        Harness h;
        auto gate = h.start(role);
        EditProfileController form(gate->userSession());
        type(form, QStringLiteral("  Sari Dewi "), QStringLiteral("sari@lumora.test "),
             QStringLiteral("   "));
        form.setPosition(QStringLiteral(" Kepala"));
        QCOMPARE(form.payload().size(), parts.size());
        QVERIFY(finish(form.saveAsync()).succeeded());
        QVERIFY2(!form.hasError(), qPrintable(form.errorText()));
        QCOMPARE(h.sent().size(), 1);
        const RecordedRequest request = h.sent().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(namesOf(formParts(request)), namesOf(parts));
        QCOMPARE(formParts(request), parts);
    }

    // What the new user is made of, for each shape of answer; the tokens and expiry never change.
    void newUserFromAnswer_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Text>("phone");
        QTest::addColumn<Text>("nip");
        QTest::addColumn<Text>("position");
        // The typed texts are: name "Sari Dewi", phone "" (emptied), position "Kepala".
        QTest::addRow("no data: typed texts, staff fields of a non-mentor stay")
            << QStringLiteral("guru_pendamping") << QByteArray(R"({"success":true})")
            << QStringLiteral("Sari Dewi") << Text(QString()) << Text(QStringLiteral("NIP-1"))
            << Text(QStringLiteral("Staf"));
        QTest::addRow("no data: a mentor's typed staff fields")
            << QStringLiteral("mentor") << QByteArray(R"({"success":true,"data":null})")
            << QStringLiteral("Sari Dewi") << Text(QString()) << Text(QStringLiteral("NIP-1"))
            << Text(QStringLiteral("Kepala"));
        QTest::addRow("data not an object: typed texts")
            << QStringLiteral("mentor") << QByteArray(R"({"data":["x"]})") << QStringLiteral("Sari Dewi")
            << Text(QString()) << Text(QStringLiteral("NIP-1")) << Text(QStringLiteral("Kepala"));
        QTest::addRow("data is the user: its keys over the stored ones")
            << QStringLiteral("mentor")
            << QByteArray(R"({"data":{"id":7,"name":"Sari D.","role":"mentor","phone":"0899","nip":null,)"
                          R"("posisi_jabatan":"Koordinator"}})")
            << QStringLiteral("Sari D.")
            << Text(QStringLiteral("0899"))
            // A returned null does not hide the stored "mentor_nip" behind it.
            << Text(QStringLiteral("NIP-1")) << Text(QStringLiteral("Koordinator"));
        QTest::addRow("data.user: only the keys it carries change")
            << QStringLiteral("mentor")
            << QByteArray(R"({"data":{"user":{"phone_number":"0800"},"name":"x"}})") << QStringLiteral("Sari")
            << Text(QStringLiteral("0800")) << Text(QStringLiteral("NIP-1")) << Text(QStringLiteral("Staf"));
    }
    void newUserFromAnswer() {
        QFETCH(QString, role);
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        QFETCH(Text, phone);
        QFETCH(Text, nip);
        QFETCH(Text, position);
        Harness h;
        h.answer(200, answer);
        auto gate = h.start(role);
        const AppSession before = *gate->session();
        const auto storedTokens = std::make_tuple(h.store->value(SessionService::tokenKey),
                                                  h.store->value(SessionService::refreshTokenKey),
                                                  h.store->value(SessionService::expiresAtKey));
        EditProfileController form(gate->userSession());
        QSignalSpy saved(&form, &EditProfileController::saved);
        QSignalSpy sessionChanged(gate.get(), &SessionGate::sessionChanged);
        type(form, QStringLiteral("Sari Dewi"), QStringLiteral("sari@lumora.test"), QString());
        form.setPosition(QStringLiteral("Kepala"));
        QVERIFY(finish(form.saveAsync()).succeeded());
        QVERIFY2(!form.hasError(), qPrintable(form.errorText()));
        QCOMPARE(saved.count(), 1);
        QVERIFY(!form.busy());

        // The store has the new user by the time the dialog is told to close.
        for (const AppUser& user : {gate->session()->user(), h.storedAppUser()}) {
            QCOMPARE(user.name(), name);
            QCOMPARE(user.phoneNumber(), phone);
            QCOMPARE(user.mentorNip(), nip);
            QCOMPARE(user.mentorPosition(), position);
            QCOMPARE(user.id(), qint64(7));
            QCOMPARE(user.schoolOrigin(), std::optional<QString>(QStringLiteral("SMK 1")));
            QCOMPARE(user.role().code(), role);
        }
        QVERIFY(sessionChanged.count() >= 1);
        QCOMPARE(gate->session()->accessToken(), before.accessToken());
        QCOMPARE(gate->session()->refreshToken(), before.refreshToken());
        QCOMPARE(gate->session()->expiresAt(), before.expiresAt());
        QVERIFY(std::make_tuple(h.store->value(SessionService::tokenKey),
                                h.store->value(SessionService::refreshTokenKey),
                                h.store->value(SessionService::expiresAtKey)) == storedTokens);
    }

    // Every failure keeps the dialog as it was (texts, no busy state) with its message, and leaves
    // the session and the store alone.
    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("dead");
        QTest::addColumn<QString>("message");
        QTest::addRow("422 with the service's message")
            << 422 << QByteArray(R"({"success":false,"message":"Email sudah digunakan oleh akun lain."})")
            << false << QStringLiteral("Email sudah digunakan oleh akun lain.");
        QTest::addRow("unreadable returned user")
            << 200 << QByteArray(R"({"data":{"id":"7"}})") << false
            << QStringLiteral("Profil gagal disimpan: FormatException: ");
        QTest::addRow("dead service") << 0 << QByteArray() << true << QString();
    }
    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, dead);
        QFETCH(QString, message);
        Harness h;
        h.answer(status, answer);
        std::unique_ptr<SessionGate> gate;
        if (dead) {
            storeSession(*h.store, "mentor", QStringLiteral("token-1"), 3600);
            gate = std::make_unique<SessionGate>(h.store, optionsFor(unreachableBaseUrl()));
            QTRY_COMPARE(gate->view(), SessionGate::Shell);
        } else {
            gate = h.start();
        }
        const AppSession before = *gate->session();
        const auto stored = h.store->entries();
        EditProfileController form(gate->userSession());
        QSignalSpy saved(&form, &EditProfileController::saved);
        type(form, QStringLiteral("Sari Dewi"), QStringLiteral("dipakai@lumora.test"),
             QStringLiteral("0812"));
        QVERIFY(finish(form.saveAsync()).succeeded());
        QVERIFY(form.hasError());
        QVERIFY2(form.errorText().startsWith(message) && !form.errorText().isEmpty(),
                 qPrintable(form.errorText()));
        QCOMPARE(form.errorTitle(), QStringLiteral("Profil gagal disimpan"));
        QVERIFY(!form.busy());
        QCOMPARE(form.name(), QStringLiteral("Sari Dewi"));
        QCOMPARE(form.email(), QStringLiteral("dipakai@lumora.test"));
        QCOMPARE(saved.count(), 0);
        drainEvents();
        QCOMPARE(*gate->session(), before);
        QCOMPARE(h.store->entries(), stored);

        // The next save clears the message first.
        h.answer(200, R"({"success":true})");
        if (!dead) {
            QVERIFY(finish(form.saveAsync()).succeeded());
            QVERIFY(!form.hasError());
            QCOMPARE(saved.count(), 1);
        }
    }

    // The service took the change but the store could not keep it: the dialog says so and stays.
    void storageFailureIsShown() {
        Harness h;
        auto gate = h.start();
        h.store->failNext(MemoryStore::Operation::write, SessionService::userKey);
        EditProfileController form(gate->userSession());
        QSignalSpy saved(&form, &EditProfileController::saved);
        form.setName(QStringLiteral("Sari Dewi"));
        QVERIFY(finish(form.saveAsync()).succeeded());
        QCOMPARE(form.errorText(),
                 QStringLiteral("Profil gagal disimpan: Penyimpanan tidak dapat dijangkau."));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(gate->session()->user().name(), QStringLiteral("Sari"));
    }

    // While the service answers, the dialog is busy; closed then (Escape), a success still reaches
    // the gate and the store, and the dialog is told nothing.
    void closedDuringSuccessfulSave() {
        Harness h;
        h.answer(200, R"({"success":true})", 300);
        auto gate = h.start();
        auto form = std::make_unique<EditProfileController>(gate->userSession());
        QSignalSpy saved(form.get(), &EditProfileController::saved);
        form->setName(QStringLiteral("Sari Dewi"));
        form->save();
        QVERIFY(form->busy());
        QCOMPARE(form->saveText(), QStringLiteral("Menyimpan..."));
        form->save(); // the buttons are disabled; a second save sends nothing
        form->dialogClosed();
        QTRY_COMPARE(gate->session()->user().name(), QStringLiteral("Sari Dewi"));
        QCOMPARE(h.storedAppUser().name(), QStringLiteral("Sari Dewi"));
        QCOMPARE(h.sent().size(), 1);
        QCOMPARE(saved.count(), 0);

        // The dialog and its controller are gone before the answer: the same.
        h.answer(200, R"({"success":true})", 300);
        form = std::make_unique<EditProfileController>(gate->userSession());
        form->setName(QStringLiteral("Sari Lestari"));
        form->save();
        form.reset();
        QTRY_COMPARE(gate->session()->user().name(), QStringLiteral("Sari Lestari"));
        QCOMPARE(h.storedAppUser().name(), QStringLiteral("Sari Lestari"));
    }

    void closedDuringFailedSave() {
        Harness h;
        h.answer(422, R"({"message":"Format email tidak valid."})", 300);
        auto gate = h.start();
        const AppSession before = *gate->session();
        EditProfileController form(gate->userSession());
        form.setEmail(QStringLiteral("salah"));
        form.save();
        form.dialogClosed();
        QTRY_COMPARE(h.sent().size(), 1);
        QTest::qWait(500);
        QVERIFY(!form.hasError()); // dropped: nobody sees it
        QCOMPARE(*gate->session(), before);
    }

    // A 401 during the save renews the tokens and sends the form again; the session handed over
    // carries the renewed tokens, not the ones the save started with.
    void renewalDuringSaveKeepsTheNewTokens() {
        Harness h;
        h.reply = [&](const RecordedRequest& request) {
            if (request.route == QLatin1String("auth/refresh/"))
                return ScriptedReply::json(200, R"({"success":true,"data":{"token":"token-2",)"
                                                R"("refresh_token":"refresh-2","expires_in":3600}})");
            if (request.header("Authorization") == "Bearer token-1")
                return ScriptedReply::json(401, R"({"message":"Token kedaluwarsa."})");
            return ScriptedReply::json(200, R"({"success":true})");
        };
        auto gate = h.start();
        EditProfileController form(gate->userSession());
        form.setName(QStringLiteral("Sari Dewi"));
        QVERIFY(finish(form.saveAsync()).succeeded());
        QVERIFY2(!form.hasError(), qPrintable(form.errorText()));
        QCOMPARE(h.sent().size(), 2);
        QCOMPARE(formParts(h.sent().last()), formParts(h.sent().first()));
        drainEvents();
        QCOMPARE(gate->session()->user().name(), QStringLiteral("Sari Dewi"));
        QCOMPARE(gate->session()->accessToken(), std::optional<QString>(QStringLiteral("token-2")));
        QCOMPARE(h.store->value(SessionService::tokenKey), std::optional<QString>(QStringLiteral("token-2")));
    }

    // Signed out while the service answered: the change is not handed over, which would bring the
    // signed-out session back.
    void signedOutDuringSaveStaysSignedOut() {
        Harness h;
        h.reply = [](const RecordedRequest& request) {
            ScriptedReply reply = ScriptedReply::json(200, R"({"success":true})");
            if (request.route == QLatin1String("profile/"))
                reply.delayMs = 300;
            return reply;
        };
        auto gate = h.start();
        EditProfileController form(gate->userSession());
        form.setName(QStringLiteral("Sari Dewi"));
        form.save();
        QVERIFY(finish(gate->logout()).succeeded());
        QCOMPARE(gate->view(), SessionGate::Login);
        QTRY_VERIFY(!form.busy());
        drainEvents();
        QCOMPARE(gate->view(), SessionGate::Login);
        QVERIFY(!gate->hasSession());
        QVERIFY(h.store->entries().empty());
    }
};

QTEST_GUILESS_MAIN(EditProfileControllerTest)
#include "tst_edit_profile_controller.moc"
