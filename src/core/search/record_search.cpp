#include "search/record_search.h"

#include <QChar>
#include <QTime>

namespace lumora::search {

namespace {

bool isAscii(QStringView text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Joins the folded fields with a line break, which no query word contains.
QString joined(std::initializer_list<QString> fields) {
    QString out;
    for (const QString& field : fields) {
        // An empty field at the start adds no break, a later one does: "Budi", "", "TI" gives
        // "budi\n\nti".
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += fold(field);
    }
    return out;
}

} // namespace

QString fold(QStringView text) {
    if (isAscii(text))
        return text.toString().toLower();
    // Decomposing comes first because a precomposed "É" is a letter, not a mark; split into "E"
    // and its accent, it loses the accent below and ends as "e".
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        out += c;
    }
    return out.toCaseFolded();
}

QStringList queryWords(QStringView query) {
    QStringList words;
    for (QStringView word : query.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Tabs and other spaces split too; a word that folds to nothing (a lone mark) is dropped.
        for (QStringView part : word.toString().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // simplified() has turned line breaks into spaces too, so no word can contain the
            // break that joined() puts between fields.
            QString folded = fold(part);
            if (!folded.isEmpty())
                words.append(std::move(folded));
        }
    }
    return words;
}

// Words may occur in any order and inside longer ones: "eli" finds "elisa". An empty list gives
// true.
bool matchesAll(QStringView folded, const QStringList& words) {
    for (const QString& word : words) {
        if (!folded.contains(word))
            return false;
    }
    return true;
}

QString haystack(const WindowsParticipant& participant) {
    return joined({participant.name(), participant.school(), participant.major()});
}

QString haystack(const WindowsLogbook& logbook) {
    return joined({logbook.title(), logbook.participant(), logbook.date()});
}

QString haystack(const InternshipMentor& mentor) {
    return joined({mentor.name(), mentor.division(), mentor.position()});
}

Presence presenceOf(const WindowsParticipant& participant) {
    const auto present = [](const std::optional<QString>& time) {
        // A view: counting the chips asks this of every record several times over.
        return time && !QStringView(*time).trimmed().isEmpty();
    };
    if (present(participant.checkOutTime()))
        return Presence::Left;
    return present(participant.checkInTime()) ? Presence::NotLeft : Presence::NotArrived;
}

std::optional<int> clockSeconds(QStringView text) {
    text = text.trimmed();
    // The time of a date-time ("2026-12-15T07:05:00" or with a space).
    if (const qsizetype split = text.indexOf(QLatin1Char('T')); split >= 0)
        text = text.mid(split + 1);
    else if (const qsizetype space = text.indexOf(QLatin1Char(' ')); space >= 0)
        text = text.mid(space + 1);
    // The clock itself: what follows it (fractions of a second, a zone) does not change the order.
    qsizetype end = 0;
    while (end < text.size() &&
           (text[end].isDigit() || text[end] == QLatin1Char(':') || text[end] == QLatin1Char('.')))
        ++end;
    QString clock = text.left(end).toString();
    // With two colons a dot starts the fraction: "07:05:00.250" becomes "07:05:00", or 25500
    // seconds. Otherwise the dot stays, because in "7.05" it separates hours from minutes.
    if (clock.count(QLatin1Char(':')) == 2)
        clock = clock.section(QLatin1Char('.'), 0, 0);
    // A format must fit the whole clock, so "07:05" fails the first and passes the second; an
    // empty clock fails all three.
    for (const char* format : {"H:mm:ss", "H:mm", "H.mm"}) {
        const QTime time = QTime::fromString(clock, QLatin1String(format));
        if (time.isValid())
            return time.msecsSinceStartOfDay() / 1000;
    }
    return std::nullopt;
}

bool earlierCheckIn(const std::optional<int>& left, const std::optional<int>& right) {
    // Two missing times give false both ways and so rank as equal, which a strict weak order
    // requires.
    if (!left || !right)
        return left.has_value() && !right.has_value();
    return *left < *right;
}

} // namespace lumora::search
