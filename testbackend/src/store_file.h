#pragma once

// The demo store's records kept in an SQLite database through Qt SQL: each record list under its name, as
// JSON text. A change is written in one transaction, so a restarted backend reads back either the state
// before a request or the state after it.

#include "core/json.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace velmora::testbackend {

class StoreFile {
public:
    // Opens (or creates) the database at the path; ":memory:" keeps one in memory for this object alone.
    explicit StoreFile(const QString& path);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    [[nodiscard]] bool isOpen() const { return m_open; }
    // Why the database could not be opened, read or written (empty when nothing failed).
    [[nodiscard]] const QString& error() const { return m_error; }

    // The value kept under the name; none when nothing is kept under it.
    [[nodiscard]] std::optional<Json> read(const QString& name);
    // Writes the values under their names in one transaction; false (nothing written) when it failed.
    bool write(const QList<QPair<QString, Json>>& values);
    // Forgets every value.
    bool clear();

private:
    QString m_connection;
    bool m_open = false;
    QString m_error;
};

} // namespace velmora::testbackend
