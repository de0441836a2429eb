/*
 * Turns simdjson values into the text and integers that readers use, coping with missing keys,
 * nulls and numbers too wide for 64 bits. The lookups yield a JsonValue; textOf and textOr pass it
 * to textForm, while readInt switches on its type and ends in truncateReal or parseIntUtf8. A wide
 * number travels as a prefixed string, so string cases test wideNumber before they treat the text
 * as plain. Elements and the string views taken from them borrow from the parsed document, which
 * must outlive them.
 */
#include "json/json_value.h"

#include "json/format_exception.h"
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace lumora {

namespace dom = simdjson::dom;

// To simdjson a wide number is just a string. This function and stringOf test the prefix in
// opposite ways, so a JSON string matches exactly one of them.
std::optional<std::string_view> wideNumber(dom::element value) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS || !text.starts_with(wideNumberPrefix))
        return std::nullopt;
    return text.substr(wideNumberPrefix.size());
}

std::optional<std::string_view> stringOf(dom::element value) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS || text.starts_with(wideNumberPrefix))
        return std::nullopt;
    return text;
}

// An absent key and an explicit null give the same result; a caller that must tell them apart
// needs rawMember.
JsonValue member(dom::object object, std::string_view key) {
    dom::element value;
    if (object.at_key(key).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    return value;
}

// Keys are tried in the caller's order, not the object's, and a null moves on to the next key:
// {"a": null, "b": ""} with keys a, b yields the empty string of b.
JsonValue firstMember(dom::object object, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (JsonValue value = member(object, key))
            return value;
    }
    return std::nullopt;
}

