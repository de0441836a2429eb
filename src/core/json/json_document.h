#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <simdjson.h>
#include <string_view>

namespace lumora {

// The bytes of one JSON answer, and their parse tree when something asks for one. The readers of the
// large list answers go over the bytes themselves in one pass (simdjson's on-demand API) and never
// need the tree; the small answers (the user, a refusal, a token renewal) are read through the tree.
// Copies share the bytes and the tree. Service data is read through simdjson (key order and the
// 12 / 12.0 distinction survive); QJsonDocument must not carry it.
class JsonDocument {
public:
    // Parses the bytes; throws FormatException when they are not one complete JSON value.
    static JsonDocument parse(std::string_view bytes);
    // As parse, for bytes the caller hands over (an answer's body): the parser's padding is made room
    // for at the end of the array, in place as a rule, instead of a copy into a padded buffer.
    static JsonDocument parseBytes(QByteArray bytes);
    // Bytes taken as they are, checked by the first reader that goes over them (which reads and checks
    // in the same pass) or by the first call for the tree. Bytes that prove not to be JSON make that
    // reader or call throw what `refuse` throws; without `refuse`, the FormatException parse would throw.
    static JsonDocument unchecked(QByteArray bytes, std::function<void()> refuse = {});

    // Parsers kept for reuse hold buffers of a few times the largest text they read. Those grown for
    // large texts are given back; call when no large text is expected for a while (after a reload).
    static void releaseLargeIdleParsers();

    // The tree, made at the first call for an unchecked document (which throws when the bytes are
    // not JSON).
    simdjson::dom::element root() const;
    bool isObject() const { return root().type() == simdjson::dom::element_type::OBJECT; }
    // The root as an object; an empty optional when the root is anything else.
    std::optional<simdjson::dom::object> object() const;

    // The bytes, with SIMDJSON_PADDING readable bytes after them.
    simdjson::padded_string_view text() const;
    // Whether the bytes are known to be one JSON value: parsed, or gone over whole by a reader.
    bool checked() const;
    // Called by a reader that went over the whole text without finding a fault.
    void markChecked() const;
    // Throws the failure of bytes found not to be JSON: the `refuse` of an unchecked document, else
    // the FormatException of the parse (`error` names the fault when no parse is at hand to name it).
    [[noreturn]] void refuse(simdjson::error_code error) const;

private:
    struct State;
    explicit JsonDocument(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

// Parsers kept for reuse, one pool per kind; a parser goes back when the last user is gone.
std::shared_ptr<simdjson::ondemand::parser> acquireOnDemandParser();

} // namespace lumora
