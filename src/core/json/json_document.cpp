#include "json/json_document.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include "json/ondemand_reading.h"
#include <QString>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

namespace {

// Texts up to this size keep their parser for the next one.
constexpr std::size_t largeTextBytes = 1u << 20;

// Parsers are reused: a fresh one allocates and faults in buffers of a few times the answer's size,
// which costs more than the parse itself. A parser goes back to the pool when the last document or
// reader using it is gone.
template <typename Parser> class ParserPool {
public:
    std::shared_ptr<Parser> acquire() {
        std::unique_ptr<Parser> parser;
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                parser = std::move(idle_.back());
                idle_.pop_back();
            }
        }
        if (!parser)
            parser = std::make_unique<Parser>();
        return {parser.release(), [this](Parser* used) { release(used); }};
    }

    // Frees the idle parsers whose buffers have grown past `capacity` bytes of text.
    void releaseAbove(std::size_t capacity) {
        std::vector<std::unique_ptr<Parser>> released;
        {
            const std::lock_guard lock(mutex_);
            const auto large =
                std::stable_partition(idle_.begin(), idle_.end(), [capacity](const auto& parser) {
                    return parser->capacity() <= capacity;
                });
            released.assign(std::make_move_iterator(large), std::make_move_iterator(idle_.end()));
            idle_.erase(large, idle_.end());
        }
        // Freed here, outside the lock.
    }

private:
    static constexpr std::size_t maxIdle = 4;
    // Buffers for answers beyond this size are given back to the system rather than kept.
    static constexpr std::size_t maxKeptCapacity = 64u << 20;

    void release(Parser* used) {
        std::unique_ptr<Parser> parser(used);
        if (parser->capacity() > maxKeptCapacity)
            return;
        const std::lock_guard lock(mutex_);
        if (idle_.size() < maxIdle)
            idle_.push_back(std::move(parser));
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Parser>> idle_;
};

// Never destroyed: documents held in statics may give their parser back during exit.
ParserPool<simdjson::dom::parser>& parserPool() {
    static auto* const pool = new ParserPool<simdjson::dom::parser>;
    return *pool;
}

ParserPool<simdjson::ondemand::parser>& onDemandParserPool() {
    static auto* const pool = new ParserPool<simdjson::ondemand::parser>;
    return *pool;
}

// The length of the JSON number starting at `at` (-?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?),
// 0 when none starts there.
std::size_t numberLength(std::string_view text, std::size_t at) {
    std::size_t i = at;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (digits() == 0)
        return 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return 0;
    }
    return i - at;
}

// Whether the parser holds the number (a 64-bit integer, a finite double); it is the judge, so the
// two readings of the document agree.
bool fitsParser(simdjson::dom::parser& parser, std::string_view number) {
    simdjson::dom::element value;
    return parser.parse(number.data(), number.size()).get(value) == simdjson::SUCCESS;
}

// The text with every number the parser cannot hold, inside an object or array, turned into a
// string of its JSON text behind wideNumberPrefix; none when there is no such number. A document that
// is one such number has no member that could fail alone and stays refused.
std::optional<std::string> withWideNumbersKept(std::string_view text) {
    std::string out;
    bool changed = false;
    bool inString = false;
    int depth = 0;
    std::size_t copied = 0;
    simdjson::dom::parser numberParser;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
        if (depth <= 0 || (c != '-' && (c < '0' || c > '9')))
            continue;
        const std::size_t length = numberLength(text, i);
        if (length == 0)
            continue;
        const std::string_view number = text.substr(i, length);
        if (!fitsParser(numberParser, number)) {
            out.append(text.substr(copied, i - copied));
            out.push_back('"');
            out.append(wideNumberPrefix);
            out.append(number);
            out.push_back('"');
            copied = i + length;
            changed = true;
        }
        i += length - 1;
    }
    if (!changed)
        return std::nullopt;
    out.append(text.substr(copied));
    return out;
}

FormatException invalidJson(simdjson::error_code error) {
    return FormatException(
        QStringLiteral("JSON tidak valid (%1).").arg(QString::fromUtf8(simdjson::error_message(error))));
}

} // namespace

bool isJsonNumber(std::string_view text) {
    return !text.empty() && numberLength(text, 0) == text.size();
}

