/*
 * Turns a caught exception into display text by testing its dynamic type; failed requests branch
 * off before the prefix is applied.
 */
#include "forms/failure_text.h"

#include "services/api_service.h"
#include "services/protected_store.h"

#include "json/format_exception.h"

namespace lumora {

QString failureText(const std::exception& error) {
    if (const auto* format = dynamic_cast<const FormatException*>(&error))
        return format->toString();
    if (const auto* storage = dynamic_cast<const StorageException*>(&error))
        return storage->message();
    // The bytes of what() are decoded as UTF-8, the encoding a plain exception's text must use.
    return QString::fromUtf8(error.what());
}

QString failureMessage(const std::exception& error, const QString& prefix) {
    if (const auto* request = dynamic_cast<const RequestFailure*>(&error))
        return dioMessage(*request);
    return prefix + failureText(error);
}

} // namespace lumora
