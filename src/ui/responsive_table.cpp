#include "ui/responsive_table.h"

#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStaticText>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>

#include <numeric>

namespace velmora {

QStringList cardCellLines(const QString& text, const QFont& font, int width, int height) {
    const QFontMetrics metrics(font);
    const QStringList own = text.split(u'\n');
    // Each line of the text broken between words at the width, in its own direction.
    QList<QStringList> broken;
    for (const QString& line : own) {
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        QStringList parts;
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(width);
            parts << line.mid(part.textStart(), part.textLength());
        }
        layout.endLayout();
        if (parts.isEmpty()) parts << QString();
        broken << parts;
    }
    int spare = std::max<int>(0, height / std::max(1, metrics.height()) - int(own.size()));
    QStringList shown;
    for (qsizetype k = 0; k < own.size(); ++k) {
        const QStringList& parts = broken[k];
        const int lines = 1 + std::min<int>(spare, int(parts.size()) - 1);
        spare -= lines - 1;
        for (int p = 0; p + 1 < lines; ++p)
            shown << parts[p].trimmed();
        // The last line given takes the rest, cut to the width.
        const QString rest = parts.mid(lines - 1).join(QString()).trimmed();
        shown << elidedToFit(metrics, rest, Qt::ElideRight, width);
    }
    return shown;
}
namespace {

constexpr IconGlyph kArrowUp = solidIcon(0xF062);

QString moveHereText() {
    return l10n::InlineText{.en = "Move here", .ar = "تحريك هنا"}.text();
}

bool isSelected(const QAbstractItemModel* model, int row) {
    return model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool isCheckable(const QAbstractItemModel* model) {
    return model->rowCount() > 0 && (model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);
}

QList<bool> selectionOf(const QAbstractItemModel* model) {
    QList<bool> selected;
    selected.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row)
        selected.append(isSelected(model, row));
    return selected;
}

int flexAt(const QList<int>& flex, int position) {
    return position < flex.size() ? std::max(0, flex[position]) : 1;
}

// Rectangles given left to right, mirrored for a right-to-left card.
QRect visual(Qt::LayoutDirection direction, const QRect& outer, const QRect& inner) {
    return QStyle::visualRect(direction, outer, inner);
}

QSize reorderPillSize() {
    QFont font = look::reorderButtonFont();
    const int text = QFontMetrics(font).horizontalAdvance(moveHereText());
    return {std::max(look::reorderButtonMinSide, 2 * look::reorderButtonPaddingX +
                                                     int(look::reorderButtonIconSize) +
                                                     look::reorderButtonGap + text),
            look::reorderButtonMinSide};
}

void paintReorderPill(QPainter& painter, const QRect& pill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::reorderButtonFill);
    painter.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    QRect inner = pill.adjusted(look::reorderButtonPaddingX, 0, -look::reorderButtonPaddingX, 0);
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    const int icon = int(look::reorderButtonIconSize);
    const QRect iconRect = visual(rtl ? Qt::RightToLeft : Qt::LeftToRight, inner,
                                  QRect(inner.left(), inner.top(), icon, inner.height()));
    paintIcon(painter, iconRect, kArrowUp, look::reorderButtonIconSize, look::white);
    painter.setPen(look::white);
    painter.setFont(look::reorderButtonFont());
    const QRect textRect = visual(rtl ? Qt::RightToLeft : Qt::LeftToRight, inner,
                                  inner.adjusted(icon + look::reorderButtonGap, 0, 0, 0));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading, moveHereText());
}

// Laid-out texts of the cells. Shaping a text is most of a frame's cost, and a scrolled view draws
// mostly the texts it drew a moment before; a few screens' worth are kept.
class ShapedTexts {
public:
    // The text cut with an ellipsis to the width, laid out in the font.
    const QStaticText& of(const QString& text, const QFont& font, int width, Qt::LayoutDirection direction) {
        if (font != m_font || m_fontKey.isEmpty()) {
            m_font = font;
            m_fontKey = font.key();
        }
        QString key = m_fontKey;
        key += QChar(0x1F);
        key += QString::number(width);
        key += direction == Qt::RightToLeft ? u'r' : u'l';
        key += text;
        if (auto found = m_texts.constFind(key); found != m_texts.cend()) return *found;
        // The oldest text makes room for each new one: emptying a full store at once would cost
        // one frame the release of thousands of texts and the next the layout of a whole screen.
        if (m_order.size() < kKept) {
            m_order.append(key);
        } else {
            m_texts.remove(m_order[m_next]);
            m_order[m_next] = key;
            m_next = (m_next + 1) % kKept;
        }
        // A card's cell is one line: the lines of a cell's text ("date\ntime") stand side by side.
        QString line = text;
        line.replace(u'\n', u' ');
        QStaticText shaped(elidedToFit(QFontMetrics(m_font), line, Qt::ElideRight, width));
        shaped.setTextFormat(Qt::PlainText);
        QTextOption option;
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        shaped.setTextOption(option);
        shaped.setPerformanceHint(QStaticText::AggressiveCaching);
        shaped.prepare(QTransform(), m_font);
        return *m_texts.insert(key, shaped);
    }

private:
    static constexpr qsizetype kKept = 4096;
    QHash<QString, QStaticText> m_texts;
    QList<QString> m_order; // the keys in the order they came, as a ring once full
    qsizetype m_next = 0;   // the oldest key's place in the ring
    QFont m_font;
    QString m_fontKey;
};

ShapedTexts& shapedTexts() {
    static ShapedTexts texts;
    return texts;
}

// The text at the leading side of the cell, centred in its height; a text of several lines stands line
// under line. Each line runs in its own direction (its first strong letter; left to right without one),
// so that a Latin name or a phone number in an Arabic table keeps its stops and signs in place ("Co.",
// "+968"); the cell's side still follows the table's direction.
void drawCellText(QPainter& painter, const QRect& cell, const QString& text, Qt::LayoutDirection direction,
                  bool wrap = false) {
    if (text.isEmpty() || cell.width() <= 0) return;
    // Copies: a text laid out later may move the kept ones.
    QList<QStaticText> lines;
    qreal height = 0;
    for (const QString& line :
         wrap ? cardCellLines(text, painter.font(), cell.width(), cell.height()) : text.split(u'\n')) {
        const Qt::LayoutDirection own = line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        lines.append(shapedTexts().of(line, painter.font(), cell.width(), own));
        height += lines.last().size().height();
    }
    qreal y = cell.top() + (cell.height() - height) / 2;
    for (const QStaticText& shaped : lines) {
        const QSizeF size = shaped.size();
        const qreal x = direction == Qt::RightToLeft ? cell.right() + 1 - size.width() : cell.left();
        painter.drawStaticText(QPointF(x, y), shaped);
        y += size.height();
    }
}

