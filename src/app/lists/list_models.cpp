/*
 * Recounts the ungraded logbooks whenever the records are replaced.
 */
#include "lists/list_models.h"

namespace lumora {

LogbookListModel::LogbookListModel(QObject* parent) : FieldListModel(parent) {
    // gradedCount is count() minus pendingCount_, so a change in the number of rows alone can
    // alter it.
    connect(this, &RecordListModel::countChanged, this, &LogbookListModel::countsChanged);
}

void LogbookListModel::recordsReplaced() {
    const int before = pendingCount_;
    pendingCount_ = 0;
    for (const WindowsLogbook& logbook : records())
        pendingCount_ += logbook.isGraded() ? 0 : 1;
    if (pendingCount_ != before)
        Q_EMIT countsChanged();
}

} // namespace lumora
