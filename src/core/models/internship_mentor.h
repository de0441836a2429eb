#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <simdjson.h>

namespace lumora {

// One certification of a mentor. Immutable; built only by fromJson.
class MentorCertification {
public:
    MentorCertification() = default;
    // Never fails; a certification without either key has empty texts and still counts.
    static MentorCertification fromJson(simdjson::dom::object object);

    const QString& name() const { return name_; }
    const QString& issuer() const { return issuer_; }

    bool operator==(const MentorCertification&) const = default;

private:
    QString name_;
    QString issuer_;
};

// An active mentor of the programme. Immutable; built only by fromJson.
class InternshipMentor {
public:
    InternshipMentor() = default;
    // Never fails: missing, null and mistyped members take their defaults.
    static InternshipMentor fromJson(simdjson::dom::object object);

    const QString& name() const { return name_; }
    const QString& email() const { return email_; }
    const QString& phone() const { return phone_; }
    const std::optional<QString>& profilePhoto() const { return profilePhoto_; }
    const QString& nip() const { return nip_; }
    const QString& division() const { return division_; }
    const QString& position() const { return position_; }
    const QList<MentorCertification>& certifications() const { return certifications_; }

    bool operator==(const InternshipMentor&) const = default;

private:
    QString name_ = QStringLiteral("-");
    QString email_;
    QString phone_;
    std::optional<QString> profilePhoto_;
    QString nip_;
    QString division_;
    QString position_;
    QList<MentorCertification> certifications_;
};

} // namespace lumora