// A cell's text colour (its foreground), black without one.
QColor cellInk(const QModelIndex& index) {
    const QVariant ink = index.data(Qt::ForegroundRole);
    if (ink.metaType() == QMetaType::fromType<QColor>()) return ink.value<QColor>();
    if (ink.metaType() == QMetaType::fromType<QBrush>()) return ink.value<QBrush>().color();
    return look::black;
}

// A cell's picture (its decoration), fitted inside the cell and centred.
bool drawCellPicture(QPainter& painter, const QRect& cell, const QVariant& decoration) {
    QImage picture;
    if (decoration.metaType() == QMetaType::fromType<QImage>())
        picture = decoration.value<QImage>();
    else if (decoration.metaType() == QMetaType::fromType<QPixmap>())
        picture = decoration.value<QPixmap>().toImage();
    if (picture.isNull() || cell.isEmpty()) return false;
    const QSizeF fitted = QSizeF(picture.size()).scaled(QSizeF(cell.size()), Qt::KeepAspectRatio);
    const QRectF target(cell.center().x() + 1 - fitted.width() / 2,
                        cell.center().y() + 1 - fitted.height() / 2, fitted.width(), fitted.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
    return true;
}

// A cell whose decoration is an icon (a flag before a country's name) and not a picture: the icon at its
// own size at the cell's leading side, the text after it.
bool drawCellIconAndText(QPainter& painter, const QRect& cell, const QModelIndex& index,
                         Qt::LayoutDirection direction) {
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.metaType() != QMetaType::fromType<QIcon>()) return false;
    const QIcon icon = decoration.value<QIcon>();
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize() : sizes.first().boundedTo(cell.size());
    int taken = 0;
    if (size.isValid() && !size.isEmpty()) {
        const int x = direction == Qt::RightToLeft ? cell.right() + 1 - size.width() : cell.left();
        icon.paint(&painter, QRect(QPoint(x, cell.top() + (cell.height() - size.height()) / 2), size));
        taken = size.width() + look::autoFitCellMargin;
    }
    const QRect text =
        direction == Qt::RightToLeft ? cell.adjusted(0, 0, -taken, 0) : cell.adjusted(taken, 0, 0, 0);
    drawCellText(painter, text, index.data().toString(), direction);
    return true;
}

// The table's cells as the style draws them, with the text from the laid-out texts.
class TableCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A widget over a cell covers the whole cell. The style would put it beside the cell's picture (the
    // one the cards draw), shifting it by the picture's width and off the cell's middle.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // A cell with a widget of its own shows only that widget over the cell's ground: its picture
        // (which the cards draw) and text stay under it unpainted.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
            view && view->indexWidget(index)) {
            item.text.clear();
            item.icon = QIcon();
            item.features &= ~QStyleOptionViewItem::HasDecoration;
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
            return;
        }
        const QString text = item.text;
        const bool plain = !(item.features & QStyleOptionViewItem::WrapText) &&
                           (item.displayAlignment & Qt::AlignHorizontal_Mask & ~Qt::AlignLeading) == 0;
        if (!plain) return QStyledItemDelegate::paint(painter, option, index);
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        if (text.isEmpty()) return;
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        painter->save();
        painter->setFont(item.font);
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                                 : QPalette::Inactive;
        painter->setPen(item.palette.color(
            group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        drawCellText(*painter, room.adjusted(margin, 0, -margin, 0), text, item.direction);
        painter->restore();
    }
};

// Draws a picture in strips. A blit taller than about a hundred rows is shared out to the painting
// threads, and on a busy machine a frame then waits for them to be scheduled; strips stay on this
// thread and cost the same.
void drawInStrips(QPainter& painter, QPoint at, const QPixmap& picture) {
    const qreal ratio = picture.devicePixelRatio();
    const int logicalHeight = int(picture.height() / ratio);
    const int strip = std::max(1, int(64 / ratio));
    for (int y = 0; y < logicalHeight; y += strip) {
        const int h = std::min(strip, logicalHeight - y);
        painter.drawPixmap(QRectF(at.x(), at.y() + y, picture.width() / ratio, h), picture,
                           QRectF(0, y * ratio, picture.width(), h * ratio));
    }
}

// The views' style: the application style, with the pictures that are the same on every frame of a
// scroll drawn once and kept. The groove of a scroll bar is a gradient as tall as the view (the
// handle and the arrows are drawn as before), and a check box is a few antialiased paths per row.
class SteadyPaintStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
            bar->rect.isEmpty())
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        QStyleOptionSlider groove = *bar;
        groove.subControls = SC_ScrollBarGroove;
        groove.activeSubControls = SC_None;
        groove.state &= ~(State_Sunken | State_MouseOver);
        const QPixmap picture = kept(QStringLiteral("groove"), groove, painter, [&](QPainter* into) {
            QProxyStyle::drawComplexControl(control, &groove, into, widget);
        });
        drawInStrips(*painter, bar->rect.topLeft(), picture);
        QStyleOptionSlider rest = *bar;
        rest.subControls &= ~SubControls(SC_ScrollBarGroove);
        if (rest.subControls != SC_None) QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if ((element != PE_IndicatorCheckBox && element != PE_IndicatorItemViewItemCheck) ||
            option->rect.isEmpty() || option->rect.width() > 64 || option->rect.height() > 64)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        const QPixmap picture =
            kept(QStringLiteral("check%1").arg(int(element)), *option, painter,
                 [&](QPainter* into) { QProxyStyle::drawPrimitive(element, option, into, widget); });
        painter->drawPixmap(option->rect.topLeft(), picture);
    }

