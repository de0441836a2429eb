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

// Adds the attendance of the working days since the data was last brought up to date (at most the
// last 20 days), so that a database kept for a while still shows today's check-ins.
void topUpAttendance(const Database& db, const QDateTime& now);

} // namespace lumora::devserver
