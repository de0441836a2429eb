#pragma once

#include "windows/windows_models.h"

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
    bool operator==(const SummaryEntry&) const = default;
};

// The members of dataMap(body), in order.
QList<SummaryEntry> readSummaryEntries(const JsonBody& body);

} // namespace lumora
