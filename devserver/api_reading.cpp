/*
 * Builds the JSON answers for the screens that only read: participant overviews, the admin
 * summary, logbooks, active mentors and the newest Windows release. Handlers for mentors and
 * companions take the account id from authenticate, never from the request, and use it to select
 * rows. The overviews and the summary share one attendance window and one trend query. Where
 * entries carry a list of their own, the child rows are read first into a hash keyed by parent id
 * and handed over as the parents are walked. logbooks also supplies the answer after a logbook has
 * been graded.
 */
#include "api.h"

#include <QHash>
#include <cmath>

namespace lumora::devserver {

namespace {

// Attendance percentages count the working days of the last 20 days, today included.
constexpr int attendanceWindowDays = 20;

// The yyyy-MM-dd form sorts as text in date order. The range conditions and ORDER BY clauses on
// attendance dates depend on that, so stored dates must have the same form.
QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// Counts Monday to Friday with both ends included, and knows nothing of public holidays. Friday to
// the following Monday gives 2; a start after the end gives 0.
int workdaysBetween(const QDate& from, const QDate& to) {
    int count = 0;
    for (QDate day = from; day <= to; day = day.addDays(1))
        count += day.dayOfWeek() <= 5 ? 1 : 0;
    return count;
}

// Seconds after midnight as HH:MM (the seconds are dropped, not rounded).
Json clock(const QVariant& seconds) {
    if (seconds.isNull())
        return Json();
    // AVG yields fractions, so the value is read as a double first. 27330.5 becomes 27330, then
    // 27330 / 3600 = 7 hours and 455 % 60 = 35 minutes: "07:35".
    const int total = int(std::floor(seconds.toDouble()));
    return QStringLiteral("%1:%2")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .toStdString();
}

Json textOrNull(const QVariant& value) {
    return value.isNull() ? Json() : Json(utf8(value.toString()));
}

// Halves round away from zero: 86.25 becomes 862.5, then 863, then 86.3.
double oneDecimal(double value) {
    return std::round(value * 10.0) / 10.0;
}

} // namespace

// Covers the latest seven dates that have attendance rows in the scope, not the last seven
// calendar days: a date without rows takes no place in the list. Dates after today are left out.
Json Api::attendanceTrend(Scope scope, qint64 userId) {
    QString filter;
    if (scope == Scope::mentor)
        filter = QStringLiteral("p.mentor_id = ?");
    else if (scope == Scope::companion)
        filter = QStringLiteral("p.companion_id = ?");
    else
        filter = QStringLiteral("1");
    // AVG and COUNT over a column skip NULL, so someone who has not checked out does not distort
    // the check-out average. When nobody has, the average is NULL and clock turns it into a JSON
    // null.
    QSqlQuery query = db_.prepare(
        QStringLiteral(
            "SELECT a.date, AVG(a.check_in), AVG(a.check_out), COUNT(a.check_in), COUNT(a.check_out)"
            " FROM attendance a JOIN participants p ON p.id = a.participant_id"
            " WHERE %1 AND a.date <= ? GROUP BY a.date ORDER BY a.date DESC LIMIT 7")
            .arg(filter));
    // The filter for all has no placeholder, so the date is the only value to bind. The other two
    // filters take the user id first, because they stand before the date in the statement.
    if (scope == Scope::all)
        Database::run(query, {isoDate(today())});
    else
        Database::run(query, {userId, isoDate(today())});
    QList<Json> days;
    while (query.next()) {
        Json day = Json::object();
        day["date"] = utf8(query.value(0).toString());
        day["avg_check_in_time"] = clock(query.value(1));
        day["avg_check_out_time"] = clock(query.value(2));
        day["check_in_count"] = query.value(3).toLongLong();
        day["check_out_count"] = query.value(4).toLongLong();
        // The query runs newest first so that LIMIT keeps the latest dates; prepending turns the
        // order round.
        days.prepend(std::move(day)); // oldest first
    }
    Json trend = Json::array();
    for (Json& day : days)
        trend.push_back(std::move(day));
    return trend;
}

// Meant for the mentor and companion scopes only: any scope other than mentor is filtered by
// companion_id.
Json Api::participantsData(Scope scope, qint64 userId) {
    const QDate day = today();
    // Today is one of the 20 days, so the start lies 19 days back: for 20 June it is 1 June.
    const QDate windowStart = day.addDays(1 - attendanceWindowDays);
    // Twenty days in a row hold 14 or 15 weekdays. The lower bound of 1 matters only if the window
    // is cut so short that it can fall on a weekend, where the division below would be by zero.
    const int workdays = std::max(1, workdaysBetween(windowStart, day));
    const QString filter =
        scope == Scope::mentor ? QStringLiteral("p.mentor_id = ?") : QStringLiteral("p.companion_id = ?");
    // The condition on today's date belongs in the ON clause: in WHERE it would drop participants
    // who have no row today. The join also relies on at most one attendance row per participant
    // and date, since a second would list the person twice. The grade comes from the latest graded
    // logbook, with the higher id winning on equal dates.
    QSqlQuery query = db_.prepare(
        QStringLiteral(
            "SELECT p.id, p.name, p.email, p.phone, p.school, p.major, p.has_photo, p.internship_start_date,"
            " p.internship_end_date, a.date, a.check_in, a.check_out,"
            " (SELECT COUNT(*) FROM attendance x WHERE x.participant_id = p.id AND x.date >= ? AND x.date <= "
            "?),"
            " (SELECT l.grade FROM logbooks l WHERE l.participant_id = p.id AND l.grade IS NOT NULL"
            "  ORDER BY l.date DESC, l.id DESC LIMIT 1)"
            " FROM participants p LEFT JOIN attendance a ON a.participant_id = p.id AND a.date = ?"
            " WHERE %1 ORDER BY p.name, p.id")
            .arg(filter));
    // Values follow the placeholders in text order: two for the window count, one for today's
    // join, and the user id last, in the filter.
    Database::run(query, {isoDate(windowStart), isoDate(day), isoDate(day), userId});

    Json participants = Json::array();
    qint64 presentToday = 0;
    qint64 percentSum = 0;
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        // Integer division drops the fraction: 10 rows over 14 workdays give 71. Rows dated on a
        // weekend count above the line but not below it, so 15 over 14 would give 107 and is
        // capped at 100.
        const int percent = std::min(100, int(query.value(12).toLongLong() * 100 / workdays));
        Json entry = Json::object();
        entry["id"] = id;
        entry["name"] = utf8(query.value(1).toString());
        entry["email"] = textOrNull(query.value(2));
        entry["profile_photo"] = query.value(6).toBool() ? Json(utf8(participantPhotoUrl(id))) : Json();
        entry["phone"] = textOrNull(query.value(3));
        entry["school"] = textOrNull(query.value(4));
        entry["major"] = textOrNull(query.value(5));
        entry["attendance_percent"] = percent;
        entry["grade"] = textOrNull(query.value(13));
        entry["internship_start_date"] = textOrNull(query.value(7));
        entry["internship_end_date"] = textOrNull(query.value(8));
        // The date is NULL only when the LEFT JOIN found no row for today.
        if (query.value(9).isNull()) {
            entry["attendance_today"] = Json();
        } else {
            Json attendance = Json::object();
            attendance["date"] = utf8(query.value(9).toString());
            attendance["check_in_time"] = clock(query.value(10));
            attendance["check_out_time"] = clock(query.value(11));
            entry["attendance_today"] = std::move(attendance);
            // A row without a check-in time is still shown as today's attendance but does not
            // count as present.
            presentToday += query.value(10).isNull() ? 0 : 1;
        }
        percentSum += percent;
        participants.push_back(std::move(entry));
    }

