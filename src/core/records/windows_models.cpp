/*
 * Builds the records from parsed bodies and holds the small text rules they share. The list
 * readers name a key and a filter and leave the pass to readRecordList, while fromJson writes a
 * tree object out as text and sends it through the same FieldReader. A logbook's files take two
 * steps: readOwn collects list entries during the pass, and finishOwn may add the legacy address
 * once the object has ended.
 */
#include "records/windows_models.h"

#include <QAnyStringView>
#include <string>

namespace lumora {

namespace dom = simdjson::dom;
namespace ondemand = simdjson::ondemand;

namespace {

constexpr std::string_view evidenceFallbackName = "Bukti pekerjaan";

// The first character of a text, a surrogate pair kept whole.
QStringView firstCharacter(QStringView text) {
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return text.first(2);
    // The text must not be empty; half a surrogate pair on its own comes back as one unit.
    return text.first(1);
}

// The record of one object of a tree, read as its list reads it: through the object's compact text.
template <typename Record> Record readObject(dom::object object) {
    return readRecord<Record>(JsonDocument::parse(simdjson::minify(object)));
}

constexpr auto everyRecord = [](const auto&) { return true; };

} // namespace

WindowsParticipant WindowsParticipant::fromJson(dom::object object) {
    return readObject<WindowsParticipant>(object);
}

WindowsLogbook WindowsLogbook::fromJson(dom::object object) {
    return readObject<WindowsLogbook>(object);
}

void WindowsLogbook::readOwn(ReadContext& context, ondemand::value& files) {
    context.pass.forEachObject(files, [&](ondemand::object entry) {
        // Marked before the entry is read, so that the drop below covers every text the entry
        // packed.
        const TextSlot start = context.packer.mark();
        WindowsEvidenceFile file;
        FieldReader<WindowsEvidenceFile>::read(context, entry, file);
        // An entry without an address is no file: its texts are taken back.
        if (file.url_.length == 0) {
            context.packer.drop(start);
            return;
        }
        // The name is read trimmed, so a length of 0 covers missing, null and blank alike.
        if (file.name_.length == 0)
            file.name_ = context.packer.add(evidenceFallbackName);
        evidenceFiles_.append(file);
    });
}

// Runs after the whole object, so it does not matter whether "evidence" stands before or after
// "evidence_files".
void WindowsLogbook::finishOwn(ReadContext& context, const JsonScalar& legacy) {
    // The single legacy address counts only when no entry of the list was usable.
    if (!evidenceFiles_.empty() || !legacy)
        return;
    // Declared outside the branch because `address` may point into it until the address is packed.
    std::string other;
    std::string_view address = legacy.text;
    if (legacy.kind != JsonScalar::Kind::string) {
        other = textForm(legacy).toStdString();
        address = other;
    }
    // Trimmed before the test, so " - " counts as "-" and adds no file.
    address = trimmedUtf8(address);
    if (address.empty() || address == "-")
        return;
    WindowsEvidenceFile file;
    file.name_ = context.packer.add(evidenceFallbackName);
    file.url_ = context.packer.add(address);
    evidenceFiles_.append(file);
}

bool WindowsLogbook::isGraded() const {
    // The slot was filled by the status rule and already holds the readable form.
    return isGradedStatus(texts_.view(status_));
}

dom::object dataMap(const JsonBody& body) {
    dom::object data;
    if (body && body->object() && body->object()->at_key("data").get_object().get(data) == simdjson::SUCCESS)
        return data;
    // Static, because the returned object refers to its document and must outlive this call.
    static const JsonDocument empty = JsonDocument::parse("{}");
    return *empty.object();
}

QList<WindowsParticipant> readWindowsParticipants(const JsonBody& body) {
    return readRecordList<WindowsParticipant>(body, "participants", everyRecord);
}

QList<WindowsLogbook> readWindowsLogbooks(const JsonBody& body) {
    return readRecordList<WindowsLogbook>(body, "logbooks", everyRecord);
}

QList<WindowsAttendanceTrend> readWindowsAttendanceTrend(const JsonBody& body) {
    return readRecordList<WindowsAttendanceTrend>(body, "attendance_trend", [](const auto& day) {
        // Tests presence, not value: an average at midnight is 0 minutes and still keeps the day.
        return !day.date().isEmpty() && (day.averageCheckInMinutes() || day.averageCheckOutMinutes());
    });
}

QList<InternshipMentor> readWindowsMentors(const JsonBody& body) {
    return readRecordList<InternshipMentor>(body, "mentors", everyRecord);
}

QString readableStatus(QStringView text) {
    QString result;
    result.reserve(text.size());
    appendReadableStatus(text, result);
    return result;
}

bool isGradedStatus(QAnyStringView readable) {
    return QAnyStringView::compare(readable, u"dinilai", Qt::CaseInsensitive) == 0;
}

std::optional<int> minutesFromClock(JsonValue value) {
    return minutesFromClockText(value && !value->is_null() ? textForm(*value) : QString());
}

QString initialsFor(QStringView name) {
    name = name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    // The first piece starts the name; the last piece starts after the last run of white space.
    qsizetype lastStart = name.size() - 1;
    // For "Budi Santoso" this walks from 11 down to 5, just after the space, giving "BS"; a single
    // word reaches 0 and gives one initial.
    while (lastStart > 0 && !name[lastStart - 1].isSpace())
        --lastStart;
    QString initials = firstCharacter(name).toString();
    if (lastStart > 0)
        initials += firstCharacter(name.sliced(lastStart));
    return initials.toUpper();
}

} // namespace lumora
