#include "records/internship_mentor.h"

#include "json/json_value.h"

namespace lumora {

namespace dom = simdjson::dom;

// The slots only: the caller hands out the texts once the packer is finished.
MentorCertification MentorCertification::read(dom::object object, TextPacker& packer) {
    enum { Name, NamaSertifikasi, Issuer, InstansiPemberi };
    static constexpr std::array<std::string_view, 4> keys = {"name", "nama_sertifikasi", "issuer",
                                                             "instansi_pemberi"};
    const Members<4> members(object, keys);
    const JsonValue name = members.first({Name, NamaSertifikasi});
    const JsonValue issuer = members.first({Issuer, InstansiPemberi});
    packer.expect({name, issuer});
    MentorCertification certification;
    certification.name_ = packer.addText(name, {});
    certification.issuer_ = packer.addText(issuer, {});
    return certification;
}

MentorCertification MentorCertification::fromJson(dom::object object) {
    TextPacker packer;
    MentorCertification certification = read(object, packer);
    certification.texts_ = packer.finish();
    return certification;
}

InternshipMentor InternshipMentor::fromJson(dom::object object) {
    return RecordReader::readOne<InternshipMentor>(object);
}

InternshipMentor InternshipMentor::read(dom::object object, TextPacker& packer) {
    enum {
        Name,
        Email,
        Phone,
        PhoneNumber,
        NoHp,
        Photo,
        Nip,
        Bidang,
        Field,
        PosisiJabatan,
        Position,
        Certifications
    };
    static constexpr std::array<std::string_view, 12> keys = {
        "name", "email",  "phone", "phone_number",   "no_hp",    "profile_photo",
        "nip",  "bidang", "field", "posisi_jabatan", "position", "certifications"};
    const Members<12> members(object, keys);
    const JsonValue name = members.get(Name);
    const JsonValue email = members.get(Email);
    const JsonValue phone = members.first({Phone, PhoneNumber, NoHp});
    const JsonValue photo = members.get(Photo);
    const JsonValue nip = members.get(Nip);
    const JsonValue division = members.first({Bidang, Field});
    const JsonValue position = members.first({PosisiJabatan, Position});
    const JsonValue certifications = members.raw(Certifications);

    packer.expect({name, email, phone, photo, nip, division, position});
    InternshipMentor mentor;
    mentor.name_ = packer.addText(name, "-");
    mentor.email_ = packer.addText(email, {});
    mentor.phone_ = packer.addText(phone, {});
    mentor.profilePhoto_ = packer.addNullable(photo);
    mentor.nip_ = packer.addText(nip, {});
    mentor.division_ = packer.addText(division, {});
    mentor.position_ = packer.addText(position, {});
    dom::array list;
    if (certifications && certifications->get_array().get(list) == simdjson::SUCCESS)
        mentor.certifications_.reserve(static_cast<qsizetype>(list.size()));
    forEachObject(certifications, [&](dom::object certification) {
        mentor.certifications_.append(MentorCertification::read(certification, packer));
    });
    return mentor;
}

} // namespace lumora
