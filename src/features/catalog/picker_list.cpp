#include "features/catalog/picker_list.h"

#include "core/clock.h"
#include "features/catalog/catalog_look.h"
#include "net/remote_picture.h"
#include "ui/app_theme.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace velmora::catalog {

namespace picker_list {

constexpr IconGlyph brokenPicture = solidIcon(0xF03E); // image
constexpr IconGlyph grip = solidIcon(0xF58E);          // grip lines
constexpr IconGlyph squareChecked = solidIcon(0xF14A);
constexpr IconGlyph squareEmpty = regularIcon(0xF0C8);
constexpr IconGlyph circleDot = solidIcon(0xF192);
constexpr IconGlyph circleEmpty = regularIcon(0xF111);

bool isHeader(PickerRow::Kind kind) {
    return kind == PickerRow::Kind::header || kind == PickerRow::Kind::dividedHeader;
}

// Draws one row; `rect` is the row's own rectangle, mirrored in a right-to-left list.
void paintRow(QPainter& painter, const QRect& rect, Qt::LayoutDirection direction, const PickerRow& row,
              PickerRows& rows, bool current, bool focused) {
    const auto visual = [&](const QRect& logical) { return QStyle::visualRect(direction, rect, logical); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = AppTheme::palette().color1;
    if (isHeader(row.kind)) {
        if (row.kind == PickerRow::Kind::dividedHeader) {
            painter.setPen(look::dividerLine);
            painter.drawLine(rect.topLeft() + QPoint(0, 1), rect.topRight() + QPoint(0, 1));
        }
        painter.setPen(look::greyText);
        painter.setFont(look::pickerGroupFont());
        const QRect text = visual(rect.adjusted(look::pickerRowPadding, 0, -look::pickerRowPadding, 0));
        painter.drawText(text, Qt::AlignVCenter | QStyle::visualAlignment(direction, Qt::AlignLeft),
                         elidedToFit(painter.fontMetrics(), row.name, Qt::ElideRight, text.width()));
        painter.restore();
        return;
    }
    if (row.chosen) {
        QColor tint = primary;
        tint.setAlphaF(look::pickerChosenTint);
        painter.fillRect(rect, tint);
    }
    if (current && focused) {
        painter.setPen(QPen(primary, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    int x = rect.left() + look::pickerRowPadding;
    const auto box = [&](int width) {
        const QRect logical(x, rect.top(), width, rect.height());
        x += width + look::pickerRowGap;
        return visual(logical);
    };
    if (row.kind == PickerRow::Kind::ordered)
        paintIcon(painter, box(look::pickerHandleWidth), grip, look::pickerIconSize * 0.8, look::greyText);
    const bool radio = row.kind == PickerRow::Kind::single;
    const IconGlyph mark =
        radio ? (row.chosen ? circleDot : circleEmpty) : (row.chosen ? squareChecked : squareEmpty);
    paintIcon(painter, box(look::pickerMarkSize), mark, look::pickerMarkSize,
              row.chosen ? primary : look::greyText);
    if (row.kind == PickerRow::Kind::ordered) {
        painter.setPen(primary);
        painter.setFont(look::pickerNumberFont());
        painter.drawText(box(look::pickerNumberWidth), Qt::AlignCenter,
                         QStringLiteral("%1.").arg(row.number));
    }
    const QSize pictureBox = rows.pictureBox();
    const QRect picture = visual(QRect(rect.right() - look::pickerRowPadding - pictureBox.width(),
                                       rect.top() + (rect.height() - pictureBox.height()) / 2,
                                       pictureBox.width(), pictureBox.height()));
    const QRect name = visual(QRect(
        x, rect.top(), rect.right() - look::pickerRowPadding - pictureBox.width() - look::pickerRowGap - x,
        rect.height()));
    painter.setPen(look::selectorValueText);
    painter.setFont(look::pickerRowFont());
    painter.drawText(name, Qt::AlignVCenter | QStyle::visualAlignment(direction, Qt::AlignLeft),
                     elidedToFit(painter.fontMetrics(), row.name, Qt::ElideRight, name.width()));
    if (row.picture.isEmpty()) {
        paintIcon(painter, picture, rows.fallback(), look::pickerIconSize, primary);
    } else if (rows.pictureFailed(row.picture)) {
        paintIcon(painter, picture, brokenPicture, look::pickerBrokenIconSize, look::greyText);
    } else if (const QImage image = rows.picture(row.picture); !image.isNull()) {
        const QSize fitted = image.size().scaled(picture.size(), Qt::KeepAspectRatio);
        const QRect target(picture.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    }
    painter.restore();
}

class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(PickerRows* rows, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_rows(rows) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* view = qobject_cast<const PickerList*>(option.widget);
        if (view && view->dragging() && view->currentIndex() == index) return; // drawn floating instead
        paintRow(*painter, option.rect, option.direction, m_rows->row(index.row()), *m_rows,
                 option.state & QStyle::State_HasFocus, option.state & QStyle::State_HasFocus);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, look::pickerRowHeight};
    }

private:
    PickerRows* m_rows;
};

} // namespace picker_list

PickerRows::PickerRows(IconGlyph fallback, QSize pictureBox, int decodeWidth, QObject* parent)
    : QAbstractListModel(parent)
    , m_fallback(fallback)
    , m_pictureBox(pictureBox)
    , m_decodeWidth(decodeWidth) {}

void PickerRows::setRows(QList<PickerRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PickerRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PickerRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const PickerRow& row = m_rows[index.row()];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.number > 0 ? QStringLiteral("%1. %2").arg(row.number).arg(row.name) : row.name;
    if (role == Qt::CheckStateRole && !picker_list::isHeader(row.kind))
        return row.chosen ? Qt::Checked : Qt::Unchecked;
    return {};
}

QImage PickerRows::picture(const QString& address) {
    if (const auto found = m_pictures.constFind(address); found != m_pictures.cend()) return *found;
    if (m_asked.contains(address)) return {};
    m_asked.insert(address);
    QPointer<PickerRows> self(this);
    QCoro::connect(net::remotePicture(address, m_decodeWidth), this, [self, address](const QImage& image) {
        if (!self) return;
        if (image.isNull())
            self->m_failed.insert(address);
        else
            self->m_pictures.insert(address, image);
        for (int k = 0; k < self->m_rows.size(); ++k)
            if (self->m_rows[k].picture == address) {
                const QModelIndex at = self->index(k);
                emit self->dataChanged(at, at);
            }
    });
    return {};
}

PickerList::PickerList(QWidget* parent)
    : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    m_scrollTimer.setSingleShot(false);
    connect(&m_scrollTimer, &QTimer::timeout, this, &PickerList::autoScroll);
}

void PickerList::setRows(PickerRows* rows) {
    setModel(rows);
    setItemDelegate(new picker_list::RowDelegate(rows, this));
}

PickerRows* PickerList::rows() const {
    return qobject_cast<PickerRows*>(model());
}

int PickerList::firstOrdered() const {
    const PickerRows* r = rows();
    for (int k = 0; r && k < r->rowCount(); ++k)
        if (r->row(k).kind == PickerRow::Kind::ordered) return k;
    return -1;
}

int PickerList::orderedCount() const {
    const PickerRows* r = rows();
    int count = 0;
    for (int k = 0; r && k < r->rowCount(); ++k)
        count += r->row(k).kind == PickerRow::Kind::ordered ? 1 : 0;
    return count;
}

QRect PickerList::handleRect(int row) const {
    const QRect rect = visualRect(model()->index(row, 0));
    const QRect logical(rect.left(), rect.top(),
                        look::pickerRowPadding + look::pickerHandleWidth + look::pickerRowGap / 2,
                        rect.height());
    return QStyle::visualRect(layoutDirection(), rect, logical);
}

int PickerList::gapAt(int y) const {
    const int first = firstOrdered();
    const int count = orderedCount();
    if (first < 0) return 0;
    for (int k = 0; k < count; ++k) {
        const QRect rect = visualRect(model()->index(first + k, 0));
        if (y < rect.center().y()) return k;
    }
    return count;
}

void PickerList::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    m_pressRow = at.isValid() ? at.row() : -1;
    if (event->button() == Qt::LeftButton && at.isValid() && rows() &&
        rows()->row(at.row()).kind == PickerRow::Kind::ordered &&
        handleRect(at.row()).contains(event->position().toPoint())) {
        m_dragRow = at.row();
        m_dragY = event->position().toPoint().y();
        m_grabOffset = m_dragY - visualRect(at).top();
        setCurrentIndex(at);
        viewport()->setCursor(Qt::ClosedHandCursor);
        Clock::start(m_scrollTimer, look::pickerAutoScrollMs);
        viewport()->update();
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void PickerList::mouseMoveEvent(QMouseEvent* event) {
    if (dragging()) {
        m_dragY = event->position().toPoint().y();
        viewport()->update();
        event->accept();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool onHandle = at.isValid() && rows() && rows()->row(at.row()).kind == PickerRow::Kind::ordered &&
                          handleRect(at.row()).contains(event->position().toPoint());
    viewport()->setCursor(onHandle ? Qt::OpenHandCursor : Qt::PointingHandCursor);
    QListView::mouseMoveEvent(event);
}

void PickerList::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging()) {
        const int from = m_dragRow - firstOrdered();
        const int to = gapAt(event->position().toPoint().y());
        m_dragRow = -1;
        m_scrollTimer.stop();
        viewport()->setCursor(Qt::PointingHandCursor);
        viewport()->update();
        event->accept();
        if (from != to && from + 1 != to) emit rowMoved(from, to);
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool same = at.isValid() && at.row() == m_pressRow;
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && same && rows() &&
        !picker_list::isHeader(rows()->row(at.row()).kind))
        emit rowTapped(at.row());
}

void PickerList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex at = currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        at.isValid() && rows() && !picker_list::isHeader(rows()->row(at.row()).kind)) {
        emit rowTapped(at.row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void PickerList::autoScroll() {
    if (!dragging()) {
        m_scrollTimer.stop();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    if (m_dragY < look::pickerAutoScrollEdge)
        bar->setValue(bar->value() - look::pickerAutoScrollStep);
    else if (m_dragY > viewport()->height() - look::pickerAutoScrollEdge)
        bar->setValue(bar->value() + look::pickerAutoScrollStep);
    viewport()->update();
}

void PickerList::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (!dragging() || !rows()) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    // Where the row would land, then the row itself as a raised card under the pointer.
    const int gap = gapAt(m_dragY);
    const int first = firstOrdered();
    const int count = orderedCount();
    const QRect last = visualRect(model()->index(first + count - 1, 0));
    const int lineY = gap < count ? visualRect(model()->index(first + gap, 0)).top() : last.bottom();
    painter.setPen(QPen(AppTheme::palette().color1, 2));
    painter.drawLine(0, lineY, viewport()->width(), lineY);
    QRect card = visualRect(model()->index(m_dragRow, 0));
    card.moveTop(m_dragY - m_grabOffset);
    paintSoftShadow(painter, QRectF(card), look::optionRowRadius, look::softShadow,
                    look::pickerDragShadowBlur);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::white);
    painter.drawRoundedRect(QRectF(card), look::optionRowRadius, look::optionRowRadius);
    picker_list::paintRow(painter, card, layoutDirection(), rows()->row(m_dragRow), *rows(), false, false);
}

} // namespace velmora::catalog

#include "moc_picker_list.cpp"
