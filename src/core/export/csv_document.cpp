/*
 * Builds the whole document in one byte buffer. The constructor writes the mark and then the
 * header through appendRow, so the header is an ordinary row and comes first. Each row passes its
 * cells to appendCell, which adds quotes and the guard and leaves the encoding to appendUtf8.
 */
#include "export/csv_document.h"

namespace lumora {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
// A guess at a row's length in bytes, for the reserve only.
constexpr qsizetype bytesPerCell = 16;

bool startsFormula(QStringView cell) {
    if (cell.isEmpty())
        return false;
    switch (cell.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

bool needsQuotes(QStringView cell) {
    for (const QChar c : cell) {
        switch (c.unicode()) {
        case u',':
        case u'"':
        case u'\r':
        case u'\n':
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

CsvDocument::CsvDocument(const QStringList& header, qsizetype expectedRows) {
    // The extra row is the header: 10 rows of 9 columns reserve 4 + 11 * 9 * 16 = 1588 bytes.
    bytes_.reserve(qsizetype(sizeof byteOrderMark) + (expectedRows + 1) * header.size() * bytesPerCell);
    // sizeof counts the literal's terminating zero, which must stay out of the document.
    bytes_.append(byteOrderMark, qsizetype(sizeof byteOrderMark) - 1);
    appendRow(header);
}

void CsvDocument::appendRow(const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            bytes_.append(',');
        appendCell(cells[i]);
    }
    bytes_.append("\r\n", 2);
}

void CsvDocument::appendCell(QStringView cell) {
    const bool quoted = needsQuotes(cell);
    if (quoted)
        bytes_.append('"');
    // The apostrophe goes inside the quotes to be part of the cell's text: =A,1 becomes "'=A,1".
    if (startsFormula(cell))
        bytes_.append('\'');
    // Inner quotes doubled: the text between two quotes, then the quote twice.
    for (qsizetype from = 0;;) {
        const qsizetype quote = cell.indexOf(u'"', from);
        appendUtf8(cell.mid(from, quote < 0 ? -1 : quote - from));
        if (quote < 0)
            break;
        bytes_.append("\"\"", 2);
        from = quote + 1;
    }
    if (quoted)
        bytes_.append('"');
}

void CsvDocument::appendUtf8(QStringView text) {
    if (text.isEmpty())
        return;
    // Encoded straight into the document's buffer: no temporary per cell.
    const qsizetype used = bytes_.size();
    // requiredSpace is an upper bound, so the truncate below cuts the unused rest.
    bytes_.resize(used + encoder_.requiredSpace(text.size()));
    char* end = encoder_.appendToBuffer(bytes_.data() + used, text);
    bytes_.truncate(end - bytes_.constData());
}

} // namespace lumora
