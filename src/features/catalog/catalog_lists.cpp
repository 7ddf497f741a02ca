#include "features/catalog/catalog_lists.h"

#include "features/catalog/catalog_look.h"
#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "l10n/language_change.h"
#include "navigation/list_query.h"
#include "net/remote_picture.h"
#include "net/row_pictures.h"
#include "ui/active_icon.h"
#include "ui/buttons.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/window_watch.h"

#include <QApplication>
#include <QCoroCore>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace catalog_lists {

class PictureCell : public media::TableImage {
public:
    PictureCell(const std::optional<QString>& address, qint64 id, int width)
        : media::TableImage(address, id, QStringLiteral("home"), width)
        , m_address(address) {
        if (!showsMissingIcon()) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        if (!showsMissingIcon()) openPicture(m_address);
    }

private:
    std::optional<QString> m_address;
};

class SquarePicture : public QWidget {
public:
    SquarePicture(const QString& address, int side, int decodeWidth, bool cover, qreal missingSize)
        : m_cover(cover)
        , m_missingSize(missingSize) {
        setFixedSize(side, side);
        if (address.isEmpty()) {
            m_missing = true;
            return;
        }
        QPointer<SquarePicture> self(this);
        QCoro::connect(net::remotePicture(address, decodeWidth), this, [self](const QImage& image) {
            if (!self) return;
            self->m_picture = image;
            self->m_missing = image.isNull();
            self->update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_missing) {
            paintIcon(painter, rect(), regularIcon(0xF03E), m_missingSize, look::missingImageIcon);
            return;
        }
        if (m_picture.isNull()) return;
        const QSizeF drawn =
            QSizeF(m_picture.size())
                .scaled(QSizeF(size()), m_cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        painter.setClipRect(rect());
        painter.drawImage(
            QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn),
            m_picture);
    }

private:
    QImage m_picture;
    bool m_missing = false;
    bool m_cover;
    qreal m_missingSize;
};

// Runs its action whenever the watched widget changes size.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget* watched, std::function<void()> action)
        : QObject(watched)
        , m_action(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace catalog_lists

void onResized(QWidget* widget, std::function<void()> action) {
    new catalog_lists::ResizeWatch(widget, std::move(action));
}

QString firstPhotoAddress(const ProductEntity& p) {
    return p.productPhotoDTOs && !p.productPhotoDTOs->isEmpty()
               ? p.productPhotoDTOs->first().imageURLString.value_or(QString())
               : QString();
}

QWidget* squarePicture(const QString& address, int side, int decodeWidth, bool cover, qreal missingSize) {
    return new catalog_lists::SquarePicture(address, side, decodeWidth, cover, missingSize);
}

QWidget* rowPictureCell(const std::optional<QString>& address, qint64 id, int width) {
    return new catalog_lists::PictureCell(address, id, width);
}

void openPicture(const std::optional<QString>& address, std::optional<qint64> photoId) {
    if (address.value_or(QString()).isEmpty()) return;
    MediaEntity media;
    media.photoID = photoId;
    media.imageURLString = address;
    media::openImageViewer(media, QStringLiteral("home"));
}

QVariant rowPicture(net::RowPictures& pictures, const std::optional<QString>& address) {
    return pictures.decoration(address.value_or(QString()), missingPictureImage());
}

net::RowPictures* newRowPictures(int width, std::function<void()> arrived, QObject* parent) {
    return new net::RowPictures(width, std::move(arrived), parent);
}

QPixmap headerTickBox(bool ticked) {
    QStyleOptionButton box;
    const int side = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    box.rect = QRect(0, 0, side, side);
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    return picture;
}

void fitColumns(QTableView* view, const QList<ColumnWidth>& widths) {
    QHeaderView* header = view->horizontalHeader();
    int fixed = 0;
    int shares = 0;
    for (const ColumnWidth& w : widths) {
        fixed += w.fixed;
        shares += w.share;
    }
    const int free = std::max(0, view->viewport()->width() - fixed);
    int given = 0;
    int lastShared = -1;
    for (int c = 0; c < widths.size(); ++c)
        if (widths[c].share > 0) lastShared = c;
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c].share == 0) {
            header->resizeSection(c, widths[c].fixed);
            continue;
        }
        // The last shared column takes what the rounding left.
        const int width = c == lastShared ? free - given : free * widths[c].share / std::max(1, shares);
        given += width;
        header->resizeSection(c, width);
    }
}

