#pragma once

#include <QByteArray>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>

namespace lumora {

// A CSV document for spreadsheet programs: UTF-8 with a byte-order mark (without it Excel reads the
// bytes in the system's code page and breaks every accented name), CRLF line ends and RFC 4180 quoting.
//
// Cells are texts the service sent, so a cell must never run as a formula when the file is opened: one
// that starts with =, +, - or @ (or a tab or carriage return, which some programs skip before looking
// for those) is written with a leading apostrophe. A negative number such as "-5" is guarded too: the
// rule looks at the first character only, and a number that opens as the text '-5 is a smaller harm than
// a cell like "-2+3" (or worse) that runs.
class CsvDocument {
public:
    // `expectedRows` reserves room ahead so that a long export appends without regrowing every row.
    explicit CsvDocument(const QStringList& header, qsizetype expectedRows = 0);

    void appendRow(const QStringList& cells);
    const QByteArray& bytes() const { return bytes_; }

private:
    void appendCell(QStringView cell);
    void appendUtf8(QStringView text);

    QByteArray bytes_;
    QStringEncoder encoder_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

} // namespace lumora
