#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace lumora::devserver {

// A failed SQL statement. The text names the statement's error, never bound values.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's SQLite file, opened through QtSql. One connection, used on the one thread.
class Database {
public:
    // Opens (and creates when missing) the file. Throws DatabaseError when it cannot be opened or is
    // not an SQLite database.
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A prepared statement; throws DatabaseError when the text does not prepare.
    QSqlQuery prepare(const QString& sql) const;
    // Binds the values positionally and runs the statement; throws DatabaseError on failure.
    static void run(QSqlQuery& query, std::initializer_list<QVariant> values = {});
    // Runs one statement without values (schema, pragmas).
    void exec(const QString& sql) const;

    std::optional<QByteArray> meta(const QString& key) const;
    void setMeta(const QString& key, const QByteArray& value) const;
    bool hasTable(const QString& name) const;

    // All-or-nothing: the destructor rolls back unless commit() ran.
    class Transaction {
    public:
        explicit Transaction(const Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        QSqlDatabase connection_;
        bool done_ = false;
    };

private:
    QString connectionName_;
    QSqlDatabase db_;
};

} // namespace lumora::devserver
