/*
 * Turns the command line into a filled Options or ends the process. parseOptions registers the
 * options with a QCommandLineParser, taking their fallback values from a default-constructed
 * Options, then copies them out one at a time. Each value with a limit is checked as it is copied,
 * and the first unusable one ends the run through usageError, so a caller never receives a
 * half-checked result.
 */
#include "options.h"

#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

namespace lumora::devserver {

namespace {

// Being noreturn, it lets the checks below stand without a return or else after the call.
[[noreturn]] void usageError(const QString& message) {
    std::fprintf(stderr, "lumora-devserver: %s\nTry --help.\n", qPrintable(message));
    std::exit(2);
}

// Despite the name, zero passes when minimum is 0, as for the port. An option that was not given
// yields its registered default, which goes through the same check. Empty text, trailing letters
// and numbers beyond 64 bits clear ok; "70000" for the port parses but exceeds 65535, so it is
// refused as well.
qint64 positiveNumber(const QCommandLineParser& parser, const QString& name, qint64 minimum, qint64 maximum) {
    bool ok = false;
    const qint64 value = parser.value(name).toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        usageError(
            QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(minimum).arg(maximum));
    return value;
}

} // namespace

// The first entry of arguments must be the program name, because process() skips it.
Options parseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local development service for the Lumora console: the REST API under /_/mng/api/v1/ with "
        "Indonesian\n"
        "demo data, on 127.0.0.1. The first line on standard output is \"listening on 127.0.0.1:PORT\"."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The fallback values follow Options, but the help texts for port, lifetimes, password and
    // participants spell their defaults out, so a changed default must be changed there too.
    const Options defaults;
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1; 0 picks a free one (default 8787)."),
         QStringLiteral("PORT"), QString::number(defaults.port)},
        {QStringLiteral("database"),
         QStringLiteral("SQLite file; a missing file is created and seeded with the demo data (default %1).")
             .arg(defaults.database),
         QStringLiteral("FILE"), defaults.database},
        {QStringLiteral("reset"), QStringLiteral("Delete the database file and seed it afresh.")},
        {QStringLiteral("access-ttl"), QStringLiteral("Lifetime of access tokens in seconds (default 3600)."),
         QStringLiteral("SECONDS"), QString::number(defaults.accessTtl)},
        {QStringLiteral("refresh-ttl"),
         QStringLiteral("Lifetime of refresh tokens in seconds (default 2592000, 30 days)."),
         QStringLiteral("SECONDS"), QString::number(defaults.refreshTtl)},
        {QStringLiteral("demo-password"),
         QStringLiteral("Password of every demo account, used when seeding (default lumora-demo). Demo only, "
                        "never in production."),
         QStringLiteral("TEXT"), defaults.demoPassword},
        {QStringLiteral("participants"),
         QStringLiteral("Number of participants to seed, with logbooks and attendance in proportion (default "
                        "24); only when a database is seeded."),
         QStringLiteral("N"), QString::number(defaults.participants)},
    });
    parser.process(arguments); // exits for --help, --version and unknown options

    // The parser collects stray words without complaint, so they are refused here.
    if (!parser.positionalArguments().isEmpty())
        usageError(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    Options options;
    options.port = quint16(positiveNumber(parser, QStringLiteral("port"), 0, 65535));
    options.database = parser.value(QStringLiteral("database"));
    // "--database=" counts as given, so it yields empty text instead of the default.
    if (options.database.isEmpty())
        usageError(QStringLiteral("--database needs a file name"));
    options.reset = parser.isSet(QStringLiteral("reset"));
    // 3,162,240,000 seconds does not fit in 32 bits; the LL on the first factor makes the whole
    // product 64-bit.
    const qint64 hundredYears = 100LL * 366 * 24 * 3600;
    options.accessTtl = positiveNumber(parser, QStringLiteral("access-ttl"), 1, hundredYears);
    options.refreshTtl = positiveNumber(parser, QStringLiteral("refresh-ttl"), 1, hundredYears);
    options.demoPassword = parser.value(QStringLiteral("demo-password"));
    if (options.demoPassword.isEmpty())
        usageError(QStringLiteral("--demo-password must not be empty"));
    options.participants = int(positiveNumber(parser, QStringLiteral("participants"), 1, 1000000));
    // Tells an explicit "--participants 24" from the default 24, which the number alone cannot.
    options.participantsGiven = parser.isSet(QStringLiteral("participants"));
    return options;
}

} // namespace lumora::devserver
