/*
 * Passes QML's calls on to the shared C++ text functions, so that pages and C++ code follow one
 * set of rules.
 */
#include "text_rules.h"

#include "shell_controller.h"
#include "windows/windows_models.h"

namespace lumora {

QString TextRules::initials(const QString& name) {
    return initialsFor(name);
}

QString TextRules::clock(const QDateTime& at) {
    // The qualification is needed: inside the class, plain clock would find this method and call
    // itself without end.
    return lumora::clock(at);
}

QString TextRules::readableStatus(const QString& status) {
    return lumora::readableStatus(status);
}

bool TextRules::isGraded(const QString& readableStatus) {
    return isGradedStatus(readableStatus);
}

} // namespace lumora
