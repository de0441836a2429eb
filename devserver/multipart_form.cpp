/*
 * Splits a multipart/form-data body into its parts and reads single parts as text. The boundary
 * comes from the request's Content-Type; the parser then walks the body from delimiter to
 * delimiter, reading each part's headers before cutting out its content. One header value parser
 * serves both the Content-Type and each part's Content-Disposition. Input that breaks the format
 * raises HttpError 400, while a well-formed part that is unsuitable as a text field raises 422.
 */
#include "multipart_form.h"

#include "http_types.h"

#include <QHash>
#include <QStringDecoder>

namespace lumora::devserver {

namespace {

// Applies to the header block of one part, not to the body or its content.
constexpr qsizetype maxPartHeaderBytes = 8 * 1024;

// Being noreturn, it can end a check: code after the call may rely on the condition having held.
[[noreturn]] void malformed(const QString& detail) {
    throw HttpError{400, QStringLiteral("Body multipart tidak valid: %1").arg(detail)};
}

// "type/subtype; a=1; b=\"x;y\"" → the first token and the parameters (names lower-cased). Quoted
// values may hold ';' and backslash escapes.
struct HeaderValue {
    QByteArray token;
    QHash<QByteArray, QByteArray> params;
};

// Scans once from left to right. For form-data; name="a;b" the token is form-data and name is a;b.
// A repeated parameter keeps its last value, one without '=' gets an empty value, and an unclosed
// quote raises 400.
HeaderValue parseHeaderValue(const QByteArray& value) {
    HeaderValue result;
    qsizetype i = 0;
    const qsizetype n = value.size();
    auto skipSpace = [&] {
        while (i < n && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    skipSpace();
    const qsizetype tokenStart = i;
    while (i < n && value[i] != ';')
        ++i;
    result.token = value.mid(tokenStart, i - tokenStart).trimmed().toLower();
    while (i < n) {
        // Each path through the loop stops at a ';' or at the end, so this step always skips a
        // separator.
        ++i; // ';'
        skipSpace();
        const qsizetype nameStart = i;
        while (i < n && value[i] != '=' && value[i] != ';')
            ++i;
        const QByteArray name = value.mid(nameStart, i - nameStart).trimmed().toLower();
        QByteArray paramValue;
        if (i < n && value[i] == '=') {
            ++i;
            skipSpace();
            if (i < n && value[i] == '"') {
                ++i;
                while (i < n && value[i] != '"') {
                    // Drops the backslash and takes the next character literally, so an escaped
                    // quote doesn't close the value.
                    if (value[i] == '\\' && i + 1 < n)
                        ++i;
                    paramValue.append(value[i]);
                    ++i;
                }
                if (i >= n)
                    malformed(QStringLiteral("tanda kutip pada header tidak ditutup"));
                ++i; // closing quote
                // Anything between the closing quote and the next ';' is ignored.
                while (i < n && value[i] != ';')
                    ++i;
            } else {
                const qsizetype valueStart = i;
                while (i < n && value[i] != ';')
                    ++i;
                paramValue = value.mid(valueStart, i - valueStart).trimmed();
            }
        }
        // A trailing or doubled ';' yields an empty name, which is dropped.
        if (!name.isEmpty())
            result.params.insert(name, paramValue);
    }
    return result;
}

struct PartHeaders {
    QByteArray disposition;
    QByteArray contentType;
};

// Keeps the two headers the form parser uses and ignores the rest. A missing header stays empty,
// and a repeated one keeps its last value. A line with no colon, or with nothing before it, raises
// 400.
PartHeaders parsePartHeaders(const QByteArray& block) {
    PartHeaders headers;
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        if (trimmed.isEmpty())
            continue;
        const qsizetype colon = trimmed.indexOf(':');
        if (colon <= 0)
            malformed(QStringLiteral("header bagian tidak terbaca"));
        const QByteArray name = trimmed.left(colon).trimmed().toLower();
        const QByteArray value = trimmed.mid(colon + 1).trimmed();
        if (name == "content-disposition")
            headers.disposition = value;
        else if (name == "content-type")
            headers.contentType = value;
    }
    return headers;
}

} // namespace

// Reports an unusable Content-Type as nullopt, even when the header parser throws, so callers can
// test for a form without handling an exception.
std::optional<QByteArray> multipartBoundary(const QByteArray& contentType) {
    HeaderValue value;
    try {
        value = parseHeaderValue(contentType);
    } catch (const HttpError&) {
        return std::nullopt;
    }
    if (value.token != "multipart/form-data")
        return std::nullopt;
    const QByteArray boundary = value.params.value("boundary");
    // RFC 2046: 1 to 70 characters, not ending in a space.
    if (boundary.isEmpty() || boundary.size() > 70 || boundary.endsWith(' '))
        return std::nullopt;
    return boundary;
}

QList<FormPart> parseMultipartForm(const QByteArray& contentType, const QByteArray& body) {
    const std::optional<QByteArray> boundary = multipartBoundary(contentType);
    if (!boundary)
        throw HttpError{400, QStringLiteral("Body harus berupa multipart/form-data dengan boundary.")};
    const QByteArray delimiter = "--" + *boundary;
    // The line break before a delimiter belongs to the delimiter, so it must not end up in the
    // part's content.
    const QByteArray innerDelimiter = "\r\n" + delimiter;

    // The first delimiter opens the body or follows a preamble on its own line.
    qsizetype pos = 0;
    if (!body.startsWith(delimiter)) {
        const qsizetype found = body.indexOf(innerDelimiter);
        if (found < 0)
            malformed(QStringLiteral("boundary tidak ditemukan"));
        // Skips the CRLF so that pos stands on the first dash of the delimiter.
        pos = found + 2;
    }

    QList<FormPart> parts;
    for (;;) {
        // Each round starts with pos on the first dash of a delimiter; the end of the loop
        // restores this.
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts; // close delimiter; anything after it is an epilogue
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        // Past the end of the body, mid returns fewer bytes or none, so a truncated body fails
        // this check instead of being read out of bounds.
        if (body.mid(pos, 2) != "\r\n")
            malformed(QStringLiteral("baris boundary tidak diakhiri CRLF"));
        pos += 2;

        qsizetype headersEnd;
        qsizetype contentStart;
        // Without this case, the search for a blank line below could run on into the content. The
        // empty header block is then refused for its missing Content-Disposition.
        if (body.mid(pos, 2) == "\r\n") { // a part without headers
            headersEnd = pos;
            contentStart = pos + 2;
        } else {
            headersEnd = body.indexOf("\r\n\r\n", pos);
            if (headersEnd < 0 || headersEnd - pos > maxPartHeaderBytes)
                malformed(QStringLiteral("header bagian tidak lengkap"));
            contentStart = headersEnd + 4;
        }
        const PartHeaders headers = parsePartHeaders(body.mid(pos, headersEnd - pos));
        // An empty field has its delimiter right at contentStart, which gives content of length
        // zero.
        const qsizetype contentEnd = body.indexOf(innerDelimiter, contentStart);
        if (contentEnd < 0)
            malformed(QStringLiteral("boundary penutup tidak ditemukan"));

        const HeaderValue disposition = parseHeaderValue(headers.disposition);
        if (disposition.token != "form-data" || !disposition.params.contains("name"))
            malformed(QStringLiteral("setiap bagian memerlukan Content-Disposition form-data dengan name"));
        FormPart part;
        part.name = QString::fromUtf8(disposition.params.value("name"));
        // The presence of the parameter marks a file, even when its value is empty; formText
        // relies on this to refuse files.
        if (disposition.params.contains("filename"))
            part.fileName = QString::fromUtf8(disposition.params.value("filename"));
        part.contentType = headers.contentType;
        part.data = body.mid(contentStart, contentEnd - contentStart);
        parts.append(std::move(part));
        // Steps over the CRLF to the delimiter's first dash, as the next round expects.
        pos = contentEnd + 2;
    }
}

// An empty field gives an empty string; deciding whether that is acceptable is left to the caller.
QString formText(const FormPart& part) {
    if (part.fileName)
        throw HttpError{422, QStringLiteral("Field %1 harus berupa teks, bukan berkas.").arg(part.name)};
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder does its work when the result is converted to QString, so hasError must be asked
    // after this line.
    QString text = decoder(part.data);
    if (decoder.hasError())
        throw HttpError{422, QStringLiteral("Field %1 bukan teks UTF-8 yang valid.").arg(part.name)};
    return text;
}

} // namespace lumora::devserver
