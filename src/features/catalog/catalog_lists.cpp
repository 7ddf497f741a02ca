#include "features/catalog/catalog_lists.h"

#include "features/catalog/catalog_look.h"
#include "features/media/image_viewer.h"
#include "features/media/table_image.h"
#include "models/commerce/product_records.h"
#include "ui/buttons.h"
#include "ui/look.h"
#include "ui/responsive_table.h"
#include "ui/transparent_scroll.h"

#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace catalog_lists {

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
    return new media::TableImage(address, {.decodeWidth = decodeWidth,
                                           .box = QSize(side, side),
                                           .margin = 0,
                                           .cover = cover,
                                           .missingSize = missingSize});
}

QWidget* rowPictureCell(const std::optional<QString>& address, qint64 id, int width) {
    return new media::TableImage(address, {.width = width, .opens = true}, id, QStringLiteral("home"));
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
    // The form lies on the page's own ground.
    out.scroll = transparentScroll(out.form);
    out.form->setAutoFillBackground(false);
    return out;
}

} // namespace velmora::catalog
