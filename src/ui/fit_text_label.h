#pragma once

// A text that lowers its font size step by step to fit its room. It is drawn at its font's size; when
// it needs more than `maxLines` lines (or, on one line, more than the width), at sizes 1 smaller down to
// the minimum; text that still does not fit ends with an ellipsis. Used wherever a text shrinks.

#include "ui/look.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QTextLayout;
class QTextLine;

namespace velmora {

// The font for one line of `text` in `width`: the font itself when the text fits, else the largest of
// its sizes look::fitFontStep apart, down to `minimumSize`, at which it fits (the minimum when none
// does). It fits when both the advance and the ink do: Arabic letters reach past their advance at a
// word's ends. For text a widget paints itself; a label uses FitTextLabel.
[[nodiscard]] QFont fitFont(const QFont& font, const QString& text, qreal width, qreal minimumSize);

class FitTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit FitTextLabel(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return m_text; }
    // The largest size is the font's own size.
    void setFont(const QFont& font);
    [[nodiscard]] const QFont& baseFont() const { return m_font; }
    void setMinimumFontSize(qreal size);
    // 0: as many lines as the text needs.
    void setMaxLines(int lines);
    [[nodiscard]] int maxLines() const { return m_maxLines; }
    void setAlignment(Qt::Alignment alignment);
    [[nodiscard]] Qt::Alignment alignment() const { return m_alignment; }
    void setColor(const QColor& color);
    [[nodiscard]] const QColor& color() const { return m_color; }
    // A soft shadow or glow behind the text (one per label).
    void setTextShadow(const QColor& color, QPointF offset, qreal blurRadius);

    // The font the text is drawn with at the given width (the current width when none is given).
    [[nodiscard]] QFont fittedFont(int width = -1) const;
    // True when the text, at the fitted size, still had to be cut.
    [[nodiscard]] bool isElided(int width = -1) const;
    // The least width at which the text is drawn whole on one line: at the minimum size.
    [[nodiscard]] int smallestWidth() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return m_maxLines != 1; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fit {
        QFont font;
        int lines = 0;
        bool fits = false;
    };
    // The room a laid-out line needs: above and below its baseline, and in all.
    struct LineBox {
        qreal above = 0;
        qreal below = 0;
        qreal height = 0;
    };
    [[nodiscard]] static LineBox boxOf(const QTextLine& line);
    [[nodiscard]] qreal textHeight(const QFont& font, int width, int lines) const;
    [[nodiscard]] Fit fitAt(int width) const;
    [[nodiscard]] int linesAt(const QFont& font, int width, qreal* naturalWidth) const;
    void changed();

    QString m_text;
    QFont m_font;
    qreal m_minimumSize = look::textMinimumSize;
    int m_maxLines = 1;
    Qt::Alignment m_alignment = Qt::AlignLeading | Qt::AlignVCenter;
    QColor m_color = look::black;
};

} // namespace velmora
