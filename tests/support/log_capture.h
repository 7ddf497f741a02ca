#pragma once

#include <QString>
#include <QStringList>

namespace velmora::test {

// Collects the debug lines written under one logging category while it lives.
class LogCapture {
public:
    explicit LogCapture(const char* category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const QStringList& lines() const;
    [[nodiscard]] bool contains(const QString& fragment) const;
    [[nodiscard]] bool anyStartsWith(const QString& prefix) const;
    void clear();
};

} // namespace velmora::test
