#include "json/packed_texts.h"

#include <QStringDecoder>

namespace lumora {

namespace {

bool isAscii(QStringView text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Appends validated UTF-8 (simdjson checked it) to `out`, ASCII without the decoder.
void appendUtf8(QString& out, std::string_view utf8) {
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(utf8.size()));
    QChar* cursor = out.data() + start;
    bool ascii = true;
    for (char byte : utf8) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        for (char byte : utf8)
            *cursor++ = QChar(static_cast<char16_t>(byte));
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8);
        cursor =
            decoder.appendToBuffer(cursor, QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    out.resize(cursor - out.constData());
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}
char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c;
}

} // namespace

void appendReadableStatus(QStringView text, QString& out) {
    text = text.trimmed();
    if (text.isEmpty()) {
        out += u'-';
        return;
    }
    // Lower-case first; only text beyond ASCII needs Qt's full case mapping (and an allocation).
    QString lowered;
    const bool ascii = isAscii(text);
    if (!ascii) {
        lowered = text.toString().toLower();
        text = lowered;
    }
    bool pieceStart = true;
    bool first = true;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (c == u'_' || c == u' ') {
            pieceStart = true;
            ++i;
            continue;
        }
        if (!pieceStart) {
            out += QChar(ascii ? asciiLower(c) : c);
            ++i;
            continue;
        }
        if (!first)
            out += u' ';
        first = false;
        pieceStart = false;
        if (ascii) {
            out += QChar(asciiUpper(asciiLower(c)));
            ++i;
        } else {
            // A character outside the basic plane is a surrogate pair: upper-case it whole.
            const qsizetype width =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
            out += text.sliced(i, width).toString().toUpper();
            i += width;
        }
    }
}

void TextPacker::expect(JsonValue value) {
    if (!value)
        return;
    std::string_view text;
    // UTF-8 never takes fewer bytes than UTF-16 takes code units; other values are short.
    expected_ +=
        value->get_string().get(text) == simdjson::SUCCESS ? static_cast<qsizetype>(text.size()) : 24;
}

QString& TextPacker::reservedBuffer() {
    QString& buffer = texts_.buffer_;
    if (buffer.capacity() == 0 && expected_ > 0)
        buffer.reserve(expected_);
    return buffer;
}

TextSlot TextPacker::add(QStringView text) {
    QString& buffer = reservedBuffer();
    const auto start = static_cast<qint32>(buffer.size());
    buffer.append(text);
    return {start, static_cast<qint32>(text.size())};
}

TextSlot TextPacker::addTextForm(simdjson::dom::element value) {
    std::string_view utf8;
    if (value.get_string().get(utf8) != simdjson::SUCCESS)
        return add(textForm(value));

    QString& buffer = reservedBuffer();
    const qsizetype start = buffer.size();
    appendUtf8(buffer, utf8);
    return {static_cast<qint32>(start), static_cast<qint32>(buffer.size() - start)};
}

TextSlot TextPacker::addText(JsonValue value, QStringView fallback) {
    return value ? addTextForm(*value) : add(fallback);
}

TextSlot TextPacker::trim(TextSlot slot) {
    // The slot is the last one added: cut its trailing white space off the buffer, skip the leading.
    QString& buffer = texts_.buffer_;
    const QStringView text = QStringView(buffer).sliced(slot.start, slot.length);
    const QStringView trimmed = text.trimmed();
    const auto lead = static_cast<qint32>(trimmed.isEmpty() ? 0 : trimmed.data() - text.data());
    buffer.truncate(slot.start + lead + trimmed.size());
    return {slot.start + lead, static_cast<qint32>(trimmed.size())};
}

TextSlot TextPacker::addTrimmed(JsonValue value, QStringView fallback) {
    return trim(addText(value, fallback));
}

TextSlot TextPacker::addNullable(JsonValue value) {
    if (!value || value->is_null())
        return {};
    const TextSlot added = addTextForm(*value);
    const TextSlot slot = trim(added);
    if (slot.length == 0) {
        drop(added);
        return {};
    }
    return slot;
}

TextSlot TextPacker::addReadableStatus(JsonValue value) {
    // Decoded into a scratch text first: the status is built from it into the buffer.
    thread_local QString raw;
    raw.resize(0);
    if (value) {
        std::string_view utf8;
        if (value->get_string().get(utf8) == simdjson::SUCCESS)
            appendUtf8(raw, utf8);
        else
            raw.append(textForm(*value));
    } else {
        raw.append(u'-');
    }
    QString& buffer = reservedBuffer();
    const auto start = static_cast<qint32>(buffer.size());
    appendReadableStatus(raw, buffer);
    return {start, static_cast<qint32>(buffer.size() - start)};
}

void TextPacker::drop(TextSlot slot) {
    if (slot.present())
        texts_.buffer_.truncate(slot.start);
}

PackedTexts TextPacker::finish() {
    return std::move(texts_);
}

} // namespace lumora