    // Taken before the list is moved into data, after which its size could not be relied on.
    const auto count = qint64(participants.size());
    Json data = Json::object();
    data["total_peserta"] = count;
    data["hadir_hari_ini"] = presentToday;
    // Includes both participants without a row today and those whose row lacks a check-in.
    data["belum_hadir"] = count - presentToday;
    // Averages the percentages already cut to whole numbers: 71 and 100 give 85.5. Without
    // participants the result is 0.0 instead of a division by zero.
    data["rata_rata_kehadiran"] = count ? oneDecimal(double(percentSum) / double(count)) : 0.0;
    data["participants"] = std::move(participants);
    data["attendance_trend"] = attendanceTrend(scope, userId);
    return data;
}

Reply Api::companionParticipants(const Request& request) {
    const User user = authenticate(request, {"guru_pendamping"});
    return Reply::success(participantsData(Scope::companion, user.id));
}

Reply Api::mentorParticipants(const Request& request) {
    const User user = authenticate(request, {"mentor"});
    return Reply::success(participantsData(Scope::mentor, user.id));
}

Reply Api::adminSummary(const Request& request) {
    // Called for its exception alone; the summary does not depend on which admin asks.
    authenticate(request, {"admin"});
    const QDate day = today();
    const QDate windowStart = day.addDays(1 - attendanceWindowDays);
    // Each column is a scalar subquery, so exactly one row comes back even from empty tables and
    // next() needs no check. Counting distinct schools skips NULL, and the version is NULL when no
    // Windows release is published.
    QSqlQuery counts = db_.prepare(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM participants),"
        " (SELECT COUNT(*) FROM users WHERE role = 'mentor' AND active = 1),"
        " (SELECT COUNT(*) FROM users WHERE role = 'guru_pendamping' AND active = 1),"
        " (SELECT COUNT(DISTINCT school) FROM participants),"
        " (SELECT COUNT(*) FROM logbooks),"
        " (SELECT COUNT(*) FROM logbooks WHERE review_status = 'dinilai'),"
        " (SELECT COUNT(*) FROM attendance WHERE date = ? AND check_in IS NOT NULL),"
        " (SELECT COUNT(*) FROM attendance WHERE date >= ? AND date <= ? AND check_in IS NOT NULL),"
        " (SELECT version FROM releases WHERE platform = 'windows' AND published = 1"
        "  ORDER BY published_at DESC, id DESC LIMIT 1)"));
    Database::run(counts, {isoDate(day), isoDate(windowStart), isoDate(day)});
    counts.next();
    const qint64 participants = counts.value(0).toLongLong();
    const qint64 logbooks = counts.value(4).toLongLong();
    const qint64 graded = counts.value(5).toLongLong();
    // The number of check-ins there would be if everybody came on each workday. With 10
    // participants and 14 workdays that is 140, so 105 check-ins make 75.0 percent.
    const double possible = double(participants) * std::max(1, workdaysBetween(windowStart, day));

    Json data = Json::object();
    data["total_peserta"] = participants;
    data["mentor_aktif"] = counts.value(1).toLongLong();
    data["guru_pendamping"] = counts.value(2).toLongLong();
    data["sekolah_mitra"] = counts.value(3).toLongLong();
    data["total_logbook"] = logbooks;
    // Every status other than 'dinilai' counts as waiting.
    data["logbook_menunggu_review"] = logbooks - graded;
    data["logbook_dinilai"] = graded;
    data["hadir_hari_ini"] = counts.value(6).toLongLong();
    data["rata_rata_kehadiran"] =
        participants ? oneDecimal(std::min(100.0, 100.0 * counts.value(7).toDouble() / possible)) : 0.0;
    data["versi_windows_terbaru"] = textOrNull(counts.value(8));
    // The 0 is a filler: this scope binds no user id.
    data["attendance_trend"] = attendanceTrend(Scope::all, 0);
    return Reply::success(data);
}

