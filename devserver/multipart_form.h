#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace lumora::devserver {

// One part of a multipart/form-data body.
struct FormPart {
    QString name;
    std::optional<QString> fileName; // present for file parts
    QByteArray contentType;          // empty when the part names none
    QByteArray data;
};

// The boundary parameter of a multipart/form-data content type, or none when the type is another
// one or names no usable boundary.
std::optional<QByteArray> multipartBoundary(const QByteArray& contentType);

// Splits a multipart/form-data body (RFC 7578 on RFC 2046) into its parts, in order.
// Throws HttpError 400 with an Indonesian message for a body that does not follow the format.
QList<FormPart> parseMultipartForm(const QByteArray& contentType, const QByteArray& body);

// A text part's value; throws HttpError 422 for a file part or for bytes that are not UTF-8.
QString formText(const FormPart& part);

} // namespace lumora::devserver
