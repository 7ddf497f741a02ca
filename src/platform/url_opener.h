#pragma once

// Hands an outside address to the system's browser. Only http and https addresses are handed over;
// anything else (file:, javascript:, custom schemes) is refused.

#include <QList>
#include <QUrl>

namespace velmora::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or the system could not open it.
    [[nodiscard]] virtual bool open(const QUrl& url) = 0;

    [[nodiscard]] static bool isWebAddress(const QUrl& url);

    // The process-wide opener; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static UrlOpener& current();
    static void setCurrent(UrlOpener* opener);
};

class FakeUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        if (!isWebAddress(url)) return false;
        opened.append(url);
        return succeeds;
    }
    bool succeeds = true;
    QList<QUrl> opened;
};

} // namespace velmora::platform