private:
    // The picture of `option` drawn by `draw` at the origin, from the cache when it is there.
    template <class Draw>
    static QPixmap kept(const QString& what, const QStyleOption& option, QPainter* painter, Draw draw) {
        const qreal ratio = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("velmora-%1-%2x%3-%4-%5-%6-%7")
                                .arg(what)
                                .arg(option.rect.width())
                                .arg(option.rect.height())
                                .arg(uint(option.state))
                                .arg(option.palette.cacheKey())
                                .arg(int(option.direction))
                                .arg(ratio);
        QPixmap picture;
        if (QPixmapCache::find(key, &picture)) return picture;
        picture = QPixmap(option.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter into(&picture);
        into.translate(-option.rect.topLeft());
        draw(&into);
        into.end();
        QPixmapCache::insert(key, picture);
        return picture;
    }
};

void useSteadyPaintStyle(QAbstractScrollArea* area) {
    // One style for every view; it lives as long as the application.
    static SteadyPaintStyle* style = [] {
        auto* made = new SteadyPaintStyle;
        made->setParent(qApp);
        return made;
    }();
    area->setStyle(style);
    area->verticalScrollBar()->setStyle(style);
    area->horizontalScrollBar()->setStyle(style);
}

// The card fonts' engines for both scripts the lists hold. Loading one costs a few milliseconds, and
// the first frame that draws cards would otherwise pay for all of them at once: they are loaded when a
// table first turns to its cards, before that frame. A table shown as a table never needs them.
void loadCardFonts() {
    [[maybe_unused]] static const bool loaded = [] {
        for (const QFont& font : {look::cardCellFont(), look::cardDetailLabelFont()})
            (void)QFontMetrics(font).horizontalAdvance(QStringLiteral("0 a \u0627"));
        return true;
    }();
}

// The table's column headers: a header that does not fit its column's width breaks between its words
// over two lines, and ends with an ellipsis where even those are too few; the whole text is then its
// tooltip. Qt's own header draws such a text centred at its whole width, cut at both ends.
class FittingHeader : public QHeaderView {
public:
    static constexpr int kLines = 2;

    explicit FittingHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {
        // As the table's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logical);
        option.rect = rect;
        option.text = fitted(option).text;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }

    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && model()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const int logical = logicalIndexAt(help->pos());
            if (logical >= 0 && !model()->headerData(logical, orientation(), Qt::ToolTipRole).isValid() &&
                fitted(logical).cut) {
                QToolTip::showText(help->globalPos(), model()->headerData(logical, orientation()).toString(),
                                   viewport());
                return true;
            }
        }
        return QHeaderView::viewportEvent(event);
    }

private:
    [[nodiscard]] FittedHeader fitted(int logical) const {
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logical);
        option.rect = QRect(0, 0, sectionSize(logical), height());
        return fitted(option);
    }

    // The text in the place the style gives the label, less the header's picture (the tick box).
    [[nodiscard]] FittedHeader fitted(const QStyleOptionHeader& option) const {
        int width = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
        if (!option.icon.isNull())
            width -= style()->pixelMetric(QStyle::PM_SmallIconSize, &option, this) +
                     style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
        const int lines =
            std::clamp(option.rect.height() / std::max(1, fontMetrics().lineSpacing()), 1, kLines);
        return fitHeaderText(option.text, font(), width, lines);
    }
};

// Where an opened card's value starts in its detail line `detail`: after the label and its rule.
int detailValueX(const QRect& detail) {
    return detail.left() + look::cardDetailLabelWidth + 1 + look::cardDetailGap + look::cardDetailValueMargin;
}

// A detail line of a card `width` wide, at `top` and `height` high.
QRect detailLine(int width, int top, int height) {
    return {look::cardDetailMargin, top, width - 2 * look::cardDetailMargin, height};
}

} // namespace

FittedHeader fitHeaderText(const QString& text, const QFont& font, int width, int lines) {
    const QFontMetrics metrics(font);
    // A header that its screen broke into lines itself stands as given.
    if (text.isEmpty() || text.contains(u'\n') || metrics.horizontalAdvance(text) <= width)
        return {text, false};
    if (width <= 0) return {QString(), true};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList shown;
    bool cut = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last line there is room for, or a word wider than the place: the rest, ending with an
        // ellipsis where it does not fit.
        if (shown.size() + 1 >= lines || line.naturalTextWidth() > width) {
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString elided = elidedToFit(metrics, rest, Qt::ElideRight, width);
            cut = elided != rest;
            shown << elided;
            break;
        }
        shown << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return {shown.join(u'\n'), cut};
}

QList<int> reorderTargets(const QList<bool>& selected) {
    QList<int> rows;
    if (!selected.contains(true)) return rows;
    for (int row = 0; row < selected.size(); ++row)
        if (!selected[row] && (row == 0 || !selected[row - 1])) rows.append(row);
    return rows;
}

AutoFitColumns autoFitColumns(const QList<int>& widths, int available) {
    AutoFitColumns result;
    int total = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const int width = widths[column];
        if (width < 0) {
            result.shown.append(column);
        } else if (total + width + look::autoFitGap <= available - look::autoFitReserve) {
            result.shown.append(column);
            total += width + look::autoFitGap;
        } else {
            result.details.append(column);
        }
    }
    if (result.shown.isEmpty() && !result.details.isEmpty()) result.shown.append(result.details.takeFirst());
    return result;
}

