#pragma once

// Hands a local file to the system's default application for its type (a PDF to the reader, where the
// person prints it). Web addresses go through UrlOpener, never here.

#include <QString>
#include <QStringList>

namespace velmora::platform {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // False when the file does not exist or the system could not open it.
    [[nodiscard]] virtual bool open(const QString& localPath) = 0;

    // The process-wide opener; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static FileOpener& current();
    static void setCurrent(FileOpener* opener);
};

class FakeFileOpener : public FileOpener {
public:
    bool open(const QString& localPath) override {
        opened.append(localPath);
        return succeeds;
    }
    bool succeeds = true;
    QStringList opened;
};

} // namespace velmora::platform
