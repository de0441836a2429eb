#include "json/packed_texts.h"

#include "json/format_exception.h"
#include "json/json_value.h"
#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

namespace lumora {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

template <typename Unit> Unit asciiLower(Unit c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Unit>(c + ('a' - 'A')) : c;
}
template <typename Unit> Unit asciiUpper(Unit c) {
    return c >= 'a' && c <= 'z' ? static_cast<Unit>(c - ('a' - 'A')) : c;
}

// readableStatus of ASCII text: pieces split at underscores and blanks, each capitalised, joined by
// one blank. Works on UTF-16 and UTF-8 code units alike. Appends nothing when there is no piece.
template <typename Text, typename Out> void appendAsciiStatus(const Text& text, Out& out) {
    bool pieceStart = true;
    bool first = true;
    for (const auto unit : text) {
        const auto c = static_cast<char>(QChar(unit).unicode());
        if (c == '_' || c == ' ') {
            pieceStart = true;
            continue;
        }
        using OutUnit = typename Out::value_type;
        if (pieceStart && !first)
            out += OutUnit(u' ');
        out += OutUnit(static_cast<char16_t>(pieceStart ? asciiUpper(asciiLower(c)) : asciiLower(c)));
        first = false;
        pieceStart = false;
    }
}

// Writes bytes into room made ahead.
struct Cursor {
    using value_type = char;
    char* at;
    Cursor& operator+=(char byte) {
        *at++ = byte;
        return *this;
    }
};

} // namespace

void appendReadableStatus(QStringView text, QString& out) {
    text = text.trimmed();
    const qsizetype start = out.size();
    if (isAscii(text)) {
        appendAsciiStatus(text, out);
    } else {
        // Beyond ASCII, Qt's full case mapping: lower-case all, then upper-case each piece's first
        // character (a surrogate pair whole).
        const QString lowered = text.toString().toLower();
        bool pieceStart = true;
        bool first = true;
        for (qsizetype i = 0; i < lowered.size();) {
            const QChar c = lowered[i];
            if (c == u'_' || c == u' ') {
                pieceStart = true;
                ++i;
                continue;
            }
            if (!pieceStart) {
                out += c;
                ++i;
                continue;
            }
            if (!first)
                out += u' ';
            first = false;
            pieceStart = false;
            const qsizetype width =
                c.isHighSurrogate() && i + 1 < lowered.size() && lowered[i + 1].isLowSurrogate() ? 2 : 1;
            out += QStringView(lowered).sliced(i, width).toString().toUpper();
            i += width;
        }
    }
    // A blank text, or one made only of separators, has no piece to show.
    if (out.size() == start)
        out += u'-';
}

char* TextPacker::room(qsizetype bytes) {
    QByteArray& buffer = texts_.buffer_;
    if (size_ + bytes > buffer.size()) {
        buffer.resize(std::max({size_ + bytes, expected_, buffer.size() * 2}));
        data_ = buffer.data();
    }
    return data_ + size_;
}

TextSlot TextPacker::add(std::string_view utf8) {
    const auto length = static_cast<qsizetype>(utf8.size());
    // Slots hold 32-bit positions. Answers are capped far below this, but a position that wrapped
    // would read outside the buffer: refuse the list rather than trust the cap alone.
    if (length > std::numeric_limits<qint32>::max() - size_)
        throw FormatException(QStringLiteral("Teks dalam jawaban server terlalu panjang untuk dibaca."));
    // An empty text may come with a null pointer, and the buffer may not exist yet: nothing to copy.
    if (length > 0)
        std::memcpy(room(length), utf8.data(), utf8.size());
    const TextSlot slot{static_cast<qint32>(size_), static_cast<qint32>(length)};
    size_ += length;
    return slot;
}

TextSlot TextPacker::add(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    return add(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

TextSlot TextPacker::addTextForm(const JsonScalar& value) {
    if (value.kind == JsonScalar::Kind::string || value.kind == JsonScalar::Kind::wide)
        return add(value.text);
    // Integers are common (grades, counts): written in place rather than through a QString.
    if (value.kind == JsonScalar::Kind::integer) {
        char digits[24];
        const char* end = std::to_chars(std::begin(digits), std::end(digits), value.integer).ptr;
        return add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    return add(textForm(value));
}

TextSlot TextPacker::addText(const JsonScalar& value, std::string_view fallback) {
    return value ? addTextForm(value) : add(fallback);
}

TextSlot TextPacker::trim(TextSlot slot) {
    // The slot is the last one added: cut its trailing white space off the buffer, skip the leading.
    const std::string_view text(data_ + slot.start, static_cast<std::size_t>(slot.length));
    const std::string_view trimmed = trimmedUtf8(text);
    const auto lead = static_cast<qint32>(trimmed.data() - text.data());
    const auto length = static_cast<qint32>(trimmed.size());
    size_ = slot.start + lead + length;
    return {slot.start + lead, length};
}

TextSlot TextPacker::addTrimmed(const JsonScalar& value, std::string_view fallback) {
    return trim(addText(value, fallback));
}

TextSlot TextPacker::addNullable(const JsonScalar& value) {
    if (!value)
        return {};
    const TextSlot added = addTextForm(value);
    const TextSlot slot = trim(added);
    if (slot.length == 0) {
        drop(added);
        return {};
    }
    return slot;
}

TextSlot TextPacker::addReadableStatus(const JsonScalar& value) {
    std::string_view utf8;
    std::string other;
    if (!value) {
        utf8 = "-";
    } else if (value.kind == JsonScalar::Kind::string) {
        utf8 = value.text;
    } else {
        other = textForm(value).toStdString();
        utf8 = other;
    }
    utf8 = trimmedUtf8(utf8);
    if (!isAscii(utf8)) {
        QString status;
        appendReadableStatus(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), status);
        return add(QStringView(status));
    }
    // An ASCII status is never longer than its code, and "-" fits in the room of one byte.
    Cursor cursor{room(static_cast<qsizetype>(utf8.size()) + 1)};
    const char* const start = cursor.at;
    appendAsciiStatus(utf8, cursor);
    if (cursor.at == start)
        cursor += '-';
    const TextSlot slot{static_cast<qint32>(size_), static_cast<qint32>(cursor.at - start)};
    size_ += slot.length;
    return slot;
}

void TextPacker::drop(TextSlot slot) {
    if (slot.present())
        size_ = slot.start;
}

PackedTexts TextPacker::finish() {
    texts_.buffer_.truncate(size_);
    data_ = nullptr;
    size_ = 0;
    return std::move(texts_);
}

} // namespace lumora
