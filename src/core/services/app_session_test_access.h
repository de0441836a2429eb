#pragma once

#include "services/session_service.h"

namespace lumora {

// Lets the unit tests and the fuzz target reach AppSession's private token reading.
struct AppSessionTestAccess {
    static std::optional<QDateTime> jwtExpiry(const std::optional<QString>& token) {
        return AppSession::jwtExpiry(token);
    }
};

} // namespace lumora