// "Move here" buttons over a view. The layer lets every event through to the rows beneath; the
// viewport's own events tell it where the pointer is and which button is pressed.
class ResponsiveTable::ReorderLayer : public QWidget {
public:
    ReorderLayer(ResponsiveTable* owner, QAbstractItemView* view, int lift)
        : QWidget(view->viewport())
        , m_owner(owner)
        , m_view(view)
        , m_lift(lift) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        view->viewport()->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReorderLayer::refresh);
    }

    void refresh() {
        setGeometry(m_view->viewport()->rect());
        m_pills.clear();
        if (m_owner->m_options.onReorderTarget && m_view->isVisible() && m_owner->anySelected()) {
            const QSize size = reorderPillSize();
            // Only the rows on screen (and the one just below, whose button reaches up) are asked.
            const QAbstractItemModel* model = m_owner->m_model;
            const QModelIndex topIndex = m_view->indexAt(QPoint(1, 0));
            const int first = topIndex.isValid() ? topIndex.row() : 0;
            for (int row = first; row < model->rowCount(); ++row) {
                const QRect item = m_view->visualRect(model->index(row, 0));
                if (item.top() - m_lift > height()) break;
                if (isSelected(model, row) || (row > 0 && isSelected(model, row - 1))) continue;
                const int top = item.top() - m_lift;
                m_pills.append({row, QRect(QPoint((width() - size.width()) / 2, top), size)});
            }
        }
        setVisible(!m_pills.isEmpty());
        raise();
        update();
    }

    [[nodiscard]] int rowAt(QPoint point) const {
        for (const auto& [row, pill] : m_pills)
            if (pill.contains(point)) return row;
        return -1;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            refresh();
            break;
        case QEvent::MouseMove:
            setHovered(rowAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
            break;
        case QEvent::Leave:
            setHovered(-1);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (const int row = rowAt(static_cast<QMouseEvent*>(event)->position().toPoint()); row >= 0) {
                if (event->type() == QEvent::MouseButtonRelease) m_owner->m_options.onReorderTarget(row);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPixmap& picture = pillPicture(painter.device()->devicePixelRatio());
        for (const auto& [row, pill] : m_pills) {
            // The insertion point: a line across the whole width at the hovered button's top.
            if (row == m_hovered)
                painter.fillRect(QRect(0, pill.top(), width(), look::reorderLineHeight),
                                 look::reorderButtonFill);
            painter.drawPixmap(pill.topLeft(), picture);
        }
    }

private:
    // Every button looks the same: it is drawn once (again when the language or the screen changes).
    const QPixmap& pillPicture(qreal ratio) {
        const QString text = moveHereText();
        const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
        if (m_picture.isNull() || m_pictureText != text || m_pictureRtl != rtl ||
            m_picture.devicePixelRatio() != ratio) {
            const QSize size = reorderPillSize();
            m_picture = QPixmap(size * ratio);
            m_picture.setDevicePixelRatio(ratio);
            m_picture.fill(Qt::transparent);
            QPainter into(&m_picture);
            into.setRenderHint(QPainter::Antialiasing);
            paintReorderPill(into, QRect(QPoint(0, 0), size));
            m_pictureText = text;
            m_pictureRtl = rtl;
        }
        return m_picture;
    }

    void setHovered(int row) {
        if (row == m_hovered) return;
        m_hovered = row;
        update();
    }

    ResponsiveTable* m_owner;
    QAbstractItemView* m_view;
    int m_lift;
    int m_hovered = -1;
    QList<std::pair<int, QRect>> m_pills;
    QPixmap m_picture;
    QString m_pictureText;
    bool m_pictureRtl = false;
};

// The column labels above the cards, in the shares of the card line.
class ResponsiveTable::CardHeader : public QWidget {
public:
    explicit CardHeader(ResponsiveTable* owner)
        : QWidget(owner)
        , m_owner(owner) {
        setFixedHeight(look::cardHeaderPaddingY * 2 + QFontMetrics(look::cardHeaderFont()).height() +
                       (owner->m_options.styled ? look::cardHeaderGapBelow : 0));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const ResponsiveOptions& options = m_owner->m_options;
        const QAbstractItemModel* model = m_owner->m_model;
        const int lineBottom = height() - (options.styled ? look::cardHeaderGapBelow : 0);
        painter.fillRect(QRect(0, lineBottom - 1, width(), 1),
                         options.styled ? look::black : look::faintShadow);
        QRect row(0, 0, width(), lineBottom - 1);
        int start = isCheckable(model) ? look::cardCheckboxWidth : 0;
        const int end = m_owner->m_kept.size() < model->columnCount() ? look::cardChevronSpace : 0;
        QList<int> positions;
        for (int p = 0; p < m_owner->m_kept.size(); ++p)
            if (m_owner->m_kept[p] >= 0 && m_owner->m_kept[p] < model->columnCount()) positions.append(p);
        int shares = 0, spacing = 0;
        for (int k = 0; k < positions.size(); ++k) {
            shares += flexAt(options.flexValues, positions[k]);
            if (positions[k] > 0) spacing += options.mobileColumnSpacing;
        }
        const int free = std::max(0, width() - start - end - spacing);
        painter.setPen(look::black);
        for (int p : positions) {
            if (p > 0) start += options.mobileColumnSpacing;
            const int w = shares > 0 ? free * flexAt(options.flexValues, p) / shares : 0;
            // A label keeps a gap before the next one: smaller type where its share is narrow, cut last.
            const int room = std::max(0, p == positions.last() ? w : w - look::cardHeaderGap);
            const QString text = model->headerData(m_owner->m_kept[p], Qt::Horizontal).toString();
            painter.setFont(fitFont(look::cardHeaderFont(), text, room, look::cardHeaderMinimumSize));
            const QRect cell = visual(layoutDirection(), row, QRect(start, 0, room, row.height()));
            painter.drawText(cell, Qt::AlignVCenter | Qt::AlignLeading,
                             elidedToFit(painter.fontMetrics(), text, Qt::ElideRight, room));
            start += w;
        }
    }

private:
    ResponsiveTable* m_owner;
};

// One card per row: the line with the kept (or fitting) columns, a chevron when more columns exist,
// and, when open, a label-and-value line for each of the other columns.
class ResponsiveTable::CardDelegate : public QStyledItemDelegate {
public:
    explicit CardDelegate(ResponsiveTable* owner)
        : QStyledItemDelegate(owner)
        , m_owner(owner) {}

    void notifyResized(int row) { emit sizeHintChanged(m_owner->m_model->index(row, 0)); }

    [[nodiscard]] int margin() const { return m_owner->m_options.styled ? look::cardMarginY : 0; }
    [[nodiscard]] int lineHeight(int row) const { return m_owner->cardLineHeight(row); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int height = lineHeight(index.row()) + 2 * margin() + 2 * look::cardTilePaddingY;
        if (m_owner->isExpanded(index.row())) {
            const QList<int> details = m_owner->cardDetailHeights(index.row());
            if (!details.isEmpty()) height += 1 + std::accumulate(details.cbegin(), details.cend(), 0);
        }
        return {option.rect.width(), height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QAbstractItemModel* model = m_owner->m_model;
        const ResponsiveOptions& options = m_owner->m_options;
        const int row = index.row();
        const Qt::LayoutDirection direction = option.direction;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = option.rect.adjusted(0, margin(), 0, -margin());
        QColor fill = look::white;
        if (const QVariant background = index.data(Qt::BackgroundRole); background.isValid()) {
            const QColor tint = background.canConvert<QBrush>() ? background.value<QBrush>().color()
                                                                : background.value<QColor>();
            fill = QColor::fromRgbF(tint.redF() * tint.alphaF() + (1 - tint.alphaF()),
                                    tint.greenF() * tint.alphaF() + (1 - tint.alphaF()),
                                    tint.blueF() * tint.alphaF() + (1 - tint.alphaF()));
        }
        if (options.styled)
            for (int k = look::cardElevation; k > 0; --k) {
                QColor ring = look::cardShadow;
                ring.setAlpha(look::cardShadow.alpha() / k);
                painter->fillRect(card.adjusted(-k + 1, -k + 2, k - 1, k), ring);
            }
        painter->fillRect(card, fill);
        if (options.separator)
            painter->fillRect(QRect(card.left(), card.bottom(), card.width(), look::dividerThickness),
                              look::faintShadow);

        const AutoFitColumns columns = m_owner->cardColumns(row);
        const bool details = !columns.details.isEmpty();
        QRect line(card.left(), card.top() + look::cardTilePaddingY, card.width(), lineHeight(row));
        if (isCheckable(model)) {
            QStyleOptionButton box;
            box.state =
                QStyle::State_Enabled | (isSelected(model, row) ? QStyle::State_On : QStyle::State_Off);
            box.rect = visual(direction, line,
                              QRect(line.left() + (look::cardCheckboxWidth - look::cardCheckboxSide) / 2,
                                    line.top() + (line.height() - look::cardCheckboxSide) / 2,
                                    look::cardCheckboxSide, look::cardCheckboxSide));
            m_owner->m_cards->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter,
                                                     m_owner->m_cards);
        }
        const int chevronSpace = details ? look::cardChevronBox : 0;
        const int endPadding =
            details ? (options.autoFit ? look::autoFitEndPadding : look::cardEndPadding) : 0;
        painter->setFont(look::cardCellFont());
        painter->setPen(look::black);
        const QList<QRect> cells = m_owner->cardLineCells(row, option.rect, direction);
        for (int k = 0; k < columns.shown.size() && k < cells.size(); ++k) {
            const int column = columns.shown[k];
            const QRect& cell = cells[k];
            const QRect room = cell.adjusted(look::autoFitCellMargin, 0, -look::autoFitCellMargin, 0);
            const QModelIndex at = model->index(row, column);
            if (covered(row, column)) continue;
            painter->setPen(cellInk(at));
            if (!drawCellIconAndText(*painter, room, at, direction) &&
                !drawCellPicture(*painter,
                                 room.adjusted(0, look::autoFitCellMargin, 0, -look::autoFitCellMargin),
                                 at.data(Qt::DecorationRole)))
                drawCellText(*painter, room, at.data().toString(), direction, options.wrapCells);
            painter->setPen(look::black);
        }
        const bool open = m_owner->isExpanded(row);
        if (details) {
            const QRect chevron = visual(
                direction, line,
                QRect(line.right() - endPadding - chevronSpace + 1, line.top(), chevronSpace, line.height()));
            painter->save();
            painter->translate(chevron.center());
            if (open) painter->rotate(180);
            paintIcon(*painter, QRectF(-chevronSpace / 2.0, -chevronSpace / 2.0, chevronSpace, chevronSpace),
                      icons::chevronDown, look::cardChevronSize,
                      open ? look::dangerText : look::strongShadow);
            painter->restore();
        }
        if (open && details) {
            int y = line.bottom() + 1 + look::cardTilePaddingY;
            painter->fillRect(QRect(card.left(), y, card.width(), 1), look::strongShadow);
            y += 1;
            const QList<int> heights = m_owner->cardDetailHeights(row);
            for (int k = 0; k < columns.details.size(); ++k) {
                const int column = columns.details[k];
                const QRect detail = detailLine(card.width(), y, heights.value(k, look::cardDetailHeight))
                                         .translated(card.left(), 0);
                const QRect label = visual(
                    direction, detail, QRect(detail.left(), y, look::cardDetailLabelWidth, detail.height()));
                painter->setFont(look::cardDetailLabelFont());
                painter->setPen(look::black);
                painter->drawText(label, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap,
                                  model->headerData(column, Qt::Horizontal).toString());
                const int ruleX = detail.left() + look::cardDetailLabelWidth;
                painter->fillRect(visual(direction, detail, QRect(ruleX, y, 1, detail.height())),
                                  look::faintShadow);
                const QRect value =
                    visual(direction, detail,
                           QRect(ruleX + 1 + look::cardDetailGap + look::cardDetailValueMargin, y,
                                 detail.right() - ruleX - look::cardDetailGap, detail.height()));
                painter->setFont(look::cardCellFont());
                painter->setPen(cellInk(model->index(row, column)));
                if (!covered(row, column) &&
                    !drawCellIconAndText(*painter, value, model->index(row, column), direction))
                    drawCellText(*painter, value, model->index(row, column).data().toString(), direction);
                y += detail.height();
            }
        }
        painter->restore();
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QRect card = option.rect.adjusted(0, margin(), 0, -margin());
        const QRect line(card.left(), card.top(), card.width(),
                         lineHeight(index.row()) + 2 * look::cardTilePaddingY);
        if (!line.contains(mouse->position().toPoint())) return false;
        const QRect box = visual(option.direction, line,
                                 QRect(line.left(), line.top(), look::cardCheckboxWidth, line.height()));
        if (isCheckable(model) && box.contains(mouse->position().toPoint())) {
            model->setData(index, isSelected(model, index.row()) ? Qt::Unchecked : Qt::Checked,
                           Qt::CheckStateRole);
            return true;
        }
        if (m_owner->cardHasDetails(index.row()))
            m_owner->setExpanded(index.row(), !m_owner->isExpanded(index.row()));
        return true;
    }

private:
    // The card's own widget stands in the column's place (a mark, the row's buttons).
    [[nodiscard]] bool covered(int row, int column) const {
        const auto* widgets = dynamic_cast<const CardDetailWidgets*>(
            m_owner->m_cards->indexWidget(m_owner->m_model->index(row, 0)));
        return widgets && widgets->covers(column);
    }

    ResponsiveTable* m_owner;
};

namespace responsive_table {

// The view gives no press on a card that has an index widget to the card itself: a release on the card,
// outside its widgets, goes to the card's drawing here instead (its tick box, its line opening or
// closing it). `viewport` is the cards' viewport, `card` the index widget over one card.
void forwardCardRelease(QWidget* card, QObject* viewport, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || viewport != card->parentWidget()) return;
    auto* cards = qobject_cast<QAbstractItemView*>(card->parentWidget()->parentWidget());
    if (!cards) return;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = cards->indexAt(at);
    if (!index.isValid() || cards->indexWidget(index) != card) return;
    QStyleOptionViewItem option;
    option.rect = cards->visualRect(index);
    option.direction = cards->layoutDirection();
    cards->itemDelegate()->editorEvent(event, cards->model(), option, index);
}

// Follows a card widget into the viewport it is placed on, and hands that viewport's releases over it
// to forwardCardRelease.
class CardReleases : public QObject {
public:
    explicit CardReleases(QWidget* card)
        : QObject(card)
        , m_card(card) {
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_card && event->type() == QEvent::ParentChange) {
            if (m_viewport) m_viewport->removeEventFilter(this);
            m_viewport = m_card->parentWidget();
            if (m_viewport) m_viewport->installEventFilter(this);
        } else if (watched == m_viewport) {
            forwardCardRelease(m_card, watched, event);
        }
        return false;
    }

private:
    QWidget* m_card;
    QPointer<QWidget> m_viewport;
};

} // namespace responsive_table

