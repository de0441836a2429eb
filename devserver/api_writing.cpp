/*
 * Carries out two changes: a mentor grading a logbook and an account editing its own profile. Both
 * handlers authenticate, check the form of the whole input, and only then open a transaction for
 * the checks that depend on stored rows and for the updates. After the commit they read the result
 * back through the functions used for reading, so the client receives what is stored and not an
 * echo of its request.
 */
#include "api.h"
#include "multipart_form.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace lumora::devserver {

namespace {

// Compared with QString::size, which counts UTF-16 units: a character outside the basic plane,
// such as most emoji, counts as two.
constexpr qsizetype maxNoteLength = 2000;

// Ties a form field to its column. formName is matched against the request, column goes into the
// SQL text, and label appears only in the message about length.
struct ProfileField {
    const char* formName;
    const char* column;
    const char* label;
    qsizetype maxLength;
    bool mentorOnly;
};

// An entry here is enough to make a column writable by its owner. Checks on format or emptiness
// are not part of the table; updateProfile picks them by formName.
constexpr ProfileField profileFields[] = {
    {"name", "name", "Nama", 100, false},      {"email", "email", "Email", 254, false},
    {"phone", "phone", "Nomor HP", 20, false}, {"nip", "nip", "NIP", 30, true},
    {"bidang", "bidang", "Bidang", 100, true}, {"posisi_jabatan", "posisi_jabatan", "Jabatan", 100, true},
};

// The match is exact, including case. The pointer leads into the constant table, so updateProfile
// can keep it in its list of changes.
const ProfileField* profileField(const QString& name) {
    for (const ProfileField& field : profileFields) {
        if (name == QLatin1String(field.formName))
            return &field;
    }
    return nullptr;
}

} // namespace

Reply Api::gradeLogbook(const Request& request) {
    const User mentor = authenticate(request, {"mentor"});
    const Json body = jsonBody(request);
    // Everything is checked before anything is read or written.
    const qint64 logbookId = requireInteger(body, "logbook_id", QStringLiteral("logbook_id wajib diisi."));
    const QString grade = requireString(body, "nilai", QStringLiteral("Nilai wajib diisi."));
    // The size test comes first so that grade[0] is never read from an empty string. Lower-case
    // letters are refused, not converted.
    if (grade.size() != 1 || grade[0] < QLatin1Char('A') || grade[0] > QLatin1Char('E'))
        throw HttpError{422, QStringLiteral("Nilai harus salah satu dari A, B, C, D, atau E.")};
    const qint64 rating =
        requireInteger(body, "rating_lapangan", QStringLiteral("Rating lapangan wajib diisi."));
    if (rating < 1 || rating > 5)
        throw HttpError{422, QStringLiteral("Rating lapangan harus antara 1 dan 5.")};
    const QString note = requireString(body, "catatan", QStringLiteral("Catatan wajib diisi.")).trimmed();
    if (note.size() > maxNoteLength)
        throw HttpError{422,
                        QStringLiteral("Catatan terlalu panjang (maksimal %1 karakter).").arg(maxNoteLength)};

    Database::Transaction transaction(db_);
    QSqlQuery owner = db_.prepare(QStringLiteral("SELECT mentor_id FROM logbooks WHERE id = ?"));
    Database::run(owner, {logbookId});
    // A logbook that does not exist gives 404, and one assigned to another mentor gives 403.
    if (!owner.next())
        throw HttpError{404, QStringLiteral("Logbook tidak ditemukan.")};
    if (owner.value(0).toLongLong() != mentor.id)
        throw HttpError{403, QStringLiteral("Logbook ini bukan bimbingan Anda.")};
    // The current status is not a condition, so grading again replaces the earlier grade, rating,
    // note and review time.
    QSqlQuery update = db_.prepare(
        QStringLiteral("UPDATE logbooks SET review_status = 'dinilai', grade = ?, field_rating = ?, note = ?,"
                       " reviewed_at = ? WHERE id = ?"));
    Database::run(update,
                  {grade, rating, note,
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), logbookId});
    transaction.commit();

    // Selecting by id yields at most one entry, in the same shape as in the mentor's logbook list.
    const Json list = logbooks(QStringLiteral("l.id = ?"), logbookId);
    return Reply::success(list.empty() ? Json::object() : list.front(),
                          QStringLiteral("Logbook berhasil dinilai."));
}

