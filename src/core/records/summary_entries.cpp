#include "records/summary_entries.h"

#include "json/json_value.h"

namespace lumora {

QList<SummaryEntry> readSummaryEntries(const JsonBody& body) {
    using simdjson::dom::element_type;
    QList<SummaryEntry> entries;
    for (const simdjson::dom::key_value_pair field : dataMap(body)) {
        SummaryEntry entry;
        entry.key = toQString(field.key);
        switch (field.value.type()) {
        case element_type::STRING:
            entry.kind = SummaryEntry::Kind::Text;
            break;
        case element_type::INT64:
        case element_type::UINT64:
            entry.kind = SummaryEntry::Kind::Integer;
            break;
        case element_type::DOUBLE:
            entry.kind = SummaryEntry::Kind::Real;
            break;
        case element_type::BOOL:
            entry.kind = SummaryEntry::Kind::Boolean;
            break;
        case element_type::NULL_VALUE:
            entry.kind = SummaryEntry::Kind::Null;
            break;
        case element_type::ARRAY:
            entry.kind = SummaryEntry::Kind::Array;
            break;
        case element_type::OBJECT:
            entry.kind = SummaryEntry::Kind::Object;
            break;
        }
        entry.text = textForm(field.value);
        entries.append(std::move(entry));
    }
    return entries;
}

} // namespace lumora