// The condition is pasted into both statements and bound once in each. It must therefore be fixed
// text with exactly one placeholder, and may name only columns of l, since the participants table
// is not joined in the first statement.
Json Api::logbooks(const QString& where, qint64 key) {
    // The size is computed by the database, so the file contents are not fetched just to be
    // measured. Ordering by position fixes which file comes first, and with it the "evidence"
    // address below.
    QSqlQuery files = db_.prepare(
        QStringLiteral("SELECT e.logbook_id, e.id, e.name, m.mime_type, length(m.data)"
                       " FROM evidence_files e JOIN media m ON m.id = e.media_id"
                       " JOIN logbooks l ON l.id = e.logbook_id WHERE %1 ORDER BY e.logbook_id, e.position")
            .arg(where));
    Database::run(files, {key});
    QHash<qint64, Json> evidence;
    while (files.next()) {
        const QString mime = files.value(3).toString();
        Json file = Json::object();
        file["name"] = utf8(files.value(2).toString());
        file["url"] = utf8(evidenceUrl(files.value(1).toLongLong(), mime));
        file["mime_type"] = utf8(mime);
        file["file_size"] = files.value(4).toLongLong();
        // The first file of a logbook creates a null entry here, which is then made an array
        // before anything is appended.
        Json& list = evidence[files.value(0).toLongLong()];
        if (list.is_null())
            list = Json::array();
        list.push_back(std::move(file));
    }

    QSqlQuery query = db_.prepare(
        QStringLiteral(
            "SELECT l.id, l.participant_id, p.name, l.title, l.summary, l.date, l.review_status, l.grade,"
            " l.field_rating, l.note, l.participant_comment, l.participant_commented_at, l.reviewed_at"
            " FROM logbooks l JOIN participants p ON p.id = l.participant_id"
            " WHERE %1 ORDER BY l.date DESC, l.id DESC")
            .arg(where));
    Database::run(query, {key});
    Json list = Json::array();
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        // take moves the list out of the hash instead of copying it. A logbook without files gets
        // an empty array.
        Json files = evidence.contains(id) ? evidence.take(id) : Json::array();
        Json entry = Json::object();
        entry["id"] = id;
        entry["participant_id"] = query.value(1).toLongLong();
        entry["participant"] = utf8(query.value(2).toString());
        entry["title"] = utf8(query.value(3).toString());
        entry["summary"] = utf8(query.value(4).toString());
        entry["date"] = utf8(query.value(5).toString());
        entry["review_status"] = utf8(query.value(6).toString());
        entry["grade"] = textOrNull(query.value(7));
        entry["field_rating"] = query.value(8).isNull() ? Json() : Json(query.value(8).toLongLong());
        entry["note"] = textOrNull(query.value(9));
        entry["participant_comment"] = textOrNull(query.value(10));
        entry["participant_commented_at"] = textOrNull(query.value(11));
        entry["reviewed_at"] = textOrNull(query.value(12));
        // Must come before the next line, which moves the files away. Clients get the first file's
        // address here, or null when there is none.
        entry["evidence"] = files.empty() ? Json() : files.front()["url"];
        entry["evidence_files"] = std::move(files);
        list.push_back(std::move(entry));
    }
    return list;
}

