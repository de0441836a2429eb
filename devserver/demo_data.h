#pragma once

#include "database.h"

#include <QDateTime>
#include <QString>

namespace lumora::devserver {

struct SeedOptions {
    QString demoPassword;
    int participants = 24;
    QDateTime now; // local time; "today" of the demo data
};

// Creates the schema and fills an empty database with the demo data, in one transaction: the
// accounts, mentors with certifications, participants, attendance of the last 20 days, logbooks with
// evidence files, the published releases and the database's own token signing key.
void seedDatabase(const Database& db, const SeedOptions& options);

// Adds the check-ins and check-outs that happened since the attendance was last brought up to date
// (at most the last 20 days back), so that a database kept for days, and a service left running,
// show today's attendance as the day goes on. `previous` is the time of the last top-up by this
// process, or invalid.
void topUpAttendance(const Database& db, const QDateTime& now, const QDateTime& previous = {});

} // namespace lumora::devserver
