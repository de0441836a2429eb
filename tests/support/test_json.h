#pragma once

#include "json/json_document.h"
#include "json/json_value.h"
#include <QByteArray>
#include <QTest>
#include <optional>

namespace lumora::test {

// The value of "v" in the document {"v": <json>}, or none for `absentValue`. The document must outlive
// the returned element.
inline constexpr const char* absentValue = "<absent>";

inline JsonDocument wrapValue(const QByteArray& json) {
    if (json == absentValue)
        return JsonDocument::parse("{}");
    return JsonDocument::parse(("{\"v\": " + json + "}").toStdString());
}

inline JsonValue rawValue(const JsonDocument& document) {
    simdjson::dom::element value;
    if (document.object()->at_key("v").get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return value;
}

inline simdjson::dom::object objectOf(const JsonDocument& document) {
    return *document.object();
}

} // namespace lumora::test

namespace QTest {
// Readable failure output for optional texts and integers.
template <> inline char* toString(const std::optional<QString>& value) {
    return value ? QTest::toString(u'"' + *value + u'"') : qstrdup("none");
}
template <> inline char* toString(const std::optional<qint64>& value) {
    return value ? QTest::toString(*value) : qstrdup("none");
}
} // namespace QTest
