#include "json/ondemand_reading.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <QList>
#include <cmath>
#include <limits>

namespace lumora {

namespace ondemand = simdjson::ondemand;

namespace {

// The token without the white space the parser leaves after it.
std::string_view trimmedToken(std::string_view token) {
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

void fail(simdjson::error_code error) {
    throw simdjson::simdjson_error(error);
}

// A number the parser cannot hold (a 64-bit integer, a finite double) stays readable as its text,
// as the tree keeps it; only well-formed numbers qualify. True for such a number: the parser cannot
// step over it, so what follows is left to the tree to judge.
bool takeNumber(ondemand::value& value, JsonScalar& out) {
    ondemand::number number;
    const simdjson::error_code error = value.get_number().get(number);
    if (error == simdjson::SUCCESS) {
        switch (number.get_number_type()) {
        case ondemand::number_type::signed_integer:
            out.kind = JsonScalar::Kind::integer;
            out.integer = number.get_int64();
            return false;
        case ondemand::number_type::unsigned_integer:
            out.kind = JsonScalar::Kind::unsignedInteger;
            out.unsignedInteger = number.get_uint64();
            return false;
        case ondemand::number_type::floating_point_number:
            out.kind = JsonScalar::Kind::real;
            out.real = number.get_double();
            return false;
        }
    }
    const std::string_view token = trimmedToken(value.raw_json_token());
    if (!isJsonNumber(token))
        fail(error == simdjson::SUCCESS ? simdjson::NUMBER_ERROR : error);
    out.kind = JsonScalar::Kind::wide;
    out.text = token;
    return true;
}

} // namespace

OnDemandPass::OnDemandPass(const JsonDocument& document)
    : source_(document), checking_(!document.checked()), parser_(acquireOnDemandParser()) {}

void OnDemandPass::start() {
    simdjson::error_code error = parser_->iterate(source_.text()).get(document_);
    // One invalid UTF-8 sequence in one name would refuse the whole list: the text is read again with
    // each invalid sequence as U+FFFD, as the tree reads it; a valid answer costs nothing.
    if (error == simdjson::UTF8_ERROR) {
        const simdjson::padded_string_view text = source_.text();
        const QByteArray repaired = QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8();
        repaired_ = simdjson::padded_string(repaired.constData(), std::size_t(repaired.size()));
        error = parser_->iterate(repaired_).get(document_);
    }
    if (error != simdjson::SUCCESS)
        fail(error);
}

void OnDemandPass::finish() {
    // Past the root there must be nothing but white space.
    if (document_.current_location().error() != simdjson::OUT_OF_BOUNDS)
        fail(simdjson::TRAILING_CONTENT);
}

void OnDemandPass::take(ondemand::value& value, JsonScalar& out) const {
    switch (ondemand::json_type(value.type())) {
    case ondemand::json_type::string: {
        // A text without an escape is read where it is in the text (checked whole by the first stage);
        // only one with an escape is unescaped.
        // A value passed unread would let the parser skip what follows it without checking it: each
        // is taken, raw or unescaped.
        const std::string_view token = value.raw_json_token();
        const std::string_view quoted = token.substr(1);
        const std::size_t end = quoted.find('"');
        std::string_view text = quoted.substr(0, end);
        if (end == std::string_view::npos || text.find('\\') != std::string_view::npos)
            text = value.get_string();
        else
            (void)value.get_raw_json_string().value();
        // A text behind the tree's wide-number mark is a number it kept as text, as textForm reads it.
        if (text.starts_with(wideNumberPrefix)) {
            out.kind = JsonScalar::Kind::wide;
            out.text = text.substr(wideNumberPrefix.size());
        } else {
            out.kind = JsonScalar::Kind::string;
            out.text = text;
        }
        return;
    }
    case ondemand::json_type::number:
        if (takeNumber(value, out))
            treeJudges_ = true;
        return;
    case ondemand::json_type::boolean:
        out.kind = JsonScalar::Kind::boolean;
        out.boolean = value.get_bool();
        return;
    case ondemand::json_type::null:
        if (!value.is_null())
            fail(simdjson::N_ATOM_ERROR);
        out.kind = JsonScalar::Kind::null;
        return;
    case ondemand::json_type::array:
    case ondemand::json_type::object:
        out.kind = JsonScalar::Kind::composite;
        out.text = composite(value);
        return;
    }
}

std::string_view OnDemandPass::composite(ondemand::value& value) const {
    if (!checking_)
        return value.type() == ondemand::json_type::array
                   ? std::string_view(value.get_array().value().raw_json())
                   : std::string_view(value.get_object().value().raw_json());
    // Checked member by member, then the text from its first bracket to where the parser stands.
    const char* const start = value.raw_json_token().data();
    walk(value);
    const simdjson::padded_string_view text =
        repaired_.size() ? simdjson::padded_string_view(repaired_) : source_.text();
    const char* end = text.data() + text.size();
    const char* next = nullptr;
    if (document_.current_location().get(next) == simdjson::SUCCESS)
        end = next;
    return trimmedToken(std::string_view(start, std::size_t(end - start)));
}

void OnDemandPass::skip(ondemand::value& value) const {
    // Unchecked, the parser passes over it when the next member is asked for.
    if (checking_)
        walk(value);
}

void OnDemandPass::walk(ondemand::value& value) const {
    switch (ondemand::json_type(value.type())) {
    case ondemand::json_type::object:
        for (ondemand::field field : value.get_object()) {
            (void)std::string_view(field.unescaped_key());
            walk(field.value());
        }
        return;
    case ondemand::json_type::array:
        for (ondemand::value entry : value.get_array())
            walk(entry);
        return;
    default: {
        JsonScalar scalar;
        take(value, scalar);
        return;
    }
    }
}

QString textForm(const JsonScalar& value) {
    switch (value.kind) {
    case JsonScalar::Kind::missing:
    case JsonScalar::Kind::null:
        return QStringLiteral("null");
    case JsonScalar::Kind::string:
    case JsonScalar::Kind::wide:
        return toQString(value.text);
    case JsonScalar::Kind::integer:
        return QString::number(static_cast<qint64>(value.integer));
    case JsonScalar::Kind::unsignedInteger:
        return QString::number(static_cast<quint64>(value.unsignedInteger));
    case JsonScalar::Kind::real:
        return realText(value.real);
    case JsonScalar::Kind::boolean:
        return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case JsonScalar::Kind::composite:
        break;
    }
    // Compact JSON exactly as the tree writes it (numbers and escapes in its own form): rare.
    const JsonDocument fragment = JsonDocument::parse(value.text);
    return textForm(fragment.root());
}

std::int64_t readInt(const JsonScalar& value) {
    switch (value.kind) {
    case JsonScalar::Kind::integer:
        return value.integer;
    case JsonScalar::Kind::unsignedInteger:
        // Only numbers above the signed range come as unsigned.
        return std::numeric_limits<std::int64_t>::max();
    case JsonScalar::Kind::real:
        return truncateReal(value.real);
    case JsonScalar::Kind::wide: {
        const bool negative = value.text.starts_with('-');
        if (value.text.find_first_of(".eE") != std::string_view::npos)
            return truncateReal(negative ? -HUGE_VAL : HUGE_VAL);
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    case JsonScalar::Kind::string:
        return parseIntUtf8(value.text).value_or(0);
    default:
        // missing, null, booleans, arrays and objects have no text form that reads as an integer.
        return 0;
    }
}

std::optional<int> minutesFromClock(const JsonScalar& value) {
    return minutesFromClockText(value ? textForm(value) : QString());
}

std::optional<int> minutesFromClockText(const QString& clock) {
    const QString text = clock.trimmed();
    const QList<QStringView> pieces = QStringView(text).split(u':');
    if (pieces.size() < 2)
        return std::nullopt;
    const std::optional<std::int64_t> hour = parseIntText(pieces[0]);
    const std::optional<std::int64_t> minute = parseIntText(pieces[1]);
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        return std::nullopt;
    return static_cast<int>(*hour * 60 + *minute);
}

} // namespace lumora
