#pragma once

// Starting a downloaded installer and checking it before that. Both are seams: the real forms below and
// fakes for tests.
//
// The check: on Windows the system's trust check of the file's code signature, and the signer must be
// the publisher named in the installation settings (no publisher named: nothing is trusted). Elsewhere
// there is no system check for such files, so the file's SHA-256 must equal the digest the server
// announced with the version; without an announced digest the file is refused.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::platform {

struct InstallerTrust {
    QString publisher;                   // the signer's name as the certificate shows it (Windows)
    std::optional<QByteArray> sha256Hex; // lower-case hexadecimal digest (elsewhere)
};

class InstallerPlatform {
public:
    virtual ~InstallerPlatform() = default;
    // Starts the file itself as a new process with these arguments (no command interpreter, no command
    // text) and does not wait for it. False when it could not be started.
    [[nodiscard]] virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Whether the file may be started.
    [[nodiscard]] virtual bool isTrusted(const QString& path, const InstallerTrust& trust) = 0;

    // The process-wide one; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static InstallerPlatform& current();
    static void setCurrent(InstallerPlatform* platform);
};

// The SHA-256 of a file as lower-case hexadecimal; nothing when it cannot be read.
[[nodiscard]] std::optional<QByteArray> sha256HexOfFile(const QString& path);

class FakeInstallerPlatform : public InstallerPlatform {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };
    bool startDetached(const QString& program, const QStringList& arguments) override {
        starts.append({program, arguments});
        return startSucceeds;
    }
    bool isTrusted(const QString& path, const InstallerTrust&) override {
        checked.append(path);
        return trusted;
    }
    bool startSucceeds = true;
    bool trusted = true;
    QList<Start> starts;
    QStringList checked;
};

} // namespace velmora::platform
