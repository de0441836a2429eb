/*
 * Builds a mentor by writing the parsed object back to JSON text and reading that through the
 * record reader, which works on text; object entries of the certifications are appended in order.
 */
#include "records/internship_mentor.h"

namespace lumora {

InternshipMentor InternshipMentor::fromJson(simdjson::dom::object object) {
    return readRecord<InternshipMentor>(JsonDocument::parse(simdjson::minify(object)));
}

void InternshipMentor::readOwn(ReadContext& context, simdjson::ondemand::value& certifications) {
    context.pass.forEachObject(certifications, [&](simdjson::ondemand::object entry) {
        MentorCertification certification;
        FieldReader<MentorCertification>::read(context, entry, certification);
        certifications_.append(certification);
    });
}

} // namespace lumora
