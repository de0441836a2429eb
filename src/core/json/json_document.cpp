#include "json/json_document.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <mutex>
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

} // namespace

JsonDocument JsonDocument::parse(std::string_view bytes) {
    if (bytes.empty())
        throw FormatException(QStringLiteral("JSON tidak valid (kosong)."));
    std::shared_ptr<simdjson::dom::parser> parser = parserPool().acquire();
    simdjson::dom::element root;
    if (const auto error = parser->parse(bytes.data(), bytes.size()).get(root); error != simdjson::SUCCESS)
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
