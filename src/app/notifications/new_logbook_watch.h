#pragma once

#include "records/windows_models.h"

#include <QList>
#include <QSet>
#include <cstdint>

namespace lumora {

// Which logbooks a reload brings that the mentor has not been told about: those waiting for review
// (not graded) whose id this session has not seen waiting before. One watch lives as long as one
// signed-in shell.
//
// Every reload marks its waiting logbooks as seen, whether or not it may announce them, so a logbook is
// announced at most once: the session's first load only learns what is already there, a logbook that
// arrives while the window is in front has been seen on screen, and one that arrives while the
// announcements are off is not announced later when they are switched on again. A seen id stays seen
// when it leaves the list and comes back. Graded logbooks are not marked: one that goes back to review
// later (sent again after a correction) is new work and is announced then.
class NewLogbookWatch {
public:
    struct Reload {
        // The session's first successful load.
        bool first = false;
        // A background reload (the timer, the return to the console); a reload the user asked for
        // shows its result on screen.
        bool silent = true;
        bool windowActive = false;
        // The "Notifikasi logbook baru" switch.
        bool enabled = true;
    };

    // Marks the waiting logbooks of `logbooks` as seen and returns how many of them to announce.
    int update(const QList<WindowsLogbook>& logbooks, Reload reload);

private:
    QSet<std::int64_t> seen_;
};

} // namespace lumora
