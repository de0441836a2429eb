/*
 * Wraps one SQLite connection so that failed statements surface as DatabaseError instead of return
 * codes. The constructor opens the file, proves it is a database and turns on foreign keys.
 * Afterwards statements go through prepare() and then run(), or through exec() when nothing is
 * bound. A Transaction works on the same connection, so statements run through the Database while
 * it is open belong to it.
 */
#include "database.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

namespace lumora::devserver {

namespace {

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    throw DatabaseError((what + QStringLiteral(": ") + error.text()).toStdString());
}

} // namespace

Database::Database(const QString& path)
    : connectionName_(QStringLiteral("lumora-devserver-") +
                      QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // The file holds the token signing key and the password hashes: only its owner may read it.
    // SQLite gives its journal files the same mode. Created here, before SQLite would create it
    // with the umask's wider mode.
    if (!path.isEmpty() && !path.startsWith(QLatin1Char(':')) && !QFileInfo::exists(path)) {
        QFile file(path);
        // NewOnly makes the open fail if the file has appeared since the check, and the
        // permissions apply as it is created.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DatabaseError(
                QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()).toStdString());
    }
    db_.setDatabaseName(path);
    if (!db_.open())
        fail(QStringLiteral("Cannot open database %1").arg(path), db_.lastError());
    // A file that is not SQLite opens fine and fails at the first statement: find out now.
    QSqlQuery probe(db_);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        fail(QStringLiteral("%1 is not an SQLite database").arg(path), probe.lastError());
    // SQLite keeps this setting per connection, not in the file, so each opening has to set it.
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

Database::~Database() {
    db_.close();
    // Qt wants no live handle on a connection when its name is removed, so the member is replaced
    // first.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlQuery Database::prepare(const QString& sql) const {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(QStringLiteral("SQL statement does not prepare"), query.lastError());
    return query;
}

void Database::run(QSqlQuery& query, std::initializer_list<QVariant> values) {
    // Positions count from 0, in the order of the question marks in the SQL.
    int i = 0;
    for (const QVariant& value : values)
        query.bindValue(i++, value);
    if (!query.exec())
        fail(QStringLiteral("SQL statement failed"), query.lastError());
}

void Database::exec(const QString& sql) const {
    QSqlQuery query(db_);
    if (!query.exec(sql))
        fail(QStringLiteral("SQL statement failed"), query.lastError());
}

std::optional<QByteArray> Database::meta(const QString& key) const {
    QSqlQuery query = prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
    run(query, {key});
    // A missing key gives nullopt, which callers can tell from a stored empty value.
    if (!query.next())
        return std::nullopt;
    return query.value(0).toByteArray();
}

void Database::setMeta(const QString& key, const QByteArray& value) const {
    QSqlQuery query = prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
    run(query, {key, value});
}

bool Database::hasTable(const QString& name) const {
    QSqlQuery query =
        prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    run(query, {name});
    return query.next();
}

// Holds a handle to the shared connection, not a second one. SQLite does not nest BEGIN, so
// starting another Transaction while one is open throws.
Database::Transaction::Transaction(const Database& db) : connection_(db.db_) {
    if (!connection_.transaction())
        fail(QStringLiteral("Cannot begin a transaction"), connection_.lastError());
}

Database::Transaction::~Transaction() {
    if (!done_)
        connection_.rollback();
}

void Database::Transaction::commit() {
    if (!connection_.commit())
        fail(QStringLiteral("Cannot commit a transaction"), connection_.lastError());
    // Reached only on success, so after a failed commit the destructor still rolls back.
    done_ = true;
}

} // namespace lumora::devserver
