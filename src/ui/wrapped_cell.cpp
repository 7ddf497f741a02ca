#include "ui/wrapped_cell.h"

#include "ui/elided_text.h"
#include "ui/look.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace velmora {
namespace {

// Broken between words as the label breaks it; a word wider than the place keeps a line of its own,
// which the painting ends with an ellipsis.
class WrappedCellLabel : public QLabel {
public:
    WrappedCellLabel() { setWordWrap(true); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // The tip reads the whole text while a word is cut.
        setToolTip(cut() ? text() : QString());
    }

    void paintEvent(QPaintEvent* event) override {
        if (!cut()) {
            QLabel::paintEvent(event);
            return;
        }
        const QRect room = contentsRect();
        const QFontMetrics metrics = fontMetrics();
        const QStringList shown = lines(room.width());
        const int height = int(shown.size()) * metrics.lineSpacing();
        int top = room.top() + std::max(0, (room.height() - height) / 2);
        const int across =
            int(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
        QPainter painter(this);
        for (const QString& line : shown) {
            style()->drawItemText(&painter, QRect(room.left(), top, room.width(), metrics.lineSpacing()),
                                  across | Qt::AlignVCenter, palette(), isEnabled(),
                                  elidedToFit(metrics, line, Qt::ElideRight, room.width()), foregroundRole());
            top += metrics.lineSpacing();
        }
    }

private:
    [[nodiscard]] QStringList lines(int width) const {
        QStringList all;
        for (const QString& paragraph : text().split(u'\n')) {
            QTextLayout layout(paragraph, font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                all << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
        }
        return all;
    }

    [[nodiscard]] bool cut() const {
        const int width = contentsRect().width();
        const QFontMetrics metrics = fontMetrics();
        const QStringList shown = lines(width);
        return std::any_of(shown.cbegin(), shown.cend(),
                           [&](const QString& line) { return metrics.horizontalAdvance(line) > width; });
    }
};

} // namespace

QWidget* wrappedCell(const QString& text, Qt::Alignment alignment) {
    auto* label = new WrappedCellLabel;
    label->setObjectName(QStringLiteral("wrappedText"));
    label->setTextFormat(Qt::PlainText); // a merchant's name is never markup
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(look::cardCellFont());
    label->setContentsMargins(look::autoFitCellMargin, look::autoFitCellMargin, look::autoFitCellMargin,
                              look::autoFitCellMargin);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace velmora
