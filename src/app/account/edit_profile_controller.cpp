#include "edit_profile_controller.h"

#include "json/json_document.h"
#include "json/json_value.h"
#include <string>
#include <unordered_set>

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

// The stored form of the user with every key the service returned put over it: a returned key
// replaces the stored one, keys it did not return keep their stored values.
AppUser overlaid(const AppUser& current, dom::object returned) {
    nlohmann::ordered_json merged = current.toJson();
    std::unordered_set<std::string_view> seen;
    for (const dom::key_value_pair field : returned) {
        // Of repeated keys the first counts, as everywhere the service's objects are read.
        if (!seen.insert(field.key).second)
            continue;
        merged[std::string(field.key)] = nlohmann::ordered_json::parse(simdjson::minify(field.value));
    }
    const JsonDocument document = JsonDocument::parse(merged.dump());
    return AppUser::fromJson(*document.object());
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

// Sends the form with the current access token and makes the session to hand to the gate: the new
// user with the tokens and expiry the gate holds once the answer is in (a renewal during the request
// has replaced them). None when there is no session any more (signed out meanwhile): handing one
// over would bring a signed-out session back.
QCoro::Task<std::optional<AppSession>> sendProfile(QPointer<SessionGate> gate, FormFields fields) {
    if (!gate)
        co_return std::nullopt;
    const QString token = gate->session() ? gate->session()->accessToken().value_or(QString()) : QString();
    const ApiResponse answer = co_await gate->api()->updateProfile(fields, token);
    if (!gate || !gate->session())
        co_return std::nullopt;
    const AppSession& current = *gate->session();
    const std::optional<dom::object> returned = returnedUser(answer);
    AppUser user = returned ? overlaid(current.user(), *returned) : typedUser(current.user(), fields);
    co_return AppSession(std::move(user), current.accessToken(), current.refreshToken(), current.expiresAt());
}

// Sends the form and hands the session with the new user to the gate. Once started, the hand-over
// stores the user and shows it even if the dialog goes meanwhile; while the dialog is open the save
// waits for it, so a storage failure is shown instead of a dialog that closes as if all went well.
QCoro::Task<> saveProfile(QPointer<SessionGate> gate, FormFields fields, QPointer<FormController> form) {
    std::optional<AppSession> session = co_await sendProfile(gate, std::move(fields));
    if (!session || !gate)
        co_return;
    QCoro::Task<> handOver = gate->setSession(std::move(*session));
    if (!FormController::isOpen(form))
        co_return;
    co_await std::move(handOver);
}

} // namespace

EditProfileController::EditProfileController(QObject* parent)
    : FormController(QStringLiteral("Profil gagal disimpan"), QStringLiteral("Simpan"),
                     QStringLiteral("Menyimpan..."), parent) {}

EditProfileController::EditProfileController(SessionGate* gate, QObject* parent)
    : EditProfileController(parent) {
    setGate(gate);
}

void EditProfileController::setGate(SessionGate* gate) {
    if (gate_ == gate)
        return;
    gate_ = gate;
    user_ = gate && gate->session() ? gate->session()->user() : AppUser();
    setName(user_.name());
    setEmail(user_.email());
    setPhone(user_.phoneNumber().value_or(QString()));
    setNip(user_.mentorNip().value_or(QString()));
    setDivision(user_.mentorDivision().value_or(QString()));
    setPosition(user_.mentorPosition().value_or(QString()));
    Q_EMIT gateChanged();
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
    const SaveStep step = [gate = gate_, fields = payload(), form = QPointer<FormController>(this)] {
        return saveProfile(gate, fields, form);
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