CardCellWidget::CardCellWidget(QWidget* content, QList<int> flexValues, int position, int lineHeight,
                               QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_flex(std::move(flexValues))
    , m_position(position)
    , m_lineHeight(lineHeight) {
    m_content->setParent(this);
    new responsive_table::CardReleases(this);
}

void CardCellWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The card delegate's line: the margins, the padding, the chevron at its end; the column takes its
    // share of what is left.
    const QRect line(0, look::cardMarginY + look::cardTilePaddingY, width(), m_lineHeight);
    const int free = std::max(0, line.width() - look::cardChevronBox - look::cardEndPadding);
    int shares = 0;
    int before = 0;
    for (int p = 0; p < m_flex.size(); ++p) {
        shares += flexAt(m_flex, p);
        if (p < m_position) before += flexAt(m_flex, p);
    }
    if (shares <= 0) return;
    const int start = free * before / shares;
    const int end = free * (before + flexAt(m_flex, m_position)) / shares;
    QRect room(start, line.top(), end - start, line.height());
    if (layoutDirection() == Qt::RightToLeft) room.moveLeft(width() - room.right() - 1);
    const QSize hint = m_content->sizeHint();
    m_content->setGeometry(QRect(room.center().x() - hint.width() / 2, room.center().y() - hint.height() / 2,
                                 hint.width(), hint.height()));
    setMask(QRegion(m_content->geometry()));
}

