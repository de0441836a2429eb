#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

namespace lumora {

// How the reader makes a field's value out of its member (see record_reading.h).
enum class FieldRule : std::uint8_t {
    none,            // not read member by member: derived, or read by the record itself
    text,            // the text form; empty when missing or null
    textOrDash,      // the text form; "-" when missing or null
    trimmed,         // the text form without white space around; empty when missing or null
    nullable,        // the nullableText rule: none for missing, null or a blank text form
    status,          // readableStatus of the text form; "-" when missing or null
    integer,         // the integer rule; 0 when missing or null
    optionalInteger, // the integer rule; none when missing or null
    plainText,       // the text form into a QString of its own; empty when missing or null
    clockMinutes,    // minutesFromClock of the text form
    own,             // the record reads the first member of each key itself, as the pass meets it
};

// One field of a record. Each record says its fields once, in a `static constexpr auto fields()`
// that gives a std::tuple of these in the record's order; its equality, the rows a silent reload
// updates, the roles of its list and the reader follow from that tuple, and the tests hold the QML
// view's properties and the reader to it. A field added there is compared, read and tested at once.
template <typename Getter, typename Slot = std::nullptr_t> struct RecordField {
    // The field's name in QML: the view's property and the list's role.
    std::string_view name;
    // Where the reader looks first in the record's JSON object: a key, or keys joined by '.' into a
    // nested object ("attendance_today.check_out_time"); empty for a field that is no member of its own.
    std::string_view json;
    // The record's accessor (or public member) that gives the field's value.
    Getter get;
    // The member the reader fills, and how.
    Slot slot = nullptr;
    FieldRule rule = FieldRule::none;
    // Keys tried in order when `json` is missing or null (an empty text is a value and stops there);
    // empty entries are none.
    std::array<std::string_view, 2> fallbacks{};

    template <typename Record> decltype(auto) of(const Record& record) const {
        return std::invoke(get, record);
    }

    // The same field, read into `into` by `how`.
    template <typename Into>
    constexpr RecordField<Getter, Into> reads(Into into, FieldRule how,
                                              std::array<std::string_view, 2> orKeys = {}) const {
        return {name, json, get, into, how, orKeys};
    }
};

template <typename Getter>
constexpr RecordField<Getter> recordField(std::string_view name, std::string_view json, Getter get) {
    return {name, json, get};
}

// Whether two records hold the same value in every declared field. The values are compared through
// the accessors, never the records' text slots: two lists read apart keep the same text at different
// positions of their buffers.
template <typename Record> bool sameFields(const Record& a, const Record& b) {
    // A constant, so that each accessor is called directly (and inlined) rather than through a pointer.
    static constexpr auto fields = Record::fields();
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return ((std::get<I>(fields).of(a) == std::get<I>(fields).of(b)) && ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(fields)>>());
}

template <typename Record> constexpr std::size_t fieldCount() {
    return std::tuple_size_v<decltype(Record::fields())>;
}

// The position of the field called `name` among Record::fields(); fieldCount<Record>() for none.
template <typename Record> constexpr std::size_t fieldIndex(std::string_view name) {
    return std::apply(
        [&](const auto&... field) {
            std::size_t index = 0;
            bool found = false;
            ((found = found || field.name == name, index += found ? 0 : 1), ...);
            return index;
        },
        Record::fields());
}

} // namespace lumora
