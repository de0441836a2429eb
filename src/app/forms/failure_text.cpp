#include "failure_text.h"

#include "services/protected_store.h"

#include "json/format_exception.h"

namespace lumora {

QString failureText(const std::exception& error) {
    if (const auto* format = dynamic_cast<const FormatException*>(&error))
        return format->toString();
    if (const auto* storage = dynamic_cast<const StorageException*>(&error))
        return storage->message();
    return QString::fromUtf8(error.what());
}

} // namespace lumora
