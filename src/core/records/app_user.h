#pragma once

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>

namespace lumora {

// The user's role. Read from a number or a text code; written as the text code.
class UserRole {
public:
    enum Value { admin, peserta, mentor, guruPendamping, verifikator };

    constexpr UserRole(Value value = peserta) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // Never fails: an absent or unrecognised value gives peserta.
    static UserRole fromApi(std::optional<simdjson::dom::element> value);

    QString code() const;  // "admin", "peserta", "mentor", "guru_pendamping", "verifikator"
    QString label() const; // "Admin", ..., "Guru / Dosen Pendamping", "Verifikator"
    // admin, mentor and guruPendamping may use the desktop console.
    bool mayUseConsole() const { return value_ == admin || value_ == mentor || value_ == guruPendamping; }

private:
    Value value_;
};

// Replacement texts for AppUser::copyWith; a field left empty (nullopt) keeps its value, a given
// empty text replaces it.
struct AppUserChanges {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    std::optional<QString> mentorNip;
    std::optional<QString> mentorDivision;
    std::optional<QString> mentorPosition;
};

// The signed-in user's profile, as the service reports it. Immutable.
class AppUser {
public:
    AppUser() = default;
    AppUser(std::int64_t id, QString name, QString email, UserRole role,
            std::optional<QString> profilePhoto = {}, std::optional<QString> phoneNumber = {},
            std::optional<QString> mentorNip = {}, std::optional<QString> mentorDivision = {},
            std::optional<QString> mentorPosition = {}, std::optional<QString> schoolOrigin = {},
            std::optional<QString> major = {}, std::optional<QString> internshipStartDate = {},
            std::optional<QString> internshipEndDate = {});

    // Throws FormatException only when "id" is present and not a number.
    static AppUser fromJson(simdjson::dom::object map);
    // The fourteen keys, in their fixed order.
    nlohmann::ordered_json toJson() const;
    // This user with every key of `returned` (a user the service sent back) put over it: what fromJson
    // reads from the stored form with the returned keys replacing the stored ones. A returned null
    // hides the stored value of its key; of repeated keys the first counts. Throws FormatException only
    // when a returned "id" is not a number.
    AppUser overlaidWith(simdjson::dom::object returned) const;
    AppUser copyWith(const AppUserChanges& changes) const;

    std::int64_t id() const { return id_; }
    const QString& name() const { return name_; }
    const QString& email() const { return email_; }
    UserRole role() const { return role_; }
    const std::optional<QString>& profilePhoto() const { return profilePhoto_; }
    const std::optional<QString>& phoneNumber() const { return phoneNumber_; }
    const std::optional<QString>& mentorNip() const { return mentorNip_; }
    const std::optional<QString>& mentorDivision() const { return mentorDivision_; }
    const std::optional<QString>& mentorPosition() const { return mentorPosition_; }
    const std::optional<QString>& schoolOrigin() const { return schoolOrigin_; }
    const std::optional<QString>& major() const { return major_; }
    const std::optional<QString>& internshipStartDate() const { return internshipStartDate_; }
    const std::optional<QString>& internshipEndDate() const { return internshipEndDate_; }
    // Never read from the service; false in every user the console makes.
    bool biometricEnabled() const { return false; }

    bool operator==(const AppUser&) const = default;

private:
    std::int64_t id_ = 0;
    QString name_ = QStringLiteral("-");
    QString email_ = QStringLiteral("-");
    UserRole role_ = UserRole::peserta;
    std::optional<QString> profilePhoto_;
    std::optional<QString> phoneNumber_;
    std::optional<QString> mentorNip_;
    std::optional<QString> mentorDivision_;
    std::optional<QString> mentorPosition_;
    std::optional<QString> schoolOrigin_;
    std::optional<QString> major_;
    std::optional<QString> internshipStartDate_;
    std::optional<QString> internshipEndDate_;
};

} // namespace lumora
