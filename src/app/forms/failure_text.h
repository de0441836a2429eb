#pragma once

#include <QString>
#include <exception>

namespace lumora {

// The text form of a failure other than a failed request, as a screen shows it after its prefix:
// "FormatException: <message>" for a malformed value, the storage's own message, else what().
QString failureText(const std::exception& error);

// The one message a screen shows for a failure: a failed request as the service or the connection
// describes it, anything else as `prefix` and its failureText().
QString failureMessage(const std::exception& error, const QString& prefix);

} // namespace lumora
