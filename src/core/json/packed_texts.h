#pragma once

#include "json/ondemand_reading.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>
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

// Builds a PackedTexts, of one record or of a whole list. Tell it the size ahead (`expectUnits`) so
// that the buffer grows seldom; slots stay valid as it grows.
class TextPacker {
public:
    void expectUnits(qsizetype bytes) { expected_ += bytes; }

    // `utf8` as it is.
    TextSlot add(std::string_view utf8);
    TextSlot add(QStringView text);
    // The text form of the value, or `fallback` (UTF-8) when it is missing.
    TextSlot addText(const JsonScalar& value, std::string_view fallback);
    // As addText, trimmed.
    TextSlot addTrimmed(const JsonScalar& value, std::string_view fallback);
    // The nullableText rule: absent for a missing or null value or a blank text form.
    TextSlot addNullable(const JsonScalar& value);
    // readableStatus of the text form, "-" when missing.
    TextSlot addReadableStatus(const JsonScalar& value);
    // Takes back the last slot added, or everything since a mark (an entry found unusable after all).
    void drop(TextSlot slot);
    // Where the next text goes.
    TextSlot mark() const { return {static_cast<qint32>(size_), 0}; }

    PackedTexts finish();

private:
    TextSlot addTextForm(const JsonScalar& value);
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

// Appends readableStatus(text) to `out`.
void appendReadableStatus(QStringView text, QString& out);

} // namespace lumora
