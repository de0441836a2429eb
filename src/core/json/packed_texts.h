#pragma once

#include "json/json_value.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace lumora {

// Where one text of a record lies in its PackedTexts; an absent text has no start.
struct TextSlot {
    qint32 start = -1;
    qint32 length = 0;
    bool present() const { return start >= 0; }
};

// Texts in one buffer, kept as the UTF-8 the answer carried: those of one record, or those of every
// record of a list answer, which then costs one allocation rather than one per record or per field.
// A text is widened to UTF-16 only when it is asked for (most never are). Copies share the buffer.
class PackedTexts {
public:
    QUtf8StringView view(TextSlot slot) const {
        return slot.present() ? QUtf8StringView(buffer_.constData() + slot.start, slot.length)
                              : QUtf8StringView();
    }
    QString text(TextSlot slot) const {
        return slot.present() ? QString::fromUtf8(buffer_.constData() + slot.start, slot.length) : QString();
    }
    std::optional<QString> optionalText(TextSlot slot) const {
        if (!slot.present())
            return std::nullopt;
        return text(slot);
    }

private:
    friend class TextPacker;
    QByteArray buffer_;
};

// Builds a PackedTexts, of one record or of a whole list. Tell it the values ahead (`expect`) so that
// the buffer grows seldom; slots stay valid as it grows.
class TextPacker {
public:
    void expect(JsonValue value);
    void expectUnits(qsizetype bytes) { expected_ += bytes; }
    void expect(std::initializer_list<JsonValue> values) {
        for (const JsonValue& value : values)
            expect(value);
    }

    // `utf8` as it is.
    TextSlot add(std::string_view utf8);
    TextSlot add(QStringView text);
    // The text form of the value, or `fallback` (UTF-8) when it is missing.
    TextSlot addText(JsonValue value, std::string_view fallback);
    // As addText, trimmed.
    TextSlot addTrimmed(JsonValue value, std::string_view fallback);
    // The nullableText rule: absent for a missing or null value or a blank text form.
    TextSlot addNullable(JsonValue value);
    // readableStatus of the text form, "-" when missing.
    TextSlot addReadableStatus(JsonValue value);
    // Takes back the last slot added (an entry found unusable after all).
    void drop(TextSlot slot);

    PackedTexts finish();

private:
    TextSlot addTextForm(simdjson::dom::element value);
    TextSlot trim(TextSlot slot);
    // Room for `bytes` more at the end; where they go.
    char* room(qsizetype bytes);

    qsizetype expected_ = 0;
    // The buffer is sized ahead and written through `data_`: QByteArray's own appends cost more than
    // the copies they make.
    qsizetype size_ = 0;
    char* data_ = nullptr;
    PackedTexts texts_;
};

// Builds records whose texts live in a PackedTexts. A record type befriends it and has
// `static Record read(simdjson::dom::object, TextPacker&)`, which fills in slots only, and
// `void shareTexts(const PackedTexts&)`, which hands the finished texts to the record and its parts.
class RecordReader {
public:
    // One record with a buffer of its own.
    template <typename Record> static Record readOne(simdjson::dom::object object) {
        TextPacker packer;
        Record record = Record::read(object, packer);
        record.shareTexts(packer.finish());
        return record;
    }

    // Appends a record for each object `forEach(visit)` visits. All their texts go into one buffer
    // shared once it is complete: ten thousand records then cost one growing allocation, not one each.
    template <typename Record, typename ForEach>
    static void readEach(QList<Record>& records, ForEach forEach) {
        TextPacker packer;
        const qsizetype first = records.size();
        forEach([&](simdjson::dom::object object) { records.append(Record::read(object, packer)); });
        const PackedTexts texts = packer.finish();
        shareTexts(records, texts, first);
    }

    // Hands `texts` to the records from `first` on.
    template <typename Record>
    static void shareTexts(QList<Record>& records, const PackedTexts& texts, qsizetype first = 0) {
        for (qsizetype i = first; i < records.size(); ++i)
            records[i].shareTexts(texts);
    }
};

// Appends readableStatus(text) to `out`.
void appendReadableStatus(QStringView text, QString& out);

} // namespace lumora
