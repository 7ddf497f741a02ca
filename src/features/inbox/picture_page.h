#pragma once

// A picture of a conversation full-window on black, under the window's own title bar: a dark bar with
// the way back and, for a medium the server holds, "Save"; below it the picture in a pan-and-zoom view.

#include <QImage>
#include <QWidget>

#include <functional>

class QToolButton;

namespace velmora::media {
class ZoomableImage;
}

namespace velmora::inbox {

class PicturePage : public QWidget {
    Q_OBJECT
public:
    // Without `onSave` the bar offers no saving (the local bytes of a file not sent yet).
    PicturePage(QImage picture, std::function<void()> onSave, QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* saveButton() const { return m_save; }
    [[nodiscard]] QToolButton* backButton() const { return m_back; }
    [[nodiscard]] media::ZoomableImage* view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* m_back = nullptr;
    QToolButton* m_save = nullptr;
    media::ZoomableImage* m_view = nullptr;
};

// Pushes the page over the conversation.
PicturePage* openPicturePage(const QImage& picture, std::function<void()> onSave);

} // namespace velmora::inbox
