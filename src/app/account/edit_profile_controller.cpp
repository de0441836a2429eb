#include "account/edit_profile_controller.h"

#include "json/json_document.h"
#include "json/json_value.h"

namespace lumora {

namespace {

namespace dom = simdjson::dom;

const QString nameKey = QStringLiteral("name");
const QString emailKey = QStringLiteral("email");
const QString phoneKey = QStringLiteral("phone");
const QString nipKey = QStringLiteral("nip");
const QString divisionKey = QStringLiteral("bidang");
const QString positionKey = QStringLiteral("posisi_jabatan");

// The user an answer returns: "data"."user" when that is an object, else "data" when it is one.
std::optional<dom::object> returnedUser(const ApiResponse& answer) {
    const std::optional<dom::object> body = answer.object();
    const std::optional<dom::object> data = body ? objectOf(member(*body, "data")) : std::nullopt;
    if (!data)
        return std::nullopt;
    if (std::optional<dom::object> user = objectOf(member(*data, "user")))
        return user;
    return data;
}

// The user with the typed texts, for an answer that returns none; a field not sent keeps its value.
AppUser typedUser(const AppUser& current, const FormFields& fields) {
    AppUserChanges changes;
    for (const auto& [key, value] : fields) {
        if (key == nameKey)
            changes.name = value;
        else if (key == emailKey)
            changes.email = value;
        else if (key == phoneKey)
            changes.phoneNumber = value;
        else if (key == nipKey)
            changes.mentorNip = value;
        else if (key == divisionKey)
            changes.mentorDivision = value;
        else if (key == positionKey)
            changes.mentorPosition = value;
    }
    return current.copyWith(changes);
}

// Sends the form as a request of the session and makes the user to store: the answer's user put over
// the session's user as it is once the answer is in. None when the session ended meanwhile: its
// user belongs to nobody now, and the next session must not take it.
QCoro::Task<std::optional<AppUser>> sendProfile(QPointer<UserSession> session, FormFields fields) {
    if (!session)
        co_return std::nullopt;
    const ApiResponse answer = co_await session->updateProfile(fields);
    if (!session || !session->isActive())
        co_return std::nullopt;
    const AppUser current = session->state().user();
    const std::optional<dom::object> returned = returnedUser(answer);
    co_return returned ? current.overlaidWith(*returned) : typedUser(current, fields);
}

// Sends the form and hands the new user to the session. Once started, the hand-over stores the user
// and shows it even if the dialog goes meanwhile; while the dialog is open the save waits for it, so
// a storage failure is shown instead of a dialog that closes as if all went well.
QCoro::Task<> saveProfile(QPointer<UserSession> session, FormFields fields, QPointer<FormController> form) {
    std::optional<AppUser> user = co_await sendProfile(session, std::move(fields));
    if (!user || !session)
        co_return;
    QCoro::Task<> handOver = session->updateUser(std::move(*user));
    if (!FormController::isOpen(form))
        co_return;
    co_await std::move(handOver);
}

} // namespace

EditProfileController::EditProfileController(QObject* parent)
    : FormController(QStringLiteral("Profil gagal disimpan"), QStringLiteral("Simpan"),
                     QStringLiteral("Menyimpan..."), parent) {}

EditProfileController::EditProfileController(UserSession* session, QObject* parent)
    : EditProfileController(parent) {
    setSession(session);
}

void EditProfileController::setSession(UserSession* session) {
    if (session_ == session)
        return;
    session_ = session;
    user_ = session ? session->state().user() : AppUser();
    setName(user_.name());
    setEmail(user_.email());
    setPhone(user_.phoneNumber().value_or(QString()));
    setNip(user_.mentorNip().value_or(QString()));
    setDivision(user_.mentorDivision().value_or(QString()));
    setPosition(user_.mentorPosition().value_or(QString()));
    Q_EMIT sessionChanged();
}

FormFields EditProfileController::payload() const {
    FormFields fields{{nameKey, name_.trimmed()}, {emailKey, email_.trimmed()}, {phoneKey, phone_.trimmed()}};
    if (isMentor()) {
        fields.append({nipKey, nip_.trimmed()});
        fields.append({divisionKey, division_.trimmed()});
        fields.append({positionKey, position_.trimmed()});
    }
    return fields;
}

QCoro::Task<> EditProfileController::saveAsync() {
    if (!mayStartSave())
        co_return;
    if (name_.trimmed().isEmpty() || email_.trimmed().isEmpty()) {
        setError(QStringLiteral("Nama dan email wajib diisi."));
        co_return;
    }
    const SaveStep step = [session = session_, fields = payload(), form = QPointer<FormController>(this)] {
        return saveProfile(session, fields, form);
    };
    if (!co_await runSave(step))
        co_return;
    setBusy(false);
    Q_EMIT saved();
}

void EditProfileController::setText(QString& field, const QString& text,
                                    void (EditProfileController::*changed)()) {
    if (field == text)
        return;
    field = text;
    Q_EMIT(this->*changed)();
}

} // namespace lumora
