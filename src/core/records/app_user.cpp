/*
 * Converts a user profile to and from JSON and lays a returned user over a stored one. Reading
 * accepts several keys for some fields while writing uses one, and the overlay walks the same key
 * lists in the same order, choosing for each key between the returned value and the stored field.
 * The key lists of fromJson, toJson and overlaidWith therefore have to change together. Roles go
 * through one table for reading, writing and display.
 */
#include "records/app_user.h"

#include "json/format_exception.h"
#include "json/json_value.h"

namespace lumora {

namespace dom = simdjson::dom;

namespace {

// Indexed by UserRole::Value: the numeric code read, the text code read and written, the label shown.
struct RoleTexts {
    const char16_t* number;
    const char16_t* code;
    const char16_t* label;
};
// The rows follow the order of the enum, and the number read is one more than the index: "3" is
// mentor, whose enum value is 2.
constexpr RoleTexts roleTexts[] = {{u"1", u"admin", u"Admin"},
                                   {u"2", u"peserta", u"Peserta"},
                                   {u"3", u"mentor", u"Mentor"},
                                   {u"4", u"guru_pendamping", u"Guru / Dosen Pendamping"},
                                   {u"5", u"verifikator", u"Verifikator"}};

// Which value a field takes when `returned` is put over the stored user: the first of `keys` that holds
// one, each read from `returned` when it has that key and else from the stored user, which holds its
// value (if any) under `storedKey`.
struct OverlaidValue {
    // At most one of the two is set. With neither, the field has no value and the caller applies
    // its default.
    JsonValue returned;
    bool stored = false;
};

// The order of the keys decides, not where a value comes from. With a stored school_origin "A", a
// returned asal_sekolah "B" loses, because school_origin comes first and is still held by the
// stored user. With a stored phone_number "1", a returned phone "2" wins, because phone is asked
// first.
OverlaidValue overlaidValue(dom::object returned, std::initializer_list<std::string_view> keys,
                            std::string_view storedKey, bool storedPresent) {
    for (std::string_view key : keys) {
        dom::element value;
        if (returned.at_key(key).get(value) == simdjson::SUCCESS) {
            // A returned null moves on to the next key without reaching the stored check below,
            // which is how it hides the stored value.
            if (!value.is_null())
                return {value, false};
            continue;
        }
        // An absent stored text is written as null by toJson, so it counts as no value here and
        // the later keys still get their turn.
        if (key == storedKey && storedPresent)
            return {std::nullopt, true};
    }
    return {};
}

std::optional<QString> overlaidText(dom::object returned, std::initializer_list<std::string_view> keys,
                                    std::string_view storedKey, const std::optional<QString>& stored) {
    const OverlaidValue value = overlaidValue(returned, keys, storedKey, stored.has_value());
    if (value.returned)
        return textForm(*value.returned);
    return value.stored ? stored : std::nullopt;
}

// The value must be present, as it is dereferenced unchecked. Only the JSON type counts: the
// string "12" throws although it reads as a number.
std::int64_t userId(JsonValue value) {
    switch (value->type()) {
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
        return readInt(value);
    default:
        throw FormatException(QStringLiteral("Nilai \"id\" pengguna bukan angka: %1").arg(textForm(*value)));
    }
}

} // namespace

UserRole UserRole::fromApi(std::optional<dom::element> value) {
    if (!value || value->is_null())
        return peserta;
    // Compared exactly: "Mentor", " 3" or the real 3.0 (text "3.0") is no role of ours.
    const QString text = textForm(*value);
    // The bounds rely on admin being the first enumerator and verifikator the last; a role placed
    // after verifikator would not be found. Both "4" and "guru_pendamping" stop at slot 3.
    for (int slot = admin; slot <= verifikator; ++slot) {
        const RoleTexts& entry = roleTexts[slot];
        if (text == QStringView(entry.number) || text == QStringView(entry.code))
            return static_cast<Value>(slot);
    }
    return peserta;
}

QString UserRole::code() const {
    return QString::fromUtf16(roleTexts[value_].code);
}

QString UserRole::label() const {
    return QString::fromUtf16(roleTexts[value_].label);
}

AppUser::AppUser(std::int64_t id, QString name, QString email, UserRole role,
                 std::optional<QString> profilePhoto, std::optional<QString> phoneNumber,
                 std::optional<QString> mentorNip, std::optional<QString> mentorDivision,
                 std::optional<QString> mentorPosition, std::optional<QString> schoolOrigin,
                 std::optional<QString> major, std::optional<QString> internshipStartDate,
                 std::optional<QString> internshipEndDate)
    : id_(id), name_(std::move(name)), email_(std::move(email)), role_(role),
      profilePhoto_(std::move(profilePhoto)), phoneNumber_(std::move(phoneNumber)),
      mentorNip_(std::move(mentorNip)), mentorDivision_(std::move(mentorDivision)),
      mentorPosition_(std::move(mentorPosition)), schoolOrigin_(std::move(schoolOrigin)),
      major_(std::move(major)), internshipStartDate_(std::move(internshipStartDate)),
      internshipEndDate_(std::move(internshipEndDate)) {}

AppUser AppUser::fromJson(dom::object map) {
    const JsonValue idValue = member(map, "id");
    // A user without an id gets 0; an id of another type than a number throws before any other
    // field is read.
    const std::int64_t id = idValue ? userId(idValue) : 0;
    // Every key toJson writes is one of the keys read here for the same field, so a stored user reads
    // back equal.
    return AppUser(
        id, textOr(map, {"name"}, QStringLiteral("-")), textOr(map, {"email"}, QStringLiteral("-")),
        UserRole::fromApi(firstMember(map, {"role", "role_id"})), textOf(map, {"profile_photo"}),
        textOf(map, {"phone", "phone_number"}), textOf(map, {"nip", "mentor_nip"}),
        textOf(map, {"bidang", "mentor_division"}), textOf(map, {"posisi_jabatan", "mentor_position"}),
        textOf(map, {"school_origin", "asal_sekolah", "institution"}), textOf(map, {"major", "jurusan"}),
        textOf(map, {"internship_start_date", "periode_mulai"}),
        textOf(map, {"internship_end_date", "periode_selesai"}));
}

nlohmann::ordered_json AppUser::toJson() const {
    // The return type is spelled out because the two branches return different types. An absent
    // text becomes null, so its key is still written.
    const auto text = [](const std::optional<QString>& value) -> nlohmann::ordered_json {
        if (!value)
            return nullptr;
        return value->toStdString();
    };
    // An ordered object keeps the order of insertion, so the order of these assignments is the
    // order of the keys in the output.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = id_;
    json["name"] = name_.toStdString();
    json["email"] = email_.toStdString();
    json["role"] = role_.code().toStdString();
    json["profile_photo"] = text(profilePhoto_);
    json["phone_number"] = text(phoneNumber_);
    json["mentor_nip"] = text(mentorNip_);
    json["mentor_division"] = text(mentorDivision_);
    json["mentor_position"] = text(mentorPosition_);
    json["school_origin"] = text(schoolOrigin_);
    json["major"] = text(major_);
    json["internship_start_date"] = text(internshipStartDate_);
    json["internship_end_date"] = text(internshipEndDate_);
    // Written only: fromJson does not read this key back.
    json["biometric_enabled"] = biometricEnabled();
    return json;
}

AppUser AppUser::overlaidWith(dom::object returned) const {
    // The keys are fromJson's, in its order; the stored keys are toJson's.
    const OverlaidValue idValue = overlaidValue(returned, {"id"}, "id", true);
    // With a stored id of 7, a returned object without "id" keeps 7, a null gives 0, 9 gives 9 and
    // the string "9" throws.
    const std::int64_t id = idValue.returned ? userId(idValue.returned) : idValue.stored ? id_ : 0;
    const OverlaidValue roleValue = overlaidValue(returned, {"role", "role_id"}, "role", true);
    // The stored role always counts as present under "role", so a returned role_id alone changes
    // nothing. It is reached only when "role" is returned as null: {"role": null, "role_id": 3}
    // gives mentor.
    const UserRole role = roleValue.stored ? role_ : UserRole::fromApi(roleValue.returned);
    // The stored name and email always have a value, so their dash appears only when the returned
    // object holds a null for them.
    return AppUser(
        id, overlaidText(returned, {"name"}, "name", name_).value_or(QStringLiteral("-")),
        overlaidText(returned, {"email"}, "email", email_).value_or(QStringLiteral("-")), role,
        overlaidText(returned, {"profile_photo"}, "profile_photo", profilePhoto_),
        overlaidText(returned, {"phone", "phone_number"}, "phone_number", phoneNumber_),
        overlaidText(returned, {"nip", "mentor_nip"}, "mentor_nip", mentorNip_),
        overlaidText(returned, {"bidang", "mentor_division"}, "mentor_division", mentorDivision_),
        overlaidText(returned, {"posisi_jabatan", "mentor_position"}, "mentor_position", mentorPosition_),
        overlaidText(returned, {"school_origin", "asal_sekolah", "institution"}, "school_origin",
                     schoolOrigin_),
        overlaidText(returned, {"major", "jurusan"}, "major", major_),
        overlaidText(returned, {"internship_start_date", "periode_mulai"}, "internship_start_date",
                     internshipStartDate_),
        overlaidText(returned, {"internship_end_date", "periode_selesai"}, "internship_end_date",
                     internshipEndDate_));
}

// A change can replace an optional text but not make it absent again, since nullopt means "keep".
// The id, role, photo, school, major and internship dates are carried over as they are.
AppUser AppUser::copyWith(const AppUserChanges& changes) const {
    AppUser copy = *this;
    const auto apply = [](std::optional<QString>& field, const std::optional<QString>& change) {
        if (change)
            field = *change;
    };
    if (changes.name)
        copy.name_ = *changes.name;
    if (changes.email)
        copy.email_ = *changes.email;
    apply(copy.phoneNumber_, changes.phoneNumber);
    apply(copy.mentorNip_, changes.mentorNip);
    apply(copy.mentorDivision_, changes.mentorDivision);
    apply(copy.mentorPosition_, changes.mentorPosition);
    return copy;
}

} // namespace lumora
