#include "features/catalog/catalog_lists.h"

#include "features/catalog/catalog_look.h"
#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "models/commerce/product_records.h"
#include "net/remote_picture.h"
#include "ui/buttons.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/responsive_table.h"

#include <QCoroCore>
#include <QPainter>
#include <QScrollArea>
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

void fitTableHeight(ResponsiveTable* table, int rows, int rowHeight, int headingHeight) {
    if (isLandscape(table)) {
        table->setFixedHeight(rows * rowHeight + headingHeight + 2 * table->table()->frameWidth());
    } else {
        // The cards: each as tall as its line (and its opened part), the page scrolling them as one.
        table->setMinimumHeight(0);
        table->setMaximumHeight(QWIDGETSIZE_MAX);
    }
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
