#include "demo_data.h"

#include "credentials.h"
#include "demo_content.h"
#include "media.h"
#include "schema.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>

namespace lumora::devserver {

namespace {

constexpr int attendanceWindowDays = 20;
constexpr int evidenceImagePool = 36;
constexpr int evidenceReportPool = 3;

QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

bool isWorkday(const QDate& date) {
    return date.dayOfWeek() <= 5;
}

// The n-th working day before the given day (n >= 1).
QDate workdaysBefore(QDate date, int n) {
    while (n > 0) {
        date = date.addDays(-1);
        if (isWorkday(date))
            --n;
    }
    return date;
}

QVariant nullable(const char* text) {
    return text ? QVariant(QString::fromUtf8(text)) : QVariant(QMetaType::fromType<QString>());
}

// Each participant keeps a habit: some come early, some late.
int usualCheckInSeconds(int participantIndex) {
    return (7 * 60 + 20 + (participantIndex * 37) % 40) * 60;
}

// Records one day's check-ins and check-outs that happened by `now`. With `sinceSeconds` set, only
// the events after that time of day are written (the earlier ones are already there).
void recordAttendanceDay(QSqlQuery& upsert, const QList<qint64>& participantIds, const QDate& date,
                         const QDateTime& now, int sinceSeconds) {
    QRandomGenerator rng(quint32(date.toJulianDay()));
    const int visibleUntil = date == now.date() ? now.time().msecsSinceStartOfDay() / 1000 : 24 * 3600;
    for (qint64 id : participantIds) {
        // Every draw is made for every participant, so a day always comes out the same.
        const quint32 roll = rng.bounded(100u);
        const int checkIn =
            usualCheckInSeconds(int(id - 1)) + int(rng.bounded(21u)) * 60 - 8 * 60 + int(rng.bounded(60u));
        const int checkOut = (16 * 60 + int(rng.bounded(50u)) - 10) * 60 + int(rng.bounded(60u));
        if (roll < 7 || checkIn > visibleUntil)
            continue; // absent, or not there yet
        const bool leftAlready = roll >= 12 && checkOut <= visibleUntil;
        if (sinceSeconds >= 0 && checkIn <= sinceSeconds && (!leftAlready || checkOut <= sinceSeconds))
            continue;
        Database::run(upsert, {id, isoDate(date), checkIn,
                               leftAlready ? QVariant(checkOut) : QVariant(QMetaType::fromType<int>())});
    }
}

QList<qint64> participantIds(const Database& db) {
    QSqlQuery query = db.prepare(QStringLiteral("SELECT id FROM participants ORDER BY id"));
    Database::run(query);
    QList<qint64> ids;
    while (query.next())
        ids.append(query.value(0).toLongLong());
    return ids;
}

void recordAttendance(const Database& db, const QDate& from, const QDateTime& now, int sinceSeconds) {
    const QList<qint64> ids = participantIds(db);
    QSqlQuery upsert = db.prepare(QStringLiteral(
        "INSERT INTO attendance (participant_id, date, check_in, check_out) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (participant_id, date) DO UPDATE SET check_out = excluded.check_out"
        " WHERE attendance.check_out IS NULL"));
    for (QDate date = from; date <= now.date(); date = date.addDays(1)) {
        if (isWorkday(date))
            recordAttendanceDay(upsert, ids, date, now, date == now.date() ? sinceSeconds : -1);
    }
    db.setMeta(QStringLiteral("attendance_through"), isoDate(now.date()).toUtf8());
}

QHash<QString, qint64> seedAccounts(const Database& db, const QString& password) {
    QSqlQuery insert = db.prepare(QStringLiteral(
        "INSERT INTO users (email, name, role, password_hash, password_salt, password_iterations, phone, nip,"
        " bidang, posisi_jabatan, school_origin, major, has_photo, active)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QHash<QString, qint64> ids;
    for (const demo::Account& account : demo::accounts()) {
        QVariant hash(QMetaType::fromType<QByteArray>());
        QVariant salt(QMetaType::fromType<QByteArray>());
        QVariant iterations(QMetaType::fromType<int>());
        if (account.mayLogIn) {
            const PasswordHash digest = hashPassword(password);
            hash = digest.hash;
            salt = digest.salt;
            iterations = digest.iterations;
        }
        Database::run(insert, {QString::fromUtf8(account.email), QString::fromUtf8(account.name),
                               QString::fromUtf8(account.role), hash, salt, iterations,
                               nullable(account.phone), nullable(account.nip), nullable(account.bidang),
                               nullable(account.posisiJabatan), nullable(account.schoolOrigin),
                               nullable(account.major), int(account.hasPhoto), int(account.active)});
        ids.insert(QString::fromUtf8(account.email), insert.lastInsertId().toLongLong());
    }
    QSqlQuery certification = db.prepare(
        QStringLiteral("INSERT INTO certifications (user_id, position, name, issuer) VALUES (?, ?, ?, ?)"));
    QHash<qint64, int> positions;
    for (const demo::Certification& entry : demo::certifications()) {
        const qint64 mentor = ids.value(QString::fromUtf8(entry.mentorEmail));
        Database::run(certification,
                      {mentor, positions[mentor]++, QString::fromUtf8(entry.name), nullable(entry.issuer)});
    }
    return ids;
}

void seedParticipants(const Database& db, const SeedOptions& options,
                      const QHash<QString, qint64>& accounts) {
    const QDate today = options.now.date();
    const auto first = demo::firstNames();
    const auto family = demo::familyNames();
    const auto schools = demo::schools();
    QSqlQuery insert = db.prepare(QStringLiteral(
        "INSERT INTO participants (id, name, email, phone, school, major, has_photo, mentor_id, companion_id,"
        " internship_start_date, internship_end_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QRandomGenerator rng(7);
    const qint64 mentor = accounts.value(QStringLiteral("mentor@lumora.test"));
    const qint64 mentor2 = accounts.value(QStringLiteral("mentor2@lumora.test"));
    const qint64 companion = accounts.value(QStringLiteral("guru@lumora.test"));
    for (int i = 0; i < options.participants; ++i) {
        // Unique names for the first 900; beyond that names repeat as they do in a large programme.
        const QString firstName = QString::fromUtf8(first[size_t(7 * i + i / 30) % first.size()]);
        const QString familyName = QString::fromUtf8(family[size_t(11 * i) % family.size()]);
        const demo::School& school = schools[size_t(i) % schools.size()];
        const auto majors = school.university ? demo::universityMajors() : demo::vocationalMajors();
        const QDate start = today.addDays(-(35 + i % 20));
        Database::run(
            insert, {i + 1, firstName + QLatin1Char(' ') + familyName,
                     QStringLiteral("%1.%2.%3@peserta.lumora.test")
                         .arg(firstName.toLower(), familyName.toLower())
                         .arg(i + 1),
                     QStringLiteral("08%1%2").arg(rng.bounded(11, 99)).arg(rng.bounded(10000000, 99999999)),
                     QString::fromUtf8(school.name), QString::fromUtf8(majors[size_t(i / 6) % majors.size()]),
                     int(i % 3 != 2), i % 4 == 3 ? mentor2 : mentor, companion, isoDate(start),
                     isoDate(start.addDays(120))});
    }
}

// Evidence pictures are drawn once into a small pool that many files share: drawing one per file
// would make a large seed take minutes.
class EvidencePool {
public:
    explicit EvidencePool(const Database& db)
        : insert_(db.prepare(QStringLiteral("INSERT INTO media (mime_type, data) VALUES (?, ?)"))) {}

    qint64 image(int n) {
        const int slot = n % evidenceImagePool;
        if (!images_.contains(slot)) {
            const auto captions = demo::evidenceCaptions();
            const QString caption = QString::fromUtf8(captions[size_t(slot) % captions.size()]);
            images_.insert(slot, store("image/png", evidencePng(caption, quint32(slot) * 2654435761u)));
        }
        return images_.value(slot);
    }

    qint64 report(int n) {
        const int slot = n % evidenceReportPool;
        if (!reports_.contains(slot)) {
            const QStringList lines = {
                QStringLiteral("Laporan harian peserta magang"),
                QStringLiteral("Uraian pekerjaan, kendala, dan rencana esok hari."),
                QStringLiteral("Lembar %1").arg(slot + 1),
            };
            reports_.insert(slot,
                            store("application/pdf", reportPdf(QStringLiteral("Laporan kegiatan"), lines)));
        }
        return reports_.value(slot);
    }

private:
    qint64 store(const char* mime, const QByteArray& data) {
        Database::run(insert_, {QString::fromLatin1(mime), data});
        return insert_.lastInsertId().toLongLong();
    }

    QSqlQuery insert_;
    QHash<int, qint64> images_;
    QHash<int, qint64> reports_;
};

void seedLogbooks(const Database& db, const SeedOptions& options) {
    const QDate today = options.now.date();
    QSqlQuery participants = db.prepare(QStringLiteral("SELECT id, mentor_id FROM participants ORDER BY id"));
    Database::run(participants);
    QSqlQuery insert =
        db.prepare(QStringLiteral("INSERT INTO logbooks (participant_id, mentor_id, date, title, summary, "
                                  "review_status, grade, field_rating,"
                                  " note, participant_comment, participant_commented_at, reviewed_at)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery evidence = db.prepare(QStringLiteral(
        "INSERT INTO evidence_files (logbook_id, position, name, media_id) VALUES (?, ?, ?, ?)"));
    EvidencePool pool(db);
    const auto tasks = demo::tasks();
    const auto notes = demo::mentorNotes();
    const auto comments = demo::participantComments();
    const auto captions = demo::evidenceCaptions();
    static const char* const grades[] = {"A", "B", "A", "C", "B", "D"};
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant noNumber(QMetaType::fromType<int>());
    int logbook = 0;
    int file = 0;
    while (participants.next()) {
        const qint64 participant = participants.value(0).toLongLong();
        const qint64 mentor = participants.value(1).toLongLong();
        const int index = int(participant - 1);
        const int count = index % 3 == 2 ? 1 : 2;
        for (int k = 0; k < count; ++k, ++logbook) {
            const QDate date = workdaysBefore(today, k == 0 ? 1 + index % 2 : 3 + index % 4);
            const demo::Task& task = tasks[size_t(index * 3 + k * 5) % tasks.size()];
            const bool graded = logbook % 5 == 0 || logbook % 5 == 2;
            const bool commented = logbook % 3 == 1;
            Database::run(
                insert, {participant, mentor, isoDate(date), QString::fromUtf8(task.title),
                         QString::fromUtf8(task.summary),
                         graded ? QStringLiteral("dinilai") : QStringLiteral("menunggu_review"),
                         graded ? QVariant(QString::fromLatin1(grades[logbook % 6])) : noText,
                         graded ? QVariant(3 + logbook % 3) : noNumber,
                         graded ? QVariant(QString::fromUtf8(notes[size_t(logbook) % notes.size()])) : noText,
                         commented ? QVariant(QString::fromUtf8(comments[size_t(logbook) % comments.size()]))
                                   : noText,
                         commented ? QVariant(isoDate(date) + QStringLiteral(" 19:%1").arg(10 + logbook % 50))
                                   : noText,
                         graded ? QVariant(isoDate(date) + QStringLiteral(" 17:30")) : noText});
            const qint64 logbookId = insert.lastInsertId().toLongLong();
            // Some logbooks come without evidence, others with one to three files.
            for (int position = 0; position < logbook % 4; ++position, ++file) {
                const bool report = file % 7 == 6;
                const QString name =
                    report ? QStringLiteral("Laporan kegiatan.pdf")
                           : QStringLiteral("%1 %2.png")
                                 .arg(QString::fromUtf8(captions[size_t(file) % captions.size()]))
                                 .arg(position + 1);
                Database::run(evidence,
                              {logbookId, position, name, report ? pool.report(file) : pool.image(file)});
            }
        }
    }
}

void seedReleases(const Database& db, const QDate& today) {
    QSqlQuery insert = db.prepare(QStringLiteral(
        "INSERT INTO releases (platform, version, build, notes, published_at, download_name, published)"
        " VALUES ('windows', ?, ?, ?, ?, ?, ?)"));
    for (const demo::Release& release : demo::releases()) {
        const QString version = QString::fromLatin1(release.version);
        Database::run(insert,
                      {version, release.build, QString::fromUtf8(release.notes),
                       isoDate(today.addDays(-release.daysAgo)),
                       QStringLiteral("Lumora-Setup-%1-x64.exe").arg(version), int(release.published)});
    }
}

} // namespace

void seedDatabase(const Database& db, const SeedOptions& options) {
    Database::Transaction transaction(db);
    createSchema(db);
    db.setMeta(QStringLiteral("jwt_key"), randomBytes(32));
    const QHash<QString, qint64> accounts = seedAccounts(db, options.demoPassword);
    seedParticipants(db, options, accounts);
    recordAttendance(db, options.now.date().addDays(1 - attendanceWindowDays), options.now, -1);
    seedLogbooks(db, options);
    seedReleases(db, options.now.date());
    db.setMeta(QStringLiteral("seeded_at"), options.now.toString(Qt::ISODate).toUtf8());
    transaction.commit();
}

void topUpAttendance(const Database& db, const QDateTime& now, const QDateTime& previous) {
    const std::optional<QByteArray> through = db.meta(QStringLiteral("attendance_through"));
    const QDate last = through ? QDate::fromString(QString::fromLatin1(*through), Qt::ISODate) : QDate();
    if (!last.isValid() || last > now.date())
        return;
    // The day last brought up to date is completed too: its late check-outs were still to come.
    const QDate from = std::max(last, now.date().addDays(1 - attendanceWindowDays));
    const bool sameDay = last == now.date() && previous.isValid() && previous.date() == now.date();
    Database::Transaction transaction(db);
    recordAttendance(db, from, now, sameDay ? previous.time().msecsSinceStartOfDay() / 1000 : -1);
    transaction.commit();
}

} // namespace lumora::devserver
