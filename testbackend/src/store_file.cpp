#include "store_file.h"

#include "core/json_parse.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace velmora::testbackend {

namespace {
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("velmora-demo-store-%1").arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

StoreFile::StoreFile(const QString& path)
    : m_connection(nextConnectionName()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    QSqlQuery create(db);
    if (!create.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS records (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))) {
        m_error = create.lastError().text();
        return;
    }
    m_open = true;
}

StoreFile::~StoreFile() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

std::optional<Json> StoreFile::read(const QString& name) {
    if (!m_open) return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT value FROM records WHERE name = ?"));
    query.addBindValue(name);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return std::nullopt;
    }
    if (!query.next()) return std::nullopt;
    Json value = parseBoundedJson(query.value(0).toString().toUtf8());
    if (value.is_discarded()) return std::nullopt; // a damaged record reads as none: its seed stands
    return value;
}

bool StoreFile::write(const QList<QPair<QString, Json>>& values) {
    if (!m_open) return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        m_error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO records (name, value) VALUES (?, ?)"));
    for (const auto& [name, value] : values) {
        query.addBindValue(name);
        query.addBindValue(QString::fromStdString(value.dump()));
        if (!query.exec()) {
            m_error = query.lastError().text();
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        m_error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool StoreFile::clear() {
    if (!m_open) return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("DELETE FROM records"))) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

} // namespace velmora::testbackend
