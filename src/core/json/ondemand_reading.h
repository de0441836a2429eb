#pragma once

#include "json/json_document.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>

namespace lumora {

// One member's value as a reader keeps it from its single pass over an answer (simdjson's on-demand
// API, no tree): a scalar whole, a text where it lies in the answer (unescaped into the parser's
// buffer when it has an escape; valid while the pass lasts), an object or array as its JSON text. The
// counterpart of a tree element for the readers' rules; the same value reads the same either way.
struct JsonScalar {
    enum class Kind : std::uint8_t {
        missing,
        null,
        string,
        integer,
        unsignedInteger,
        real,
        boolean,
        wide,
        composite
    };
    Kind kind = Kind::missing;
    // string: its UTF-8; wide: the number as sent; composite: its JSON text as sent.
    std::string_view text;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    bool boolean = false;

    // Present and not null, as `member` of a tree counts it.
    explicit operator bool() const { return kind != Kind::missing && kind != Kind::null; }
};

// The rules of json_value.h, for a scalar: the same text forms and integers.
QString textForm(const JsonScalar& value);
std::int64_t readInt(const JsonScalar& value);
std::optional<int> minutesFromClock(const JsonScalar& value);
// Minutes after midnight of an "HH:MM[:SS]" clock time (white space around allowed); none otherwise.
std::optional<int> minutesFromClockText(const QString& text);

// Whether `text` is one JSON number, whole (-?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?).
bool isJsonNumber(std::string_view text);

// One pass over a document's text. A fault in the JSON throws simdjson_error from the calls below;
// `run` turns it into the document's refusal. While the document is unchecked every value is checked
// as it is passed over, values nobody reads included, so that a text the tree would refuse is refused
// here as well; a checked document's unread values are skipped unseen.
class OnDemandPass {
public:
    explicit OnDemandPass(const JsonDocument& document);

    // Calls `read(root object)`, which must go over every member; then makes sure nothing follows the
    // root. A root that is no object is checked and `read` is not called.
    template <typename Read> void run(Read read) {
        try {
            start();
            simdjson::ondemand::json_type type = document_.type();
            if (type == simdjson::ondemand::json_type::object) {
                read(document_.get_object().value());
                finish();
                // A number too wide for the parser (rare) could not be stepped over strictly.
                if (checking_ && treeJudges_)
                    (void)source_.root();
            } else if (checking_) {
                // Not a shape any reader takes: the tree judges it (rare, and small in practice).
                (void)source_.root();
            }
        } catch (const simdjson::simdjson_error& error) {
            source_.refuse(error.error());
        }
        if (checking_)
            source_.markChecked();
    }

    // Takes a value as a scalar: the same checks as skip.
    void take(simdjson::ondemand::value& value, JsonScalar& out) const;
    // Passes a value by, checking it whole while the document is unchecked.
    void skip(simdjson::ondemand::value& value) const;

    // Calls `visit(key, value)` for every member of `object`, in order; a member `visit` leaves
    // untouched (it returns false) is passed by with skip.
    template <typename Visit> void forEachMember(simdjson::ondemand::object object, Visit visit) const {
        for (simdjson::ondemand::field field : object) {
            simdjson::ondemand::value& value = field.value();
            if (!visit(keyOf(field), value))
                skip(value);
        }
    }

    // Calls `visit(object)` for every entry of an array that is an object, in order; other entries are
    // passed by. A value that is not an array is passed by whole.
    template <typename Visit> void forEachObject(simdjson::ondemand::value& value, Visit visit) const {
        if (value.type() != simdjson::ondemand::json_type::array) {
            skip(value);
            return;
        }
        for (simdjson::ondemand::value entry : value.get_array()) {
            if (entry.type() == simdjson::ondemand::json_type::object)
                visit(entry.get_object().value());
            else
                skip(entry);
        }
    }

    // The first member named `key` of `object`; none when it has none. Every member is gone over.
    template <typename Visit>
    void firstMember(simdjson::ondemand::object object, std::string_view key, Visit visit) const {
        bool seen = false;
        forEachMember(object, [&](std::string_view name, simdjson::ondemand::value& value) {
            if (seen || name != key)
                return false;
            seen = true;
            visit(value);
            return true;
        });
    }

private:
    // The key of a member, unescaped (and so checked) only when it has an escape: most keys are read
    // where they are in the text.
    static std::string_view keyOf(simdjson::ondemand::field& field) {
        const char* const start = field.key().raw();
        for (const char* at = start;; ++at) {
            if (*at == '"')
                return {start, std::size_t(at - start)};
            if (*at == '\\')
                return field.unescaped_key();
        }
    }
    void start();
    void finish();
    // Goes over every member and entry of a value, checking each.
    void walk(simdjson::ondemand::value& value) const;
    // The JSON text of an object or array, checked while the document is unchecked.
    std::string_view composite(simdjson::ondemand::value& value) const;

    const JsonDocument& source_;
    bool checking_;
    mutable bool treeJudges_ = false;
    std::shared_ptr<simdjson::ondemand::parser> parser_;
    // The text with each invalid UTF-8 sequence as U+FFFD, when the answer had one.
    simdjson::padded_string repaired_;
    // Mutable: the pass's position moves as values are taken.
    mutable simdjson::ondemand::document document_;
};

// Calls `read(pass, data object)` in one pass over the body when its first "data" member is an object.
template <typename Read> void readData(const std::optional<JsonDocument>& body, Read read) {
    if (!body)
        return;
    OnDemandPass pass(*body);
    pass.run([&](simdjson::ondemand::object root) {
        pass.firstMember(root, "data", [&](simdjson::ondemand::value& data) {
            if (data.type() == simdjson::ondemand::json_type::object)
                read(pass, data.get_object().value());
            else
                pass.skip(data);
        });
    });
}

// Calls `read(pass, entry)` for every object entry of the first array `key` of the body's data.
template <typename Read>
void readListEntries(const std::optional<JsonDocument>& body, std::string_view key, Read read) {
    readData(body, [&](const OnDemandPass& pass, simdjson::ondemand::object data) {
        pass.firstMember(data, key, [&](simdjson::ondemand::value& list) {
            pass.forEachObject(list, [&](simdjson::ondemand::object entry) { read(pass, entry); });
        });
    });
}

} // namespace lumora