CardDetailWidgets::CardDetailWidgets(ResponsiveTable* table, int row, QList<std::pair<int, QWidget*>> widgets,
                                     QWidget* parent)
    : QWidget(parent)
    , m_table(table)
    , m_row(row)
    , m_widgets(std::move(widgets)) {
    for (const auto& [column, widget] : m_widgets)
        widget->setParent(this);
}

bool CardDetailWidgets::covers(int column) const {
    return std::any_of(m_widgets.cbegin(), m_widgets.cend(),
                       [column](const auto& widget) { return widget.first == column; });
}

QWidget* CardDetailWidgets::widgetOf(int column) const {
    for (const auto& [at, widget] : m_widgets)
        if (at == column) return widget;
    return nullptr;
}

bool CardDetailWidgets::eventFilter(QObject* watched, QEvent* event) {
    responsive_table::forwardCardRelease(this, watched, event);
    return QWidget::eventFilter(watched, event);
}

void CardDetailWidgets::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (parentWidget() != m_watched) {
        if (m_watched) m_watched->removeEventFilter(this);
        m_watched = parentWidget();
        if (m_watched) m_watched->installEventFilter(this);
    }
    // The card delegate's opened part: under the line and its rule, one detail line per column not on
    // the line, the value after the label and its rule.
    const ResponsiveOptions& options = m_table->options();
    const int margin = options.styled ? look::cardMarginY : 0;
    const int lineHeight = m_table->cardLineHeight(m_row);
    const bool open = m_table->isExpanded(m_row);
    const AutoFitColumns columns = m_table->cardColumns(m_row);
    const QList<int>& details = columns.details;
    const QList<int> heights = m_table->cardDetailHeights(m_row);
    const QList<QRect> cells = m_table->cardLineCells(m_row, rect(), layoutDirection());
    const QRect card(0, margin, width(), height() - 2 * margin);
    QRegion shown;
    for (const auto& [column, widget] : m_widgets) {
        // A widget that expands (one that fills its table cell) takes its place's whole width.
        const bool fills = widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        if (const qsizetype k = columns.shown.indexOf(column); k >= 0 && k < cells.size()) {
            // A widget that cannot shrink (a tile of a fixed size) is centred at its own size.
            QSize hint = widget->sizeHint().boundedTo(cells[k].size()).expandedTo(widget->minimumSize());
            if (fills) {
                hint.setWidth(cells[k].width());
                // Chips that wrap: as tall as their lines at that width, within the line.
                if (widget->hasHeightForWidth())
                    hint.setHeight(std::min(widget->heightForWidth(hint.width()), cells[k].height()));
            }
            widget->setGeometry(QRect(cells[k].center().x() - hint.width() / 2,
                                      cells[k].center().y() - hint.height() / 2, hint.width(),
                                      hint.height()));
            widget->show();
            shown += widget->geometry();
            continue;
        }
        const qsizetype at = details.indexOf(column);
        if (!open || at < 0) {
            widget->hide();
            continue;
        }
        const int top = card.top() + 2 * look::cardTilePaddingY + lineHeight + 1 +
                        std::accumulate(heights.cbegin(), heights.cbegin() + at, 0);
        const QRect detail = detailLine(card.width(), top, heights.value(at, look::cardDetailHeight));
        const int valueX = detailValueX(detail);
        QSize hint = widget->sizeHint()
                         .boundedTo(QSize(detail.right() - valueX, detail.height()))
                         .expandedTo(widget->minimumSize());
        if (fills) {
            hint.setWidth(detail.right() - valueX);
            // Chips that wrap: as tall as their lines at that width, within the detail line.
            if (widget->hasHeightForWidth())
                hint.setHeight(std::min(widget->heightForWidth(hint.width()), detail.height()));
        }
        const QRect place(valueX, top + (detail.height() - hint.height()) / 2, hint.width(), hint.height());
        widget->setGeometry(visual(layoutDirection(), rect(), place));
        widget->show();
        shown += widget->geometry();
    }
    // Nothing shown: a single point in the card's outer margin, so that the card takes every press.
    setMask(shown.isEmpty() ? QRegion(0, 0, 1, 1) : shown);
}

