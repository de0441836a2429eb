#pragma once

#include <QString>
#include <exception>
#include <string>

namespace lumora {

// A malformed answer or stored value. Its text form is "FormatException: <message>".
class FormatException : public std::exception {
public:
    explicit FormatException(QString message)
        : message_(std::move(message)), what_(("FormatException: " + message_).toStdString()) {}

    const QString& message() const noexcept { return message_; }
    QString toString() const { return QStringLiteral("FormatException: ") + message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_;
};

} // namespace lumora
