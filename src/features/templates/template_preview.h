#pragma once

// A message template as a WhatsApp chat on a phone shows it: one incoming bubble on the chat's beige with
// its header (a picture, a video or document placeholder, or a text line), the body as given (the
// caller puts example values in), the footer, a fixed time and one row per button. Display only.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;

namespace velmora::templates {

struct TemplatePreviewContent {
    std::optional<QString> headerType; // "NONE", "TEXT", "IMAGE", "VIDEO", "DOCUMENT", any case
    std::optional<QString> headerText;
    std::optional<QString> headerImageUrl;
    std::optional<QByteArray> headerImageBytes; // a picked picture, not uploaded yet: wins over the address
    QString body;
    std::optional<QString> footer;
    QStringList buttons;
};

[[nodiscard]] bool previewHasTextHeader(const TemplatePreviewContent& content);
[[nodiscard]] bool previewHasMediaHeader(const TemplatePreviewContent& content);
// Only http and https addresses are loaded; anything else draws the placeholder.
[[nodiscard]] bool previewLoadsAddress(const std::optional<QString>& address);

class WhatsappTemplatePreview : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappTemplatePreview(TemplatePreviewContent content, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* headerPicture() const { return m_picture; }
    [[nodiscard]] QWidget* placeholder() const { return m_placeholder; }
    [[nodiscard]] QLabel* bodyLabel() const { return m_body; }
    [[nodiscard]] QWidget* bubble() const { return m_bubble; }

    // The bubble is at most its phone width and narrows with a narrower place: the preview asks only
    // for the room of the smallest bubble.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitBubble(int width);

    QWidget* m_bubble = nullptr;
    QList<QLabel*> m_texts; // each wrapped line's height follows the bubble's width
    QImage m_image;
    QList<QWidget*> m_buttonRows;
    QLabel* m_picture = nullptr;
    QWidget* m_placeholder = nullptr;
    QLabel* m_body = nullptr;
};

} // namespace velmora::templates
