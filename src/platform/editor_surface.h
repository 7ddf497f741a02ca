#pragma once

// The surface a rich text editor shows its page on: it loads the editor page, hands it command texts
// and passes on the message texts the page sends. The editor asks editorSurfaceFactory() for one; tests
// install the recording FakeEditorSurface there, so no widget test starts a browser engine; empty, the
// editor builds its web view.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace velmora::platform {

class EditorSurface : public QWidget {
public:
    using QWidget::QWidget;

    // Loads (or loads anew) the editor page.
    virtual void load() = 0;
    // Shows the page to a new editor: loads it, or, where a surface kept from an earlier editor has its
    // page up already, may start that page again from its next "init".
    virtual void open() { load(); }
    // Hands one command text to the page; before the page exists the command is dropped.
    virtual void send(const QString& command) = 0;

    // Where the page's messages go.
    void setMessageHandler(std::function<void(const QString&)> handler) { m_onMessage = std::move(handler); }

protected:
    void deliver(const QString& message) {
        if (m_onMessage) m_onMessage(message);
    }

private:
    std::function<void(const QString&)> m_onMessage;
};

using EditorSurfaceFactory = std::function<EditorSurface*(QWidget* parent)>;

// The factory in use; empty: the editor's own web view. Tests set the fake's and reset it with {}.
[[nodiscard]] const EditorSurfaceFactory& editorSurfaceFactory();
void setEditorSurfaceFactory(EditorSurfaceFactory factory);

// Records what the editor sends and lets a test speak for the page.
class FakeEditorSurface : public EditorSurface {
public:
    using EditorSurface::EditorSurface;

    void load() override { ++loads; }
    void send(const QString& command) override { sent.append(command); }
    // A message as the page would post it.
    void pageSays(const QString& message) { deliver(message); }

    [[nodiscard]] static EditorSurfaceFactory factory() {
        return [](QWidget* parent) { return new FakeEditorSurface(parent); };
    }

    int loads = 0;
    QStringList sent;
};

} // namespace velmora::platform