Reply Api::updateProfile(const Request& request) {
    const User user = authenticate(request, {"admin", "mentor", "guru_pendamping", "peserta", "verifikator"});
    const QList<FormPart> parts = parseMultipartForm(request.header("content-type"), request.body);

    // Collects the accepted fields, so a fault in a later part is found before any column is
    // written.
    QList<QPair<const ProfileField*, QString>> changes;
    QSet<QString> seen;
    for (const FormPart& part : parts) {
        const ProfileField* field = profileField(part.name);
        if (!field)
            throw HttpError{422, QStringLiteral("Field %1 tidak dikenal.").arg(part.name)};
        // A repeated field is refused, which avoids having to choose between two values.
        if (seen.contains(part.name))
            throw HttpError{422, QStringLiteral("Field %1 dikirim lebih dari sekali.").arg(part.name)};
        seen.insert(part.name);
        if (field->mentorOnly && user.role != QLatin1String("mentor"))
            throw HttpError{422, QStringLiteral("Field %1 hanya untuk akun mentor.").arg(part.name)};
        // Trimmed before measuring, so surrounding spaces neither count towards the limit nor get
        // stored.
        const QString value = formText(part).trimmed();
        if (value.size() > field->maxLength)
            throw HttpError{422, QStringLiteral("%1 terlalu panjang (maksimal %2 karakter).")
                                     .arg(QLatin1String(field->label))
                                     .arg(field->maxLength)};
        changes.append({field, value});
    }
    if (changes.isEmpty())
        throw HttpError{422, QStringLiteral("Tidak ada data profil yang dikirim.")};

    static const QRegularExpression emailPattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    // The star lets an empty value through, so a phone number can be cleared; name and email
    // cannot.
    static const QRegularExpression phonePattern(QStringLiteral("^[0-9+()\\- ]*$"));
    for (const auto& [field, value] : changes) {
        const QLatin1String name(field->formName);
        if ((name == QLatin1String("name") || name == QLatin1String("email")) && value.isEmpty())
            throw HttpError{422, QStringLiteral("Nama dan email wajib diisi.")};
        if (name == QLatin1String("email") && !emailPattern.match(value).hasMatch())
            throw HttpError{422, QStringLiteral("Format email tidak valid.")};
        if (name == QLatin1String("phone") && !phonePattern.match(value).hasMatch())
            throw HttpError{
                422, QStringLiteral("Nomor HP hanya boleh berisi angka, spasi, +, -, dan tanda kurung.")};
    }

    Database::Transaction transaction(db_);
    for (const auto& [field, value] : changes) {
        if (QLatin1String(field->formName) == QLatin1String("email")) {
            // The account's own row is excluded, so sending an unchanged address is no conflict.
            QSqlQuery taken = db_.prepare(QStringLiteral("SELECT 1 FROM users WHERE email = ? AND id <> ?"));
            Database::run(taken, {value, user.id});
            if (taken.next())
                throw HttpError{422, QStringLiteral("Email sudah digunakan oleh akun lain.")};
        }
        // Column names come from the fixed table above, never from the request.
        QSqlQuery update = db_.prepare(
            QStringLiteral("UPDATE users SET %1 = ? WHERE id = ?").arg(QLatin1String(field->column)));
        // Each field has its own UPDATE; the shared transaction makes them and the time stamp
        // below take effect together.
        Database::run(update, {value, user.id});
    }
    QSqlQuery stamp = db_.prepare(QStringLiteral("UPDATE users SET updated_at = ? WHERE id = ?"));
    Database::run(stamp, {QDateTime::currentDateTime().toString(Qt::ISODate), user.id});
    transaction.commit();

    // user still holds the values from before the change, so the account is loaded again for the
    // answer.
    const std::optional<User> updated = findUser(user.id);
    if (!updated)
        throw HttpError{404, QStringLiteral("Akun tidak ditemukan.")};
    return Reply::success(userJson(*updated), QStringLiteral("Profil berhasil diperbarui."));
}

} // namespace lumora::devserver
