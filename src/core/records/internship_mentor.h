#pragma once

#include "records/record_fields.h"

#include "json/packed_texts.h"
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

    QString name() const { return texts_.text(name_); }
    QString issuer() const { return texts_.text(issuer_); }

    static constexpr auto fields() {
        using C = MentorCertification;
        return std::tuple{recordField("name", "name", &C::name), recordField("issuer", "issuer", &C::issuer)};
    }
    bool operator==(const MentorCertification& other) const { return sameFields(*this, other); }

private:
    friend class InternshipMentor;
    friend class RecordReader;
    static MentorCertification read(simdjson::dom::object object, TextPacker& packer);
    void shareTexts(const PackedTexts& texts) { texts_ = texts; }

    PackedTexts texts_; // shared with the mentor, its other certifications and the mentor's list
    TextSlot name_;
    TextSlot issuer_;
};

// An active mentor of the programme. Immutable; built only by fromJson.
class InternshipMentor {
public:
    InternshipMentor() = default;
    // Never fails: missing, null and mistyped members take their defaults.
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
        return std::tuple{recordField("name", "name", &M::name),
                          recordField("email", "email", &M::email),
                          recordField("phone", "phone", &M::phone),
                          recordField("profilePhoto", "profile_photo", &M::profilePhoto),
                          recordField("nip", "nip", &M::nip),
                          recordField("division", "bidang", &M::division),
                          recordField("position", "posisi_jabatan", &M::position),
                          recordField("certifications", "certifications", &M::certifications)};
    }
    bool operator==(const InternshipMentor& other) const { return sameFields(*this, other); }

private:
    friend class RecordReader;
    // The slots only: the texts come once the packer, shared by the whole list, is finished.
    static InternshipMentor read(simdjson::dom::object object, TextPacker& packer);
    void shareTexts(const PackedTexts& texts) {
        texts_ = texts;
        RecordReader::shareTexts(certifications_, texts);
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
