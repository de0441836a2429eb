#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace lumora::devserver {

struct Options {
    quint16 port = 8787;
    QString database = QStringLiteral("lumora-dev.sqlite");
    bool reset = false;
    qint64 accessTtl = 3600;
    qint64 refreshTtl = 30 * 24 * 3600;
    QString demoPassword = QStringLiteral("lumora-demo");
    int participants = 24;
    bool participantsGiven = false;
};

// Reads the command line. Prints the help or the version and exits for --help and --version;
// prints the problem and exits with status 2 for an unusable value.
Options parseOptions(const QStringList& arguments);

} // namespace lumora::devserver
