/*
 * Lays out the SQLite database of the service by running a fixed list of statements and then
 * storing the schema version. Accounts in users are the hub: certifications, refresh tokens,
 * participants and logbooks point to them, attendance and logbooks point to participants, and
 * evidence files join a logbook to a row in media. Participants are rows of their own, with no
 * reference to an account of the same person.
 */
#include "schema.h"

#include <QStringList>

namespace lumora::devserver {

// The statements carry no IF NOT EXISTS, so SQLite rejects them for a database that already has
// these tables. None of them opens a transaction; creating all or nothing is up to the caller.
void createSchema(const Database& db) {
    // E-mail addresses are unique without regard to ASCII case, so "A@x" and "a@x" clash.
    // Attendance holds one row per participant and day, with 07:30 stored as 27000; its key starts
    // with the participant, so lookups by date alone need the separate index. A logbook has its
    // own mentor_id, so giving a participant another mentor leaves existing logbooks with the
    // former one. Indexes ending in position return rows already in order. SQLite enforces the
    // REFERENCES clauses only on connections where foreign keys are switched on.
    const QStringList statements = {
        QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value BLOB NOT NULL)"),
        QStringLiteral(
            "CREATE TABLE users ("
            " id INTEGER PRIMARY KEY,"
            " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
            " name TEXT NOT NULL,"
            " role TEXT NOT NULL CHECK (role IN ('admin', 'peserta', 'mentor', 'guru_pendamping', "
            "'verifikator')),"
            " password_hash BLOB, password_salt BLOB, password_iterations INTEGER,"
            " phone TEXT, nip TEXT, bidang TEXT, posisi_jabatan TEXT,"
            " school_origin TEXT, major TEXT, internship_start_date TEXT, internship_end_date TEXT,"
            " has_photo INTEGER NOT NULL DEFAULT 0,"
            " active INTEGER NOT NULL DEFAULT 1,"
            " updated_at TEXT)"),
        QStringLiteral("CREATE TABLE certifications ("
                       " id INTEGER PRIMARY KEY,"
                       " user_id INTEGER NOT NULL REFERENCES users (id),"
                       " position INTEGER NOT NULL,"
                       " name TEXT NOT NULL,"
                       " issuer TEXT)"),
        QStringLiteral("CREATE INDEX certifications_user ON certifications (user_id, position)"),
        QStringLiteral("CREATE TABLE participants ("
                       " id INTEGER PRIMARY KEY,"
                       " name TEXT NOT NULL, email TEXT, phone TEXT, school TEXT, major TEXT,"
                       " has_photo INTEGER NOT NULL DEFAULT 0,"
                       " mentor_id INTEGER REFERENCES users (id),"
                       " companion_id INTEGER REFERENCES users (id),"
                       " internship_start_date TEXT, internship_end_date TEXT)"),
        QStringLiteral("CREATE INDEX participants_mentor ON participants (mentor_id)"),
        QStringLiteral("CREATE INDEX participants_companion ON participants (companion_id)"),
        // Times are seconds after midnight, local time of the programme.
        QStringLiteral("CREATE TABLE attendance ("
                       " participant_id INTEGER NOT NULL REFERENCES participants (id),"
                       " date TEXT NOT NULL,"
                       " check_in INTEGER, check_out INTEGER,"
                       " PRIMARY KEY (participant_id, date)) WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX attendance_date ON attendance (date)"),
        QStringLiteral("CREATE TABLE logbooks ("
                       " id INTEGER PRIMARY KEY,"
                       " participant_id INTEGER NOT NULL REFERENCES participants (id),"
                       " mentor_id INTEGER NOT NULL REFERENCES users (id),"
                       " date TEXT NOT NULL, title TEXT NOT NULL, summary TEXT NOT NULL,"
                       " review_status TEXT NOT NULL,"
                       " grade TEXT, field_rating INTEGER, note TEXT,"
                       " participant_comment TEXT, participant_commented_at TEXT,"
                       " reviewed_at TEXT)"),
        QStringLiteral("CREATE INDEX logbooks_mentor ON logbooks (mentor_id, date)"),
        QStringLiteral("CREATE INDEX logbooks_participant ON logbooks (participant_id, date)"),
        QStringLiteral(
            "CREATE TABLE media (id INTEGER PRIMARY KEY, mime_type TEXT NOT NULL, data BLOB NOT NULL)"),
        QStringLiteral("CREATE TABLE evidence_files ("
                       " id INTEGER PRIMARY KEY,"
                       " logbook_id INTEGER NOT NULL REFERENCES logbooks (id),"
                       " position INTEGER NOT NULL,"
                       " name TEXT NOT NULL,"
                       " media_id INTEGER NOT NULL REFERENCES media (id))"),
        QStringLiteral("CREATE INDEX evidence_logbook ON evidence_files (logbook_id, position)"),
        QStringLiteral("CREATE TABLE refresh_tokens ("
                       " token_hash BLOB PRIMARY KEY,"
                       " user_id INTEGER NOT NULL REFERENCES users (id),"
                       " expires_at INTEGER NOT NULL,"
                       " revoked_at INTEGER)"),
        QStringLiteral("CREATE TABLE releases ("
                       " id INTEGER PRIMARY KEY,"
                       " platform TEXT NOT NULL, version TEXT NOT NULL, build INTEGER NOT NULL,"
                       " notes TEXT NOT NULL, published_at TEXT NOT NULL,"
                       " download_name TEXT NOT NULL, published INTEGER NOT NULL)"),
    };
    // List order matters: an index can be created only after its table.
    for (const QString& statement : statements)
        db.exec(statement);
    // Written last, after every table and index statement has been run. The number is stored as
    // decimal text, so version 1 becomes the single character "1".
    db.setMeta(QStringLiteral("schema_version"), QByteArray::number(schemaVersion));
}

} // namespace lumora::devserver