CatalogTable catalogTable(QAbstractItemModel* model, QList<int> cardColumns, ResponsiveOptions options,
                          int rowHeight, int headingHeight) {
    CatalogTable out;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    options.scrollable = false;
    out.table = new ResponsiveTable(model, std::move(cardColumns), std::move(options));
    QTableView* view = out.table->table();
    view->setWordWrap(true); // the names stand one language to a line
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setFixedHeight(headingHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(out.table);
    out.panel = new ListStatePanel(content);
    out.panel->textLabel()->setFont(look::listEmptyFont());
    out.panel->textLabel()->setWordWrap(true);
    out.panel->setContentsMargins(0, look::listEmptyTop, 0, 0);
    column->addWidget(out.panel);
    column->addStretch(1);
    out.scroll = new QScrollArea;
    out.scroll->setWidgetResizable(true);
    out.scroll->setFrameShape(QFrame::NoFrame);
    out.scroll->setWidget(content);
    out.scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    out.body = out.scroll;
    return out;
}

void fitTableHeight(ResponsiveTable* table, int rows, int rowHeight, int headingHeight) {
    if (isLandscape(table)) {
        table->setFixedHeight(rows * rowHeight + headingHeight + 2 * table->table()->frameWidth());
    } else {
        // The cards: each as tall as its line (and its opened part), the page scrolling them as one.
        table->setMinimumHeight(0);
        table->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

QWidget* centredCell(QWidget* content) {
    auto* host = new QWidget;
    host->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 0, Qt::AlignCenter);
    return host;
}

QWidget* activeMark(const std::optional<bool>& isActive) {
    const bool active = isActive == true;
    auto* mark = new ActiveIcon(active, look::listActiveIconSize);
    mark->setObjectName(active ? QStringLiteral("active") : QStringLiteral("inactive"));
    return mark;
}

ActionButton* rowButton(ThemeColor colour, IconGlyph icon, std::function<void()> action, const QString& title,
                        bool requiresEdit, const QString& name) {
    auto* button = new ActionButton(std::move(colour), icon, std::move(action),
                                    {.title = title,
                                     .requiresEdit = requiresEdit,
                                     .size = look::listActionSize,
                                     .iconSize = look::listActionIconSize});
    button->setObjectName(name);
    button->setAccessibleName(title);
    return button;
}

QWidget* buttonRow(const QList<QWidget*>& buttons) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return box;
}

QAbstractButton* titleIconButton(IconGlyph icon, std::function<void()> action) {
    auto* button =
        new StyledIconButton(AppTheme::dashAddEditButton(), icon, look::listAddIconSize, std::move(action));
    button->setFixedSize(look::listAddSide, look::listAddSide);
    return button;
}

QAbstractButton* titleAddButton(std::function<void()> add) {
    QAbstractButton* button = titleIconButton(icons::plus, std::move(add));
    button->setObjectName(QStringLiteral("add"));
    return button;
}

void ListPage::setHowTo(QWidget* fresh) {
    if (howTo) {
        delete topRow->replaceWidget(howTo, fresh);
        howTo->deleteLater();
    } else {
        topRow->addWidget(fresh);
    }
    howTo = fresh;
}

ListPage buildListPage(QWidget* page, ListQueryBase& list, QAbstractItemModel* model, ListPageSpec spec) {
    ListPage out;
    out.top = new QWidget;
    out.topRow = new QHBoxLayout(out.top);
    out.topRow->setContentsMargins(0, 0, 0, 0);
    out.topRow->setSpacing(look::listTopGap);
    out.add = titleAddButton(std::move(spec.add));
    out.topRow->addWidget(out.add);
    out.topRow->addStretch(1);
    CatalogTable table =
        catalogTable(model, spec.cardColumns, std::move(spec.options), spec.rowHeight, spec.headingHeight);
    out.table = table.table;
    out.panel = table.panel;
    bindStatePanel(out.panel, &list);
    out.frame = new TitleWidget(table.body, false, QString(),
                                {.loadingBoolToCheck = true, .topChild = out.top}, page);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(out.frame);
    QObject::connect(&list, &ListQueryBase::changed, page, spec.redraw);
    QObject::connect(model, &QAbstractItemModel::modelReset, page, spec.placeRows);
    l10n::onLanguageChanged(page, [spec] {
        spec.retranslate();
        spec.placeRows();
        spec.redraw();
    });
    onWindowResized(page, spec.redraw);
    // The columns share the table's width as it is laid out.
    onResized(out.table->table()->viewport(), spec.redraw);
    return out;
}

void placeRowActions(ResponsiveTable* table, int row, int column,
                     const std::function<QList<QWidget*>()>& buttons, const QList<int>& cardFlex,
                     int cardPosition, int cardHeight, QWidget*& previous) {
    QAbstractItemModel* model = table->table()->model();
    const QList<QWidget*> inTable = buttons();
    table->table()->setIndexWidget(model->index(row, column), centredCell(buttonRow(inTable)));
    table->cards()->setIndexWidget(
        model->index(row, 0), new CardCellWidget(buttonRow(buttons()), cardFlex, cardPosition, cardHeight));
    for (QWidget* button : inTable) {
        if (previous) QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

ActionButton* rowActionAt(ResponsiveTable* table, int row, int column, const QString& name) {
    QWidget* cell = table->table()->indexWidget(table->table()->model()->index(row, column));
    return cell ? cell->findChild<ActionButton*>(name) : nullptr;
}

EditorForm editorForm() {
    EditorForm out;
    out.form = new QWidget;
    out.column = new QVBoxLayout(out.form);
    out.column->setContentsMargins(look::editorPadding, look::editorPadding, look::editorPadding,
                                   look::editorPadding);
    out.column->setSpacing(look::editorGap);
    out.scroll = new QScrollArea;
    out.scroll->setWidgetResizable(true);
    out.scroll->setFrameShape(QFrame::NoFrame);
    out.scroll->setWidget(out.form);
    // The form lies on the page's own ground.
    out.scroll->viewport()->setAutoFillBackground(false);
    out.form->setAutoFillBackground(false);
    return out;
}

} // namespace velmora::catalog
