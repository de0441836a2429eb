#pragma once

#include "lists/list_models.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

// One figure of the system summary: the readable label of its key and its value as shown.
struct SummaryTile {
    Q_GADGET
    QML_VALUE_TYPE(summaryTile)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString label;
    QString value;
    bool operator==(const SummaryTile&) const = default;
};

// The shown text of a summary value: a text as received (not trimmed), an integer in plain digits, a
// real in its shortest round-trip form with a digit after the point (12.0 stays 12.0) or in exponent
// form from 1e21 up and below 1e-6. None for null, true/false, lists and objects: they get no tile.
std::optional<QString> summaryValueText(const SummaryEntry& entry);
// The tiles of the entries that have a shown value, in the service's order.
QList<SummaryTile> summaryTiles(const QList<SummaryEntry>& entries);

// The summary page's tiles, kept up to date with the shell's summary list after every reload.
class SummaryTiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::SummaryListModel* source READ source WRITE setSource NOTIFY sourceChanged)
    // [SummaryTile] in the service's order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)

public:
    using QObject::QObject;

    SummaryListModel* source() const { return source_; }
    void setSource(SummaryListModel* source);
    QVariantList tiles() const { return tiles_; }

Q_SIGNALS:
    void sourceChanged();
    void tilesChanged();

private:
    void update();

    QPointer<SummaryListModel> source_;
    QVariantList tiles_;
};

} // namespace lumora
