#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// HH:MM of the date-time in the zone it carries; seconds are dropped, not rounded.
QString clock(const QDateTime& at);

// The shared text rules for QML: initials of an avatar, the page frame's clock, readable statuses.
class TextRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString initials(const QString& name);
    Q_INVOKABLE static QString clock(const QDateTime& at);
    Q_INVOKABLE static QString readableStatus(const QString& status);
    Q_INVOKABLE static bool isGraded(const QString& readableStatus);
};

} // namespace lumora
