/*
 * Formats a time as text and gives QML static entry points that forward to the shared text
 * functions.
 */
#include "components/text_rules.h"

#include "records/windows_models.h"

namespace lumora {

QString clock(const QDateTime& at) {
    const QTime time = at.time();
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString TextRules::initials(const QString& name) {
    return initialsFor(name);
}

QString TextRules::clock(const QDateTime& at) {
    // The namespace is needed: a plain clock(at) would find this member first and call itself
    // without end.
    return lumora::clock(at);
}

QString TextRules::readableStatus(const QString& status) {
    return lumora::readableStatus(status);
}

bool TextRules::isGraded(const QString& readableStatus) {
    return isGradedStatus(readableStatus);
}

} // namespace lumora
