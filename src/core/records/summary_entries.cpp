/*
 * Lists the members of a body's data object as key, kind and text, in one pass over the body and
 * in the order they are met. Each value is first taken into a JsonScalar, from which both the kind
 * and the text form are then derived.
 */
#include "records/summary_entries.h"

#include "json/ondemand_reading.h"

namespace lumora {

namespace {

SummaryEntry::Kind kindOf(const JsonScalar& value) {
    switch (value.kind) {
    case JsonScalar::Kind::string:
    case JsonScalar::Kind::wide: // kept as text, as the tree keeps it
        return SummaryEntry::Kind::Text;
    case JsonScalar::Kind::integer:
    case JsonScalar::Kind::unsignedInteger:
        return SummaryEntry::Kind::Integer;
    case JsonScalar::Kind::real:
        return SummaryEntry::Kind::Real;
    case JsonScalar::Kind::boolean:
        return SummaryEntry::Kind::Boolean;
    case JsonScalar::Kind::composite:
        // A composite's text is its JSON, so the first character tells the two apart: "[1,2]"
        // gives Array, "{}" gives Object.
        return value.text.starts_with('[') ? SummaryEntry::Kind::Array : SummaryEntry::Kind::Object;
    case JsonScalar::Kind::missing:
    case JsonScalar::Kind::null:
        break;
    }
    return SummaryEntry::Kind::Null;
}

} // namespace

QList<SummaryEntry> readSummaryEntries(const JsonBody& body) {
    QList<SummaryEntry> entries;
    readData(body, [&](const OnDemandPass& pass, simdjson::ondemand::object data) {
        pass.forEachMember(data, [&](std::string_view key, simdjson::ondemand::value& value) {
            JsonScalar scalar;
            pass.take(value, scalar);
            // Nothing looks for earlier entries of the same key, so a repeated key gives an entry
            // each time.
            entries.append(SummaryEntry{toQString(key), kindOf(scalar), textForm(scalar)});
            return true;
        });
    });
    return entries;
}

} // namespace lumora
