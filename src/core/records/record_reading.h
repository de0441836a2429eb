#pragma once

#include "records/record_fields.h"

#include "json/format_exception.h"
#include "json/ondemand_reading.h"
#include "json/packed_texts.h"
#include <QList>
#include <QString>
#include <array>
#include <exception>
#include <optional>
#include <string_view>

namespace lumora {

// What the readers of one answer share: the pass over its text, the packer of the whole list's texts,
// and the first failure of a rule (a number the integer rule cannot take). A rule's failure is kept
// rather than thrown where it happens, so that the pass goes on to the end: a text that is no JSON
// further on is refused as such, as when the whole text was parsed before anything was read.
struct ReadContext {
    const OnDemandPass& pass;
    TextPacker& packer;
    std::exception_ptr failure;

    // Runs `apply`, keeping its FormatException as the read's failure.
    template <typename Apply> void guard(Apply apply) {
        try {
            apply();
        } catch (const FormatException&) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    void rethrowFailure() const {
        if (failure)
            std::rethrow_exception(failure);
    }
};

namespace detail {

// One key a record's reader looks for: a field's key or one of its fall-backs (`rank` 0, 1, ...),
// with the key of the object it sits in for a nested one.
struct ReadKey {
    std::string_view outer;
    std::string_view key;
    std::size_t field = 0;
    std::size_t rank = 0;
    FieldRule rule = FieldRule::none;
};

template <typename Field> constexpr std::size_t keyCount(const Field& field) {
    if (field.rule == FieldRule::none)
        return 0;
    std::size_t count = 1;
    for (std::string_view key : field.fallbacks)
        count += key.empty() ? 0 : 1;
    return count;
}

// The keys of every read field, in the declaration's order.
template <typename Record> constexpr auto readKeys() {
    constexpr std::size_t count =
        std::apply([](const auto&... field) { return (keyCount(field) + ... + 0); }, Record::fields());
    std::array<ReadKey, count> keys{};
    std::size_t next = 0;
    std::size_t fieldNumber = 0;
    const auto add = [&](const auto& field) {
        if (field.rule != FieldRule::none) {
            const auto place = [&](std::string_view key, std::size_t rank) {
                const std::size_t dot = key.find('.');
                if (dot == std::string_view::npos)
                    keys[next++] = {{}, key, fieldNumber, rank, field.rule};
                else
                    keys[next++] = {field.json.substr(0, dot), key.substr(dot + 1), fieldNumber, rank,
                                    field.rule};
            };
            place(field.json, 0);
            std::size_t rank = 1;
            for (std::string_view key : field.fallbacks) {
                if (!key.empty())
                    place(key, rank++);
            }
        }
        ++fieldNumber;
    };
    std::apply([&](const auto&... field) { (add(field), ...); }, Record::fields());
    return keys;
}

} // namespace detail

// Reads records member by member as their declaration says (record_fields.h), in one pass over each
// object. As the tree's readers did, the first member of a key counts and later ones are passed by;
// a field takes its first key whose member is present and not null; a nested key is looked up in
// the first member of its outer key when that is an object. A record with a field of FieldRule::own
// has `void readOwn(ReadContext&, ondemand::value)`, called for the first member of that field's
// key, and may have `void finishOwn(ReadContext&, const JsonScalar& fallback)`, called after the
// object with the field's first present fall-back.
template <typename Record> class FieldReader {
public:
    static void read(ReadContext& context, simdjson::ondemand::object object, Record& record) {
        std::array<JsonScalar, keys.size()> values{};
        std::array<bool, keys.size()> seen{};
        const OnDemandPass& pass = context.pass;
        pass.forEachMember(object, [&](std::string_view name, simdjson::ondemand::value& value) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const detail::ReadKey& key = keys[i];
                if (key.outer.empty() ? key.key != name : key.outer != name)
                    continue;
                if (seen[i])
                    return false;
                if (!key.outer.empty()) {
                    // Every key inside that outer object is marked seen with it.
                    readNested(pass, name, value, values, seen);
                    return true;
                }
                seen[i] = true;
                if constexpr (requires { record.readOwn(context, value); }) {
                    if (key.rule == FieldRule::own && key.rank == 0) {
                        record.readOwn(context, value);
                        return true;
                    }
                }
                pass.take(value, values[i]);
                return true;
            }
            return false;
        });
        context.guard([&] { apply(context, values, record); });
    }

    // Hands the finished texts of `packer` to the records and their parts.
    static void shareTexts(QList<Record>& records, TextPacker& packer) {
        if constexpr (requires(Record & record, const PackedTexts& texts) { record.shareTexts(texts); }) {
            const PackedTexts texts = packer.finish();
            for (Record& record : records)
                record.shareTexts(texts);
        }
    }

private:
    static constexpr auto fields = Record::fields();
    static constexpr auto keys = detail::readKeys<Record>();

