#pragma once

// One centred line of text over soft shadows painted by hand: it stands inside the welcome column's
// fade, where a graphics effect of its own would not be drawn.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace velmora::welcome {

struct TextShadow {
    QColor color;
    qreal blur = 0; // blur radius in logical pixels, centred on the text
};

class GlowText : public QWidget {
    Q_OBJECT
public:
    explicit GlowText(QWidget* parent = nullptr);

    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return m_text; }
    void setFont(const QFont& font);
    void setColor(const QColor& color);
    void setShadows(QList<TextShadow> shadows);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] int room() const;
    void changed();

    QString m_text;
    QFont m_font;
    QColor m_color;
    QList<TextShadow> m_shadows;
    QImage m_cache; // shadows and text, redrawn when anything changes
};

} // namespace velmora::welcome
