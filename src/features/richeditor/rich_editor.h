#pragma once

// One rich text editor on screen: the page's surface, filling the widget, wired to a controller, and a
// white cover with a progress ring over it until the page is ready.

#include <QPointer>
#include <QWidget>

namespace velmora::platform {
class EditorSurface;
}

namespace velmora::richeditor {

class RichEditorController;

class RichEditor : public QWidget {
    Q_OBJECT
public:
    // The controller stays its creator's; it must outlive this widget or be disposed first.
    explicit RichEditor(RichEditorController* controller, QWidget* parent = nullptr);
    ~RichEditor() override;

    [[nodiscard]] platform::EditorSurface* surface() const { return m_surface; }
    [[nodiscard]] QWidget* cover() const { return m_cover; }

private:
    void applyTexts();
    void followController();

    QPointer<RichEditorController> m_controller;
    platform::EditorSurface* m_surface;
    // The surface is a web view of the editor's library (no test's surface): it is given back, not deleted.
    bool m_webSurface = false;
    QWidget* m_cover;
    bool m_saidReady = false;
};

} // namespace velmora::richeditor
