#include "models/internship_mentor.h"

#include "json/json_value.h"

namespace lumora {

namespace dom = simdjson::dom;

MentorCertification MentorCertification::fromJson(dom::object object) {
    MentorCertification certification;
    certification.name_ = textOr(object, {"name", "nama_sertifikasi"}, QString());
    certification.issuer_ = textOr(object, {"issuer", "instansi_pemberi"}, QString());
    return certification;
}

InternshipMentor InternshipMentor::fromJson(dom::object object) {
    InternshipMentor mentor;
    mentor.name_ = textOr(object, {"name"}, QStringLiteral("-"));
    mentor.email_ = textOr(object, {"email"}, QString());
    mentor.phone_ = textOr(object, {"phone", "phone_number", "no_hp"}, QString());
    mentor.profilePhoto_ = nullableText(member(object, "profile_photo"));
    mentor.nip_ = textOr(object, {"nip"}, QString());
    mentor.division_ = textOr(object, {"bidang", "field"}, QString());
    mentor.position_ = textOr(object, {"posisi_jabatan", "position"}, QString());

    forEachObject(rawMember(object, "certifications"), [&](dom::object certification) {
        mentor.certifications_.append(MentorCertification::fromJson(certification));
    });
    return mentor;
}

} // namespace lumora
