#pragma once

#include "records/record_fields.h"
#include "records/record_reading.h"

#include "json/packed_texts.h"
#include <QList>
#include <QString>
#include <optional>
#include <simdjson.h>

namespace lumora {

// One certification of a mentor. Immutable; built only by its reader.
class MentorCertification {
public:
    MentorCertification() = default;

    QString name() const { return texts_.text(name_); }
    QString issuer() const { return texts_.text(issuer_); }

    // A certification without either key has empty texts and still counts.
    static constexpr auto fields() {
        using C = MentorCertification;
        using enum FieldRule;
        return std::tuple{
            recordField("name", "name", &C::name).reads(&C::name_, text, {"nama_sertifikasi"}),
            recordField("issuer", "issuer", &C::issuer).reads(&C::issuer_, text, {"instansi_pemberi"})};
    }
    bool operator==(const MentorCertification& other) const { return sameFields(*this, other); }

private:
    friend class InternshipMentor;
    friend class FieldReader<MentorCertification>;
    void shareTexts(const PackedTexts& texts) { texts_ = texts; }

    PackedTexts texts_; // shared with the mentor, its other certifications and the mentor's list
    TextSlot name_;
    TextSlot issuer_;
};

// An active mentor of the programme. Immutable; built only by its reader.
class InternshipMentor {
public:
    InternshipMentor() = default;
    // The record of one object, as its list reads it. Never fails: missing, null and mistyped members
    // take their defaults.
    static InternshipMentor fromJson(simdjson::dom::object object);

    QString name() const { return name_.present() ? texts_.text(name_) : QStringLiteral("-"); }
    QString email() const { return texts_.text(email_); }
    QString phone() const { return texts_.text(phone_); }
    std::optional<QString> profilePhoto() const { return texts_.optionalText(profilePhoto_); }
    QString nip() const { return texts_.text(nip_); }
    QString division() const { return texts_.text(division_); }
    QString position() const { return texts_.text(position_); }
    const QList<MentorCertification>& certifications() const { return certifications_; }

    static constexpr auto fields() {
        using M = InternshipMentor;
        using enum FieldRule;
        return std::tuple{
            recordField("name", "name", &M::name).reads(&M::name_, textOrDash),
            recordField("email", "email", &M::email).reads(&M::email_, text),
            recordField("phone", "phone", &M::phone).reads(&M::phone_, text, {"phone_number", "no_hp"}),
            recordField("profilePhoto", "profile_photo", &M::profilePhoto).reads(&M::profilePhoto_, nullable),
            recordField("nip", "nip", &M::nip).reads(&M::nip_, text),
            recordField("division", "bidang", &M::division).reads(&M::division_, text, {"field"}),
            recordField("position", "posisi_jabatan", &M::position).reads(&M::position_, text, {"position"}),
            recordField("certifications", "certifications", &M::certifications)
                .reads(&M::certifications_, own)};
    }
    bool operator==(const InternshipMentor& other) const { return sameFields(*this, other); }

private:
    friend class FieldReader<InternshipMentor>;
    // The object entries of "certifications", as the pass meets them.
    void readOwn(ReadContext& context, simdjson::ondemand::value& certifications);
    void shareTexts(const PackedTexts& texts) {
        texts_ = texts;
        for (MentorCertification& certification : certifications_)
            certification.shareTexts(texts);
    }

    PackedTexts texts_;
    TextSlot name_;
    TextSlot email_;
    TextSlot phone_;
    TextSlot profilePhoto_;
    TextSlot nip_;
    TextSlot division_;
    TextSlot position_;
    QList<MentorCertification> certifications_;
};

} // namespace lumora