    template <typename Values, typename Seen>
    static void readNested(const OnDemandPass& pass, std::string_view outer, simdjson::ondemand::value& value,
                           Values& values, Seen& seen) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            seen[i] = seen[i] || keys[i].outer == outer;
        if (value.type() != simdjson::ondemand::json_type::object) {
            pass.skip(value);
            return;
        }
        std::array<bool, keys.size()> inner{};
        pass.forEachMember(value.get_object().value(),
                           [&](std::string_view name, simdjson::ondemand::value& member) {
                               for (std::size_t i = 0; i < keys.size(); ++i) {
                                   if (keys[i].outer != outer || keys[i].key != name)
                                       continue;
                                   if (inner[i])
                                       return false;
                                   inner[i] = true;
                                   pass.take(member, values[i]);
                                   return true;
                               }
                               return false;
                           });
    }

    // Where each field's keys start among `keys` (they follow the declaration's order).
    static constexpr auto keyStarts = [] {
        std::array<std::size_t, std::tuple_size_v<decltype(fields)> + 1> starts{};
        for (std::size_t i = 0; i < keys.size(); ++i)
            ++starts[keys[i].field + 1];
        for (std::size_t field = 1; field < starts.size(); ++field)
            starts[field] += starts[field - 1];
        return starts;
    }();

    // The first present, non-null value among field I's keys, from its `from`th on.
    template <std::size_t I, typename Values>
    static const JsonScalar& firstValue(const Values& values, std::size_t from = 0) {
        static const JsonScalar none;
        for (std::size_t i = keyStarts[I] + from; i < keyStarts[I + 1]; ++i) {
            if (values[i])
                return values[i];
        }
        return none;
    }

    template <typename Values> static void apply(ReadContext& context, const Values& values, Record& record) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (applyField<I>(context, values, record), ...);
        }
        (std::make_index_sequence<std::tuple_size_v<decltype(fields)>>());
    }

    template <std::size_t I, typename Values>
    static void applyField(ReadContext& context, const Values& values, Record& record) {
        constexpr auto field = std::get<I>(fields);
        if constexpr (field.rule == FieldRule::own) {
            if constexpr (requires { record.finishOwn(context, JsonScalar()); })
                record.finishOwn(context, firstValue<I>(values, 1));
        } else if constexpr (field.rule != FieldRule::none) {
            const JsonScalar& value = firstValue<I>(values);
            auto& slot = record.*field.slot;
            TextPacker& packer = context.packer;
            if constexpr (field.rule == FieldRule::text)
                slot = packer.addText(value, {});
            else if constexpr (field.rule == FieldRule::textOrDash)
                slot = packer.addText(value, "-");
            else if constexpr (field.rule == FieldRule::trimmed)
                slot = packer.addTrimmed(value, {});
            else if constexpr (field.rule == FieldRule::nullable)
                slot = packer.addNullable(value);
            else if constexpr (field.rule == FieldRule::status)
                slot = packer.addReadableStatus(value);
            else if constexpr (field.rule == FieldRule::integer)
                slot = readInt(value);
            else if constexpr (field.rule == FieldRule::optionalInteger)
                slot = value ? std::optional(readInt(value)) : std::nullopt;
            else if constexpr (field.rule == FieldRule::plainText)
                slot = value ? textForm(value) : QString();
            else if constexpr (field.rule == FieldRule::clockMinutes)
                slot = minutesFromClock(value);
        }
    }
};

// The record of the root object of `document`; a default record when the root is no object.
template <typename Record> Record readRecord(const JsonDocument& document) {
    QList<Record> records;
    TextPacker packer;
    std::exception_ptr failure;
    OnDemandPass pass(document);
    pass.run([&](simdjson::ondemand::object object) {
        ReadContext context{pass, packer, {}};
        records.append(Record());
        FieldReader<Record>::read(context, object, records.back());
        failure = context.failure;
    });
    if (failure)
        std::rethrow_exception(failure);
    FieldReader<Record>::shareTexts(records, packer);
    return records.value(0);
}

// Reads the records of the list under `key` in the body's data, every object entry in order, their
// texts in one buffer shared once complete. `keep(record)` says whether a record read is listed.
// Throws the body's refusal for a text that is no JSON, else the first failure of a rule.
template <typename Record, typename Keep>
QList<Record> readRecordList(const std::optional<JsonDocument>& body, std::string_view key, Keep keep) {
    QList<Record> records;
    TextPacker packer;
    std::exception_ptr failure;
    if (body)
        packer.expectUnits(qsizetype(body->text().size()));
    readListEntries(body, key, [&](const OnDemandPass& pass, simdjson::ondemand::object entry) {
        ReadContext context{pass, packer, failure};
        Record record;
        FieldReader<Record>::read(context, entry, record);
        failure = context.failure;
        if (!failure && keep(record))
            records.append(std::move(record));
    });
    if (failure)
        std::rethrow_exception(failure);
    FieldReader<Record>::shareTexts(records, packer);
    return records;
}

} // namespace lumora
