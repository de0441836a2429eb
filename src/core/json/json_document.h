#pragma once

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

    simdjson::dom::element root() const { return root_; }
    bool isObject() const { return root_.type() == simdjson::dom::element_type::OBJECT; }
    // The root as an object; an empty optional when the root is anything else.
    std::optional<simdjson::dom::object> object() const;

private:
    JsonDocument(std::shared_ptr<simdjson::dom::parser> parser, simdjson::dom::element root)
        : parser_(std::move(parser)), root_(root) {}

    std::shared_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
};

} // namespace lumora
