/*
 * Counts the ungraded logbooks whose ids are new to the seen set, and returns that count only for
 * a reload that may announce it, else 0.
 */
#include "notifications/new_logbook_watch.h"

namespace lumora {

int NewLogbookWatch::update(const QList<WindowsLogbook>& logbooks, Reload reload) {
    int unseen = 0;
    for (const WindowsLogbook& logbook : logbooks) {
        if (logbook.isGraded() || seen_.contains(logbook.id()))
            continue;
        seen_.insert(logbook.id());
        ++unseen;
    }
    const bool announce = !reload.first && reload.silent && !reload.windowActive && reload.enabled;
    return announce ? unseen : 0;
}

} // namespace lumora
