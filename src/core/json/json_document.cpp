#include "json/json_document.h"

#include "json/format_exception.h"
#include "json/json_value.h"

namespace lumora {

JsonDocument JsonDocument::parse(std::string_view bytes) {
    if (bytes.empty())
        throw FormatException(QStringLiteral("JSON tidak valid (kosong)."));
    auto parser = std::make_shared<simdjson::dom::parser>();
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
