#pragma once

// What the system's clipboard holds for a file paste: the local files copied (in order) and a copied
// picture as PNG bytes. Screens reach it through current(), which tests replace with the fake.

#include <QByteArray>
#include <QStringList>

namespace velmora::platform {

class ClipboardSource {
public:
    virtual ~ClipboardSource() = default;
    [[nodiscard]] virtual QStringList filePaths() = 0;
    // Empty when the clipboard holds no picture.
    [[nodiscard]] virtual QByteArray imagePng() = 0;

    // The process-wide clipboard; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static ClipboardSource& current();
    static void setCurrent(ClipboardSource* source);
};

class FakeClipboardSource : public ClipboardSource {
public:
    QStringList filePaths() override { return paths; }
    QByteArray imagePng() override { return png; }
    QStringList paths;
    QByteArray png;
};

} // namespace velmora::platform
