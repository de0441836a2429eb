#pragma once

#include "services/user_session.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The signed-in session as QML sees it: a handle the gate passes to the shell and its dialogs, which
// hand it to their controllers. Made only by the gate.
struct UserSessionForeign {
    Q_GADGET
    QML_FOREIGN(lumora::UserSession)
    QML_NAMED_ELEMENT(UserSession)
    QML_UNCREATABLE("Sesi hanya dibuat oleh gerbang sesi.")
};

} // namespace lumora
