#pragma once

#include "json/json_value.h"
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>

namespace lumora {

// Where one text of a record lies in its PackedTexts; an absent text has no start.
struct TextSlot {
    qint32 start = -1;
    qint32 length = 0;
    bool present() const { return start >= 0; }
};

// All texts of one record in one buffer. A list of ten thousand records then costs ten thousand
// allocations rather than one per field, which is most of the time a reader takes. Copies share
// the buffer.
class PackedTexts {
public:
    QStringView view(TextSlot slot) const {
        return slot.present() ? QStringView(buffer_).sliced(slot.start, slot.length) : QStringView();
    }
    QString text(TextSlot slot) const { return view(slot).toString(); }
    std::optional<QString> optionalText(TextSlot slot) const {
        if (!slot.present())
            return std::nullopt;
        return text(slot);
    }

private:
    friend class TextPacker;
    QString buffer_;
};

// Builds the PackedTexts of one record. Tell it every value first (`expect`) so that the buffer is
// allocated once.
class TextPacker {
public:
    void expect(JsonValue value);
    void expectUnits(qsizetype units) { expected_ += units; }
    void expect(std::initializer_list<JsonValue> values) {
        for (const JsonValue& value : values)
            expect(value);
    }

    TextSlot add(QStringView text);
    // The text form of the value, or `fallback` when it is missing.
    TextSlot addText(JsonValue value, QStringView fallback);
    // As addText, trimmed.
    TextSlot addTrimmed(JsonValue value, QStringView fallback);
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
    QString& reservedBuffer();

    qsizetype expected_ = 0;
    PackedTexts texts_;
};

// Appends readableStatus(text) to `out`.
void appendReadableStatus(QStringView text, QString& out);

} // namespace lumora
