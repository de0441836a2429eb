/*
 * Reads a parsed mentor object into an InternshipMentor whose own texts and those of its
 * certifications lie in one buffer. Each field is packed through a single TextPacker and kept as a
 * slot, the certifications following the mentor's own fields. A slot means nothing without its
 * buffer, so the packer is finished after the last read and its texts are then given to the mentor
 * and to its certifications.
 */
#include "models/internship_mentor.h"

#include "json/json_value.h"

namespace lumora {

namespace dom = simdjson::dom;

// The slots only: the caller hands out the texts once the packer is finished.
MentorCertification MentorCertification::read(dom::object object, TextPacker& packer) {
    const JsonValue name = firstMember(object, {"name", "nama_sertifikasi"});
    const JsonValue issuer = firstMember(object, {"issuer", "instansi_pemberi"});
    packer.expect({name, issuer});
    MentorCertification certification;
    certification.name_ = packer.addText(name, {});
    certification.issuer_ = packer.addText(issuer, {});
    return certification;
}

// A certification read on its own gets a buffer of its own, whereas those of a mentor share the
// mentor's.
MentorCertification MentorCertification::fromJson(dom::object object) {
    TextPacker packer;
    MentorCertification certification = read(object, packer);
    certification.texts_ = packer.finish();
    return certification;
}

// Compares the texts, since equal texts may lie at different positions in their buffers.
bool MentorCertification::operator==(const MentorCertification& other) const {
    return name() == other.name() && issuer() == other.issuer();
}

InternshipMentor InternshipMentor::fromJson(dom::object object) {
    const JsonValue name = member(object, "name");
    const JsonValue email = member(object, "email");
    const JsonValue phone = firstMember(object, {"phone", "phone_number", "no_hp"});
    const JsonValue photo = member(object, "profile_photo");
    const JsonValue nip = member(object, "nip");
    const JsonValue division = firstMember(object, {"bidang", "field"});
    const JsonValue position = firstMember(object, {"posisi_jabatan", "position"});

    TextPacker packer;
    packer.expect({name, email, phone, photo, nip, division, position});
    InternshipMentor mentor;
    // A missing name is packed as a real "-".
    mentor.name_ = packer.addText(name, u"-");
    mentor.email_ = packer.addText(email, {});
    mentor.phone_ = packer.addText(phone, {});
    // A blank photo leaves an absent slot, while a missing email is a present slot of length 0.
    mentor.profilePhoto_ = packer.addNullable(photo);
    mentor.nip_ = packer.addText(nip, {});
    mentor.division_ = packer.addText(division, {});
    mentor.position_ = packer.addText(position, {});
    forEachObject(rawMember(object, "certifications"), [&](dom::object certification) {
        mentor.certifications_.append(MentorCertification::read(certification, packer));
    });
    // finish() moves the buffer out and resets the packer, so no text may be added for this mentor
    // afterwards.
    mentor.texts_ = packer.finish();
    for (MentorCertification& certification : mentor.certifications_)
        certification.texts_ = mentor.texts_;
    return mentor;
}

bool InternshipMentor::operator==(const InternshipMentor& other) const {
    return name() == other.name() && email() == other.email() && phone() == other.phone() &&
           profilePhoto() == other.profilePhoto() && nip() == other.nip() && division() == other.division() &&
           position() == other.position() && certifications_ == other.certifications_;
}

} // namespace lumora
