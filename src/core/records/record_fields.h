#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

namespace lumora {

// One field of a record. Each record says its fields once, in a `static constexpr auto fields()`
// that gives a std::tuple of these in the record's order; its equality, the rows a silent reload
// updates and the roles of its list follow from that tuple, and the tests hold the QML view's
// properties and the reader to it. A field added there is compared and tested at once.
template <typename Getter> struct RecordField {
    // The field's name in QML: the view's property and the list's role.
    std::string_view name;
    // Where the reader looks first in the record's JSON object: a key, or keys joined by '.' into a
    // nested object ("attendance_today.check_out_time"). The fall-back keys and the lenient rules stay
    // with the reader; empty for a field that is no member of its own.
    std::string_view json;
    // The record's accessor (or public member) that gives the field's value.
    Getter get;

    template <typename Record> decltype(auto) of(const Record& record) const {
        return std::invoke(get, record);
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
