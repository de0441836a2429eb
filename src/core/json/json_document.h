#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <simdjson.h>
#include <string_view>

namespace lumora {

// An owning parse result. simdjson elements point into their parser's buffers, so the parser is
// shared by every copy of the document and lives as long as the last one. Service data is read
// through simdjson (key order and the 12 / 12.0 distinction survive); QJsonDocument must not
// carry it.
class JsonDocument {
public:
    // Parses the bytes; throws FormatException when they are not one complete JSON value.
    static JsonDocument parse(std::string_view bytes);
    // As parse, for bytes the caller hands over (an answer's body): the parser's padding is made room
    // for at the end of the array, in place as a rule, instead of the parser copying the whole text
    // into a padded buffer of its own.
    static JsonDocument parseBytes(QByteArray bytes);

    // Parsers kept for reuse hold buffers of a few times the largest text they read. Those grown for
    // large texts are given back; call when no large text is expected for a while (after a reload).
    static void releaseLargeIdleParsers();

    simdjson::dom::element root() const { return root_; }
    bool isObject() const { return root_.type() == simdjson::dom::element_type::OBJECT; }
    // The root as an object; an empty optional when the root is anything else.
    std::optional<simdjson::dom::object> object() const;

private:
    // Texts up to this size keep their parser for the next one.
    static constexpr std::size_t largeTextBytes = 1u << 20;

    // `padded`: SIMDJSON_PADDING bytes past the end of `bytes` can be read.
    static JsonDocument parseText(std::string_view bytes, bool padded);
    JsonDocument(std::shared_ptr<simdjson::dom::parser> parser, simdjson::dom::element root)
        : parser_(std::move(parser)), root_(root) {}

    std::shared_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
};

} // namespace lumora
