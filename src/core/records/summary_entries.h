#pragma once

#include "records/record_fields.h"
#include "records/windows_models.h"

#include <QList>
#include <QString>

namespace lumora {

// One member of the summary object, in the service's order, with its JSON kind and text form (a real
// written 12.0 keeps the text "12.0"; the summary never passes through a sorted map).
struct SummaryEntry {
    enum class Kind { Text, Integer, Real, Boolean, Null, Array, Object };
    QString key;
    Kind kind = Kind::Null;
    QString text;

    // An entry is one member of the summary object, no key of its own: its name, its value's kind and
    // the value's text form.
    static constexpr auto fields() {
        using E = SummaryEntry;
        return std::tuple{recordField("key", "", &E::key), recordField("kind", "", &E::kind),
                          recordField("text", "", &E::text)};
    }
    bool operator==(const SummaryEntry& other) const { return sameFields(*this, other); }
};

// The members of dataMap(body), in order.
QList<SummaryEntry> readSummaryEntries(const JsonBody& body);

} // namespace lumora
