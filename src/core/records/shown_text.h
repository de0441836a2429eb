#pragma once

#include <QString>

namespace lumora {

// How much of a text from the service a screen lays out. The records keep what was sent (an export
// writes it whole); a card, a row, a dialog or a message shows at most this much, so that a name or
// message of megabytes costs what a long one does instead of freezing the window while it is laid
// out. A field of one line: a name, a school, a title, a status.
inline constexpr qsizetype shownLineLimit = 300;
// The start of a field of paragraphs that a list's card shows in a few lines.
inline constexpr qsizetype shownPreviewLimit = 600;
// A field of paragraphs: a logbook's summary, a note, a comment.
inline constexpr qsizetype shownParagraphsLimit = 20000;

// At most `limit` UTF-16 units of `text`, never half a character; "…" marks a cut.
inline QString shownText(const QString& text, qsizetype limit = shownLineLimit) {
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit - 1;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace lumora