ResponsiveTable::ResponsiveTable(QAbstractItemModel* model, QList<int> keptColumns, ResponsiveOptions options,
                                 QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_kept(std::move(keptColumns))
    , m_options(std::move(options))
    , m_table(new QTableView)
    , m_cards(new QListView)
    , m_header(nullptr)
    , m_cardsPage(new QWidget)
    , m_delegate(new CardDelegate(this)) {
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    // Before the model: a change of style lays the items out again, at whatever size the view has.
    useSteadyPaintStyle(m_table);
    m_table->setHorizontalHeader(new FittingHeader(m_table));
    m_table->setModel(model);
    m_table->setItemDelegate(new TableCellDelegate(m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(look::tableDataRowHeight);
    m_table->horizontalHeader()->setFixedHeight(look::tableHeadingRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One line per cell, cut with an ellipsis: wrapping lays every cell's text out anew on each frame.
    m_table->setWordWrap(false);
    stack->addWidget(m_table);

    auto* column = new QVBoxLayout(m_cardsPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new CardHeader(this);
    m_header->setParent(m_cardsPage);
    column->addWidget(m_header);
    useSteadyPaintStyle(m_cards);
    m_cards->setModel(model);
    m_cards->setItemDelegate(m_delegate);
    m_cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setMouseTracking(true);
    m_cards->setLayoutMode(QListView::Batched);
    m_cards->setBatchSize(500);
    // A card is as wide as the view: laid out at the width the hidden view had, the cards were wider
    // than the window, with their chevrons out of sight and a sideways scroll bar.
    m_cards->setResizeMode(QListView::Adjust);
    if (!m_options.scrollable) {
        m_cards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_cards->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        if (m_options.autoFit || m_options.lineFitsMarks) m_cards->viewport()->installEventFilter(this);
    }
    column->addWidget(m_cards, 1);
    // Cards as tall as all of them leave the room below them empty, under the last card.
    if (!m_options.scrollable) column->addStretch(1);
    stack->addWidget(m_cardsPage);

    m_tableReorder = new ReorderLayer(this, m_table, 0);
    m_cardsReorder = new ReorderLayer(this, m_cards, look::reorderCardLift + reorderPillSize().height() / 2);
    auto changed = [this] {
        m_anySelected.reset();
        m_expanded.resize(m_model->rowCount(), m_options.expanded);
        m_tableReorder->refresh();
        m_cardsReorder->refresh();
        fitCardsHeight();
    };
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    // The card header and the cards' detail labels paint the headers themselves.
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
        m_header->update();
        m_cards->viewport()->update();
    });
    // A column the table hides or shows again leaves or joins the cards too.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int, int oldSize, int newSize) {
                if ((oldSize == 0) == (newSize == 0)) return;
                m_header->update();
                m_cards->doItemsLayout();
                m_cards->viewport()->update();
                fitCardsHeight();
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this, changed] {
        m_expanded.fill(m_options.expanded);
        changed();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this, changed](const QModelIndex&, int first, int last) {
                m_expanded.insert(first, last - first + 1, m_options.expanded);
                changed();
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this, changed](const QModelIndex&, int first, int last) {
                m_expanded.remove(first, last - first + 1);
                changed();
            });
    m_expanded.fill(m_options.expanded, model->rowCount());
}

ResponsiveTable::~ResponsiveTable() = default;

bool ResponsiveTable::showsCards() const {
    return static_cast<QStackedLayout*>(layout())->currentWidget() == m_cardsPage;
}

void ResponsiveTable::setKeptColumns(QList<int> keptColumns) {
    m_kept = std::move(keptColumns);
    m_header->update();
    refitCards();
}

void ResponsiveTable::refitCards() {
    m_cards->doItemsLayout();
    m_cards->viewport()->update();
    fitCardsHeight();
}

void ResponsiveTable::fitCardsHeight() {
    if (m_options.scrollable) return;
    if (!showsCards()) {
        // The table's page alone sets the height: the stack counts its hidden page too, and the cards'
        // list, as tall as all its cards, would stretch the table's frame far below its last row.
        m_cards->setMinimumHeight(0);
        m_cards->setMaximumHeight(QWIDGETSIZE_MAX);
        m_cardsPage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        return;
    }
    m_cardsPage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Every card in full, opened parts included: the page around them scrolls, never the cards alone.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, m_cards->viewport()->width(), 0);
    int height = 2 * m_cards->frameWidth();
    for (int row = 0; row < m_model->rowCount(); ++row)
        height += m_delegate->sizeHint(option, m_model->index(row, 0)).height();
    m_cards->setFixedHeight(height);
}

bool ResponsiveTable::isExpanded(int row) const {
    return row >= 0 && row < m_expanded.size() && m_expanded[row] && cardHasDetails(row);
}

void ResponsiveTable::setExpanded(int row, bool expanded) {
    if (row < 0 || row >= m_expanded.size() || m_expanded[row] == expanded) return;
    m_expanded[row] = expanded;
    m_delegate->notifyResized(row);
    m_cardsReorder->refresh();
    fitCardsHeight();
}

bool ResponsiveTable::cardHasDetails(int row) const {
    return !cardColumns(row).details.isEmpty();
}

QList<QRect> ResponsiveTable::cardLineCells(int row, const QRect& item, Qt::LayoutDirection direction) const {
    return lineCells(row, item, direction, cardLineHeight(row));
}