struct JsonDocument::State {
    // `size` bytes of text, then SIMDJSON_PADDING blanks.
    QByteArray bytes;
    std::size_t size = 0;
    std::function<void()> refuse;
    std::atomic<bool> checked = false;
    // The tree, made once, by whichever thread asks first. Not std::call_once: with MinGW's
    // libstdc++ a call whose function throws (bytes that are not JSON) leaves the flag held, and
    // the next call_once anywhere waits forever.
    std::mutex treeMaking;
    std::atomic<bool> treeMade = false;
    std::shared_ptr<simdjson::dom::parser> parser;
    simdjson::dom::element root;

    // Parses the text into the tree; throws FormatException when it is not one JSON value.
    void makeTree();
};

void JsonDocument::State::makeTree() {
    if (size == 0)
        throw FormatException(QStringLiteral("JSON tidak valid (kosong)."));
    std::string_view text(bytes.constData(), size);
    std::shared_ptr<simdjson::dom::parser> used = parserPool().acquire();
    auto error = used->parse(text.data(), text.size(), false).get(root);
    // One invalid UTF-8 sequence in one name would refuse the whole list. Only then is the text read
    // again with each invalid sequence as U+FFFD, as a browser shows it; a valid answer costs nothing.
    std::string repaired;
    if (error == simdjson::UTF8_ERROR) {
        repaired = QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8().toStdString();
        text = repaired;
        error = used->parse(repaired.data(), repaired.size()).get(root);
    }
    // The rare answer with a number out of range is read again with such numbers kept as text; a
    // valid answer costs nothing extra.
    if (error == simdjson::NUMBER_ERROR) {
        if (const std::optional<std::string> kept = withWideNumbersKept(text)) {
            if (used->parse(kept->data(), kept->size()).get(root) == simdjson::SUCCESS)
                error = simdjson::SUCCESS;
        }
    }
    if (error != simdjson::SUCCESS)
        throw invalidJson(error);
    parser = std::move(used);
    checked = true;
}

JsonDocument JsonDocument::parse(std::string_view bytes) {
    return parseBytes(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

JsonDocument JsonDocument::parseBytes(QByteArray bytes) {
    JsonDocument document = unchecked(std::move(bytes));
    (void)document.root();
    return document;
}

JsonDocument JsonDocument::unchecked(QByteArray bytes, std::function<void()> refuse) {
    auto state = std::make_shared<State>();
    state->size = std::size_t(bytes.size());
    // Blanks: the parsers read the padding but never take it for part of the text.
    bytes.append(qsizetype(simdjson::SIMDJSON_PADDING), ' ');
    state->bytes = std::move(bytes);
    state->refuse = std::move(refuse);
    return JsonDocument(std::move(state));
}

void JsonDocument::releaseLargeIdleParsers() {
    parserPool().releaseAbove(largeTextBytes);
    onDemandParserPool().releaseAbove(largeTextBytes);
}

simdjson::dom::element JsonDocument::root() const {
    State& state = *state_;
    if (state.treeMade.load(std::memory_order_acquire))
        return state.root;
    const std::lock_guard lock(state.treeMaking);
    if (!state.treeMade.load(std::memory_order_relaxed)) {
        try {
            state.makeTree();
        } catch (const FormatException&) {
            if (state.refuse)
                state.refuse();
            throw;
        }
        state.treeMade.store(true, std::memory_order_release);
    }
    return state.root;
}

std::optional<simdjson::dom::object> JsonDocument::object() const {
    simdjson::dom::object result;
    if (root().get_object().get(result) != simdjson::SUCCESS)
        return std::nullopt;
    return result;
}

simdjson::padded_string_view JsonDocument::text() const {
    return simdjson::padded_string_view(state_->bytes.constData(), state_->size,
                                        std::size_t(state_->bytes.size()));
}

bool JsonDocument::checked() const {
    return state_->checked;
}

void JsonDocument::markChecked() const {
    state_->checked = true;
}

void JsonDocument::refuse(simdjson::error_code error) const {
    // The parse names the fault as it always has; a text it takes after all (a fault only the reader
    // sees) is named by the reader's error.
    (void)root();
    throw invalidJson(error);
}

std::shared_ptr<simdjson::ondemand::parser> acquireOnDemandParser() {
    return onDemandParserPool().acquire();
}

} // namespace lumora
