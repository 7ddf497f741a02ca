#pragma once

// The look shared by the strips across the top of the dashboard (update available, terms to accept):
// 42 high in one colour, a white glyph, a one-line message cut with an ellipsis (its tooltip the whole
// text), and a white pill at the end. In the wide layout the two start corners are rounded. A click
// anywhere on it emits `clicked`.

#include "ui/icon_glyph.h"

#include <QColor>
#include <QWidget>

namespace velmora {

class TopStrip : public QWidget {
    Q_OBJECT
public:
    TopStrip(bool landscape, QColor fill, QColor pillText, IconGlyph glyph, QWidget* parent = nullptr);

    [[nodiscard]] bool landscape() const { return m_landscape; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString tooltipText() const { return m_tooltip; }
    [[nodiscard]] QString pillText() const { return m_pillText; }
    // The width left for the message at the strip's current width.
    [[nodiscard]] int messageWidth() const { return messageRect().width(); }

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void setTexts(const QString& message, const QString& tooltip, const QString& pill);
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // In left-to-right terms; painting mirrors them for a right-to-left interface.
    [[nodiscard]] QRect pillRect() const;
    [[nodiscard]] QRect messageRect() const;
    [[nodiscard]] int startMargin() const;

    bool m_landscape;
    QColor m_fill;
    QColor m_pillTextColor;
    IconGlyph m_glyph;
    QString m_message;
    QString m_tooltip;
    QString m_pillText;
};

} // namespace velmora
