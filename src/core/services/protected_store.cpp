/*
 * Reduces a service URL to lower-case scheme, host and port, dropping the path.
 */
#include "services/protected_store.h"

namespace lumora {

QString serviceOrigin(const QUrl& service) {
    const QString scheme = service.scheme().toLower();
    // An omitted port is filled in, so https with and without 443 gives one origin.
    const int port = service.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + service.host().toLower() + QLatin1Char(':') +
           QString::number(port);
}

} // namespace lumora