int ResponsiveTable::cardLineHeight(int row) const {
    const int base = m_options.rowHeight.value_or(look::cardLineHeight);
    if (!m_options.lineFitsMarks) return base;
    const auto* widgets =
        dynamic_cast<const CardDetailWidgets*>(m_cards->indexWidget(m_model->index(row, 0)));
    if (!widgets) return base;
    // The places' widths do not depend on the line's height.
    const QList<int> shown = cardColumns(row).shown;
    const QList<QRect> cells =
        lineCells(row, QRect(0, 0, m_cards->viewport()->width(), 0), Qt::LeftToRight, base);
    int height = base;
    for (int k = 0; k < shown.size() && k < cells.size(); ++k) {
        const QWidget* widget = widgets->widgetOf(shown[k]);
        if (!widget) continue;
        const bool fills = widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        height =
            std::max(height, fills && widget->hasHeightForWidth() ? widget->heightForWidth(cells[k].width())
                                                                  : widget->sizeHint().height());
    }
    return height;
}

QList<int> ResponsiveTable::cardDetailHeights(int row) const {
    const QList<int> details = cardColumns(row).details;
    QList<int> heights(details.size(), look::cardDetailHeight);
    if (!m_options.lineFitsMarks) return heights;
    const auto* widgets =
        dynamic_cast<const CardDetailWidgets*>(m_cards->indexWidget(m_model->index(row, 0)));
    if (!widgets) return heights;
    const QRect detail = detailLine(m_cards->viewport()->width(), 0, look::cardDetailHeight);
    const int valueWidth = detail.right() - detailValueX(detail);
    for (int k = 0; k < details.size(); ++k) {
        const QWidget* widget = widgets->widgetOf(details[k]);
        if (!widget) continue;
        const bool fills = widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        const int needs = fills && widget->hasHeightForWidth() ? widget->heightForWidth(valueWidth)
                                                               : widget->sizeHint().height();
        heights[k] = std::max(heights[k], needs + 2 * look::cardTilePaddingY);
    }
    return heights;
}

QList<QRect> ResponsiveTable::lineCells(int row, const QRect& item, Qt::LayoutDirection direction,
                                        int height) const {
    const int margin = m_options.styled ? look::cardMarginY : 0;
    const QRect card = item.adjusted(0, margin, 0, -margin);
    const QRect line(card.left(), card.top() + look::cardTilePaddingY, card.width(), height);
    const AutoFitColumns columns = cardColumns(row);
    const bool details = !columns.details.isEmpty();
    const int start = isCheckable(m_model) ? look::cardCheckboxWidth : 0;
    const int chevronSpace = details ? look::cardChevronBox : 0;
    const int endPadding = details ? (m_options.autoFit ? look::autoFitEndPadding : look::cardEndPadding) : 0;
    const auto shareOf = [this](int column) {
        return flexAt(m_options.flexValues, m_options.autoFit ? column : int(m_kept.indexOf(column)));
    };
    int spacing = 0, shares = 0;
    for (int k = 0; k < columns.shown.size(); ++k) {
        shares += shareOf(columns.shown[k]);
        if (k > 0 && !m_options.autoFit) spacing += m_options.mobileColumnSpacing;
    }
    const int free = std::max(0, line.width() - start - chevronSpace - endPadding - spacing);
    QList<QRect> cells;
    int x = line.left() + start;
    for (int k = 0; k < columns.shown.size(); ++k) {
        if (k > 0 && !m_options.autoFit) x += m_options.mobileColumnSpacing;
        const int w = shares > 0 ? free * shareOf(columns.shown[k]) / shares : 0;
        cells.append(visual(direction, line, QRect(x, line.top(), w, line.height())));
        x += w;
    }
    return cells;
}

AutoFitColumns ResponsiveTable::cardColumns(int row) const {
    // A column the table hides (a tick column out of select mode, an ID for wide windows only) is not on
    // the card either.
    QList<int> visible;
    for (int column = 0; column < m_model->columnCount(); ++column)
        if (!m_table->isColumnHidden(column)) visible.append(column);
    AutoFitColumns result;
    if (!m_options.autoFit) {
        for (int column : m_kept)
            if (visible.contains(column)) result.shown.append(column);
        for (int column : visible)
            if (!m_kept.contains(column)) result.details.append(column);
        return result;
    }
    const QFontMetrics metrics(look::cardCellFont());
    QList<int> widths;
    widths.reserve(visible.size());
    for (int column : visible)
        widths.append(metrics.horizontalAdvance(m_model->index(row, column).data().toString()) +
                      2 * look::autoFitCellMargin);
    int available = m_cards->viewport()->width();
    if (isCheckable(m_model)) available -= look::cardCheckboxWidth;
    result = autoFitColumns(widths, available);
    for (QList<int>* places : {&result.shown, &result.details})
        for (int& place : *places)
            place = visible[place];
    return result;
}

bool ResponsiveTable::anySelected() const {
    if (!m_anySelected) m_anySelected = selectionOf(m_model).contains(true);
    return *m_anySelected;
}

QList<int> ResponsiveTable::reorderRows() const {
    if (!m_options.onReorderTarget) return {};
    return reorderTargets(selectionOf(m_model));
}

void ResponsiveTable::chooseLayout() {
    auto* stack = static_cast<QStackedLayout*>(layout());
    const bool cards = !isLandscape(this);
    QWidget* wanted = cards ? m_cardsPage : static_cast<QWidget*>(m_table);
    if (cards) loadCardFonts();
    if (stack->currentWidget() != wanted) stack->setCurrentWidget(wanted);
    m_tableReorder->refresh();
    m_cardsReorder->refresh();
    fitCardsHeight();
}

bool ResponsiveTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) chooseLayout();
    // Measured cards put more or fewer columns in their opened parts as the width changes.
    if (watched == m_cards->viewport() && event->type() == QEvent::Resize) fitCardsHeight();
    return QWidget::eventFilter(watched, event);
}

void ResponsiveTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The choice follows the window's width, not this widget's.
    if (QWidget* top = window(); top != m_watchedWindow) {
        if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    chooseLayout();
}

} // namespace velmora

#include "moc_responsive_table.cpp"
