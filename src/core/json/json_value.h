#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>

namespace lumora {

// A member as the readers see it: none when the key is missing. A JSON null is an element of its own;
// `member` and `firstMember` treat it as missing.
using JsonValue = std::optional<simdjson::dom::element>;

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string toStdString(QStringView text) {
    return text.toUtf8().toStdString();
}

// A number the parser cannot hold as a 64-bit integer or a finite double (123456789012345678901234567890,
// 1e400) would make it refuse the whole answer. JsonDocument keeps each such number as a string of its
// JSON text behind this prefix (U+FDD0, a noncharacter that no text the service means to send starts
// with), so only a reader that needs the value can fail on it.
inline constexpr std::string_view wideNumberPrefix = "\xEF\xB7\x90";

// The JSON text of a number kept that way, as sent; none for every other value.
std::optional<std::string_view> wideNumber(simdjson::dom::element value);
// The text of a JSON string; none for anything else, wide numbers included.
std::optional<std::string_view> stringOf(simdjson::dom::element value);

// The value of `key` when the object has it and it is not null.
JsonValue member(simdjson::dom::object object, std::string_view key);
// The value of the first key the object has with a non-null value. An empty string is a value and
// stops the search.
JsonValue firstMember(simdjson::dom::object object, std::initializer_list<std::string_view> keys);

// The text a value shows as: strings unchanged, integers in decimal, reals in their shortest
// round-trip form (always with a fraction digit or an exponent: 1500.0, 1e+21, 1e-7), booleans
// "true"/"false", null "null", arrays and objects as compact JSON. A wide number shows as sent.
QString textForm(simdjson::dom::element value);
// The shortest round-trip text of a real: fixed notation for magnitudes in [1e-6, 1e21), exponent
// notation outside, ".0" appended to a whole number in fixed notation.
QString realText(double value);

// The value as an object; none when it is missing or anything but an object.
std::optional<simdjson::dom::object> objectOf(const JsonValue& value);

// Text form of the first present key, or none.
std::optional<QString> textOf(simdjson::dom::object object, std::initializer_list<std::string_view> keys);
// Text form of the first present key, or `fallback`.
QString textOr(simdjson::dom::object object, std::initializer_list<std::string_view> keys,
               const QString& fallback);

// None for a missing or null value; otherwise the trimmed text form, none when that is empty.
std::optional<QString> nullableText(JsonValue value);

// The integer rule. An integer is taken as it is, a real truncated toward zero (saturating at the
// 64-bit limits, as does an integer wider than 64 bits); anything else goes through its text form
// and `parseIntText`, 0 when that fails. Throws FormatException for an infinite or NaN real (a real
// beyond the double range is infinite), which has no integer value.
std::int64_t readInt(JsonValue value);
// White space around, an optional sign, then decimal digits or "0x" and hexadecimal digits; the
// value must fit in a signed 64-bit integer. None otherwise.
std::optional<std::int64_t> parseIntText(QStringView text);
// parseIntText of UTF-8 text, without widening it.
std::optional<std::int64_t> parseIntUtf8(std::string_view text);
// The UTF-8 text without the white space QString::trimmed would take off either end.
std::string_view trimmedUtf8(std::string_view text);
// A real truncated toward zero and clamped to the 64-bit range; throws FormatException when the
// value is infinite or NaN.
std::int64_t truncateReal(double value);

} // namespace lumora