QString realText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    // Shortest round-trip digits in scientific form, e.g. "-1.2345e-07", then laid out the way a
    // script runtime prints a number.
    std::array<char, 64> buffer{};
    auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t ePos = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, ePos);
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so the plus of "e+03" is stepped over.
    std::from_chars(scientific.data() + ePos + 1 + (scientific[ePos + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);

    std::string out;
    out.reserve(32);
    if (!mantissa.empty() && mantissa.front() == '-') {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits.push_back(c);
    }
    const int k = static_cast<int>(digits.size());
    // The decimal point falls after n digits: 1500 is "1.5e+03", so digits is "15", k is 2 and n
    // is 4.
    const int n = exponent + 1; // value = 0.digits * 10^n

    // No digit lies behind the point, so zeros fill up to it: 1500 gets n - k = 2 zeros and
    // becomes "1500.0".
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // -n zeros stand between the point and the first digit: 0.00012 has digits "12" and n =
        // -3, which gives "0.00012".
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out.push_back(digits.front());
        if (k > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('e');
        out.push_back(exponent >= 0 ? '+' : '-');
        out += std::to_string(exponent >= 0 ? exponent : -exponent);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString textForm(dom::element value) {
    switch (value.type()) {
    case dom::element_type::STRING:
        // Tested before the plain string, otherwise the internal prefix would show up in the text.
        if (const auto number = wideNumber(value))
            return toQString(*number);
        return toQString(value.get_string().value_unsafe());
    case dom::element_type::INT64:
        return QString::number(static_cast<qint64>(value.get_int64().value_unsafe()));
    case dom::element_type::UINT64:
        return QString::number(static_cast<quint64>(value.get_uint64().value_unsafe()));
    case dom::element_type::DOUBLE:
        return realText(value.get_double().value_unsafe());
    case dom::element_type::BOOL:
        return value.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case dom::element_type::NULL_VALUE:
        return QStringLiteral("null");
    case dom::element_type::ARRAY:
    case dom::element_type::OBJECT:
        break;
    }
    return QString::fromStdString(simdjson::minify(value));
}

std::optional<dom::object> objectOf(const JsonValue& value) {
    dom::object object;
    if (!value || value->get(object) != simdjson::SUCCESS)
        return std::nullopt;
    return object;
}

std::optional<QString> textOf(dom::object object, std::initializer_list<std::string_view> keys) {
    if (JsonValue value = firstMember(object, keys))
        return textForm(*value);
    return std::nullopt;
}

// The fallback covers a missing or null value but not an empty string, which is returned as it is.
QString textOr(dom::object object, std::initializer_list<std::string_view> keys, const QString& fallback) {
    if (JsonValue value = firstMember(object, keys))
        return textForm(*value);
    return fallback;
}

std::optional<QString> nullableText(JsonValue value) {
    // Null has to be caught before textForm, which would turn it into the visible text "null".
    if (!value || value->is_null())
        return std::nullopt;
    QString text = textForm(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

namespace {

// The integer of `text` (already trimmed), for UTF-16 and UTF-8 code units alike: any unit that is not
// an ASCII digit, sign or "0x" fails.
template <typename Unit> std::optional<std::int64_t> parseIntUnits(const Unit* begin, const Unit* end) {
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    unsigned base = 10;
    // At least one character must follow "0x"; a bare "0x" stays decimal and fails at the x, as
    // does an upper-case "0X".
    if (end - begin > 2 && begin[0] == '0' && begin[1] == 'x') {
        base = 16;
        begin += 2;
    }
    if (begin == end)
        return std::nullopt;

    // The magnitude may reach 2^63 only for a negative value.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1U : 0U);
    std::uint64_t magnitude = 0;
    for (; begin != end; ++begin) {
        const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(*begin));
        unsigned digit = 0;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            return std::nullopt;
        // Checked before multiplying, so magnitude cannot overflow: after 922337203685477580, a
        // next digit 8 passes for a negative number (limit ends in 808) but fails for a positive
        // one (limit ends in 807).
        if (magnitude > (limit - digit) / base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    if (!negative)
        return static_cast<std::int64_t>(magnitude);
    // 2^63 does not fit in an int64 to be negated, so the minimum is returned directly.
    if (magnitude == limit)
        return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code point of the valid UTF-8 sequence at `p`, `length` bytes long.
char32_t decodeUtf8(const char* p, std::size_t length) {
    const auto lead = static_cast<unsigned char>(p[0]);
    // The lead byte holds 5, 4 or 3 payload bits for lengths 2, 3 and 4: C2 A0 gives 0x02 << 6 |
    // 0x20 = U+00A0. Length 1 is handled in isSpaceAt.
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
    return code;
}

std::size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

bool isSpaceAt(const char* p, std::size_t length) {
    return length == 1 ? QChar::isSpace(static_cast<char32_t>(static_cast<unsigned char>(*p)))
                       : QChar::isSpace(decodeUtf8(p, length));
}

} // namespace

std::string_view trimmedUtf8(std::string_view text) {
    // Most texts start and end with a visible ASCII character: nothing to trim, nothing to decode.
    const auto visibleAscii = [](char byte) { return static_cast<unsigned char>(byte) - 0x21u < 0x5Eu; };
    if (!text.empty() && visibleAscii(text.front()) && visibleAscii(text.back()))
        return text;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end) {
        const std::size_t length = sequenceLength(*begin);
        if (!isSpaceAt(begin, length))
            break;
        begin += length;
    }
    while (end != begin) {
        // Going backwards, the length is not known until the lead byte is reached, so continuation
        // bytes are walked over first.
        const char* last = end - 1;
        while (last != begin && isContinuation(*last))
            --last;
        if (!isSpaceAt(last, static_cast<std::size_t>(end - last)))
            break;
        end = last;
    }
    // The result still points into `text`, even when everything was trimmed; TextPacker::trim
    // relies on that to compute its offsets.
    return {begin, static_cast<std::size_t>(end - begin)};
}

std::optional<std::int64_t> parseIntText(QStringView text) {
    text = text.trimmed();
    return parseIntUnits(text.utf16(), text.utf16() + text.size());
}

std::optional<std::int64_t> parseIntUtf8(std::string_view text) {
    text = trimmedUtf8(text);
    return parseIntUnits(text.data(), text.data() + text.size());
}

std::int64_t truncateReal(double value) {
    if (!std::isfinite(value))
        throw FormatException(
            QStringLiteral("Angka %1 tidak dapat diubah menjadi bilangan bulat.").arg(realText(value)));
    constexpr double twoTo63 = 9223372036854775808.0;
    // 2^63 is exact as a double but the largest int64 is not, hence >= here, while -2^63 itself
    // may be cast. Casting a value outside the range would be undefined behaviour.
    if (value >= twoTo63)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -twoTo63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t readInt(JsonValue value) {
    if (!value)
        return 0;
    switch (value->type()) {
    case dom::element_type::INT64:
        return value->get_int64().value_unsafe();
    case dom::element_type::UINT64:
        // simdjson reports UINT64 only above the signed range.
        return std::numeric_limits<std::int64_t>::max();
    case dom::element_type::DOUBLE:
        return truncateReal(value->get_double().value_unsafe());
    case dom::element_type::STRING:
        if (const auto number = wideNumber(*value)) {
            const bool negative = number->starts_with('-');
            // A wide number with a fraction or exponent is taken as infinite, so truncateReal
            // throws; one of plain digits clamps to the limit of its sign.
            if (number->find_first_of(".eE") != std::string_view::npos)
                return truncateReal(negative ? -HUGE_VAL : HUGE_VAL);
            return negative ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
        }
        // A string that does not read as an integer counts as 0: " 42 " gives 42, "12.5" gives 0.
        return parseIntUtf8(value->get_string().value_unsafe()).value_or(0);
    default:
        // null, booleans, arrays and objects have no text form that reads as an integer.
        return 0;
    }
}

} // namespace lumora
