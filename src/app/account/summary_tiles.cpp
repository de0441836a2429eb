/*
 * Turns the records of a summary list model into label and value tiles for QML. Setting a source
 * and each `replaced` signal from it both lead to update(), which rebuilds the whole list and
 * keeps it only when it differs from the one held.
 */
#include "account/summary_tiles.h"

#include "records/windows_models.h"

namespace lumora {

std::optional<QString> summaryValueText(const SummaryEntry& entry) {
    switch (entry.kind) {
    case SummaryEntry::Kind::Text:
    case SummaryEntry::Kind::Integer:
    case SummaryEntry::Kind::Real:
        // The entry already carries the JSON text form, which is exactly the shown form for these.
        return entry.text;
    case SummaryEntry::Kind::Boolean:
    case SummaryEntry::Kind::Null:
    case SummaryEntry::Kind::Array:
    case SummaryEntry::Kind::Object:
        break;
    }
    return std::nullopt;
}

QList<SummaryTile> summaryTiles(const QList<SummaryEntry>& entries) {
    QList<SummaryTile> tiles;
    for (const SummaryEntry& entry : entries) {
        if (std::optional<QString> value = summaryValueText(entry))
            tiles.append({readableStatus(entry.key), std::move(*value)});
    }
    return tiles;
}

void SummaryTiles::setSource(SummaryListModel* source) {
    if (source_ == source)
        return;
    // Without this, a reload of the former source would still run update().
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &RecordListModel::replaced, this, &SummaryTiles::update);
    Q_EMIT sourceChanged();
    // The new source may already hold records, so the tiles don't wait for its next reload; a null
    // source empties them.
    update();
}

void SummaryTiles::update() {
    QVariantList tiles;
    if (source_) {
        for (const SummaryTile& tile : summaryTiles(source_->records()))
            tiles.append(QVariant::fromValue(tile));
    }
    if (tiles == tiles_)
        return;
    tiles_ = std::move(tiles);
    Q_EMIT tilesChanged();
}

} // namespace lumora