Reply Api::assignedLogbooks(const Request& request) {
    const User user = authenticate(request, {"mentor"});
    Json data = Json::object();
    data["logbooks"] = logbooks(QStringLiteral("l.mentor_id = ?"), user.id);
    return Reply::success(data);
}

Reply Api::activeMentors(const Request& request) {
    authenticate(request, {"admin", "mentor", "guru_pendamping", "peserta", "verifikator"});
    // Uses the same role and active conditions as the mentor query below, so no list is gathered
    // for an account that will not be shown.
    QSqlQuery certifications = db_.prepare(QStringLiteral(
        "SELECT c.user_id, c.name, c.issuer FROM certifications c JOIN users u ON u.id = c.user_id"
        " WHERE u.role = 'mentor' AND u.active = 1 ORDER BY c.user_id, c.position"));
    Database::run(certifications);
    QHash<qint64, Json> byMentor;
    while (certifications.next()) {
        Json entry = Json::object();
        entry["name"] = utf8(certifications.value(1).toString());
        entry["issuer"] = textOrNull(certifications.value(2));
        Json& list = byMentor[certifications.value(0).toLongLong()];
        if (list.is_null())
            list = Json::array();
        list.push_back(std::move(entry));
    }

    QSqlQuery query = db_.prepare(
        QStringLiteral("SELECT id FROM users WHERE role = 'mentor' AND active = 1 ORDER BY name, id"));
    Database::run(query);
    Json mentors = Json::array();
    while (query.next()) {
        // Loads each mentor separately through findUser. An account it does not return is left
        // out, without failing the whole list.
        const std::optional<User> mentor = findUser(query.value(0).toLongLong());
        if (!mentor)
            continue;
        Json entry = Json::object();
        entry["id"] = mentor->id;
        entry["name"] = utf8(mentor->name);
        entry["email"] = utf8(mentor->email);
        entry["phone"] = mentor->phone ? Json(utf8(*mentor->phone)) : Json();
        entry["profile_photo"] = mentor->hasPhoto ? Json(utf8(userPhotoUrl(*mentor))) : Json();
        entry["nip"] = mentor->nip ? Json(utf8(*mentor->nip)) : Json();
        entry["bidang"] = mentor->bidang ? Json(utf8(*mentor->bidang)) : Json();
        entry["posisi_jabatan"] = mentor->posisiJabatan ? Json(utf8(*mentor->posisiJabatan)) : Json();
        entry["certifications"] = byMentor.contains(mentor->id) ? byMentor.take(mentor->id) : Json::array();
        mentors.push_back(std::move(entry));
    }
    Json data = Json::object();
    data["mentors"] = std::move(mentors);
    return Reply::success(data);
}

Reply Api::windowsVersion(const Request&) {
    // The ordering matches the version subquery in adminSummary, so both name the same release; on
    // equal publication times the higher id wins.
    QSqlQuery query = db_.prepare(QStringLiteral(
        "SELECT version, build, notes, published_at, download_name FROM releases"
        " WHERE platform = 'windows' AND published = 1 ORDER BY published_at DESC, id DESC LIMIT 1"));
    Database::run(query);
    Json data = Json::object();
    // With no published release the answer is still a success, but its data is an empty object, so
    // clients must expect the fields to be absent.
    if (query.next()) {
        data["platform"] = "windows";
        data["latest_version"] = utf8(query.value(0).toString());
        data["build_number"] = query.value(1).toLongLong();
        data["release_notes"] = utf8(query.value(2).toString());
        data["published_at"] = utf8(query.value(3).toString());
        // setOrigin has to run before this, otherwise the address lacks its scheme and host.
        data["download_url"] = utf8(origin_ + QStringLiteral("/downloads/") + query.value(4).toString());
    }
    return Reply::success(data);
}

} // namespace lumora::devserver
