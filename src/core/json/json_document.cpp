#include "json/json_document.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace lumora {

namespace {

// Parsers are reused: a fresh one allocates and faults in buffers of a few times the answer's size,
// which costs more than the parse itself. A parser goes back to the pool when the last document
// using it is gone.
class ParserPool {
public:
    std::shared_ptr<simdjson::dom::parser> acquire() {
        std::unique_ptr<simdjson::dom::parser> parser;
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                parser = std::move(idle_.back());
                idle_.pop_back();
            }
        }
        if (!parser)
            parser = std::make_unique<simdjson::dom::parser>();
        return {parser.release(), [this](simdjson::dom::parser* used) { release(used); }};
    }

    // Frees the idle parsers whose buffers have grown past `capacity` bytes of text.
    void releaseAbove(std::size_t capacity) {
        std::vector<std::unique_ptr<simdjson::dom::parser>> released;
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

    void release(simdjson::dom::parser* used) {
        std::unique_ptr<simdjson::dom::parser> parser(used);
        if (parser->capacity() > maxKeptCapacity)
            return;
        const std::lock_guard lock(mutex_);
        if (idle_.size() < maxIdle)
            idle_.push_back(std::move(parser));
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<simdjson::dom::parser>> idle_;
};

ParserPool& parserPool() {
    // Never destroyed: documents held in statics may give their parser back during exit.
    static ParserPool* const pool = new ParserPool;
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

} // namespace

JsonDocument JsonDocument::parse(std::string_view bytes) {
    return parseText(bytes, false);
}

JsonDocument JsonDocument::parseBytes(QByteArray bytes) {
    // Blanks: the parser reads the padding but never takes it for part of the text.
    const auto size = std::size_t(bytes.size());
    bytes.append(qsizetype(simdjson::SIMDJSON_PADDING), ' ');
    return parseText(std::string_view(bytes.constData(), size), true);
}

void JsonDocument::releaseLargeIdleParsers() {
    parserPool().releaseAbove(largeTextBytes);
}

JsonDocument JsonDocument::parseText(std::string_view bytes, bool padded) {
    if (bytes.empty())
        throw FormatException(QStringLiteral("JSON tidak valid (kosong)."));
    std::shared_ptr<simdjson::dom::parser> parser = parserPool().acquire();
    simdjson::dom::element root;
    auto error = parser->parse(bytes.data(), bytes.size(), !padded).get(root);
    // One invalid UTF-8 sequence in one name would refuse the whole list. Only then is the text read
    // again with each invalid sequence as U+FFFD, as a browser shows it; a valid answer costs nothing.
    std::string repaired;
    if (error == simdjson::UTF8_ERROR) {
        repaired = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUtf8().toStdString();
        bytes = repaired;
        error = parser->parse(repaired.data(), repaired.size()).get(root);
    }
    // The rare answer with a number out of range is read again with such numbers kept as text; a
    // valid answer costs nothing extra.
    if (error == simdjson::NUMBER_ERROR) {
        if (const std::optional<std::string> kept = withWideNumbersKept(bytes)) {
            if (parser->parse(kept->data(), kept->size()).get(root) == simdjson::SUCCESS)
                error = simdjson::SUCCESS;
        }
    }
    if (error != simdjson::SUCCESS)
        throw FormatException(
            QStringLiteral("JSON tidak valid (%1).").arg(QString::fromUtf8(simdjson::error_message(error))));
    return JsonDocument(std::move(parser), root);
}

std::optional<simdjson::dom::object> JsonDocument::object() const {
    simdjson::dom::object result;
    if (root_.get_object().get(result) != simdjson::SUCCESS)
        return std::nullopt;
    return result;
}

} // namespace lumora
