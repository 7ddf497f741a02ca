#include "features/media/advertise_images_picker.h"

#include "core/clock.h"
#include "core/store_languages.h"
#include "features/media/image_viewer.h"
#include "features/media/media_look.h"
#include "features/media/product_picking.h"
#include "features/media/table_image.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "models/store/stored_language.h"
#include "net/remote_picture.h"
#include "platform/file_dialogs.h"
#include "ui/app_theme.h"
#include "ui/busy_ring.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/orient_row_column.h"
#include "ui/tab_chain.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::media {
namespace advertise_images {

constexpr IconGlyph editIcon = solidIcon(0xF304);
constexpr IconGlyph removeIcon = solidIcon(0xF00D);
constexpr IconGlyph handleIcon = solidIcon(0xF0C9);
constexpr IconGlyph brokenIcon = solidIcon(0xF03E);

QToolButton* roundButton(IconGlyph icon, const QColor& colour, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(iconPixmap(icon, look::advertRoundIcon, colour));
    button->setIconSize(QSize(int(look::advertRoundIcon), int(look::advertRoundIcon)));
    button->setFixedSize(look::advertRoundButton, look::advertRoundButton);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button, {.fill = look::white,
                             .radius = look::advertRoundButton / 2,
                             .hoverFill = AppTheme::dashButtonsHoverColor,
                             .focusFill = AppTheme::dashButtonsHoverColor});
    return button;
}

QLabel* titleLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = look::interfaceFont();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// The settings area of an item without a type: a box crossed by its diagonals.
class PlaceholderBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look::advertPlaceholder, 1));
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRect(box);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }
};

} // namespace advertise_images

// The card's picture: a tap opens it full-window.
class AdvertisePictureBox : public QAbstractButton {
public:
    explicit AdvertisePictureBox(ImageAdvertiseThumbnail* card)
        : QAbstractButton(card)
        , m_card(card) {
        setFixedSize(look::advertPicture, look::advertPicture);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("advertPicture"));
        m_ring = attachBusyRing(this, {.side = look::advertRing, .shown = false});
    }
    void setLoading(bool loading) { m_ring->setVisible(loading); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(rect(), look::advertPictureFill);
        const QImage& picture = m_card->m_picture;
        if (!picture.isNull()) {
            const QSizeF fitted = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), fitted);
            target.moveCenter(QRectF(rect()).center());
            painter.drawImage(target, picture);
        }
        painter.setPen(
            QPen(hasFocus() ? AppTheme::palette().color1 : look::advertPictureBorder, hasFocus() ? 2 : 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    ImageAdvertiseThumbnail* m_card;
    ProgressRing* m_ring;
};

// ---- One card ---------------------------------------------------------------------------------------------

ImageAdvertiseThumbnail::ImageAdvertiseThumbnail(int index, int shownIndex, QList<AdvertiseItemEntity>& items,
                                                 QList<AdvertiseItemEntity>& removedItems,
                                                 std::function<void()> onChanged,
                                                 CustomReorderableAdvertiseImagesPicker* picker)
    : Panel({.border = QColor(), .radius = qreal(look::cardPanelRadius)}, picker)
    , m_index(index)
    , m_shownIndex(shownIndex)
    , m_items(items)
    , m_removed(removedItems)
    , m_onChanged(std::move(onChanged))
    , m_picker(picker)
    , m_types(AdvertiseItemTypeModel::getAdvertiseItemTypes())
    , m_sorts(ProductsSortModel::getProductsSorts()) {
    setObjectName(QStringLiteral("advertCard"));
    m_longPress.setSingleShot(true);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressed) return;
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    });
    // The card starts from its item every time the list is drawn.
    m_choice = checkAdvertiseItemType(item());
    item().displayOrder = index;
    build();
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

QList<CustomTextField*> ImageAdvertiseThumbnail::textFields() const {
    QList<CustomTextField*> fields;
    for (CustomTextField* field : {m_titleEn, m_titleAr, m_descriptionEn, m_descriptionAr})
        if (field) fields.append(field);
    return fields;
}

void ImageAdvertiseThumbnail::build() {
    using namespace advertise_images;
    // A redraw of the card alone: everything is built again from the item.
    if (QLayout* old = layout()) {
        while (QLayoutItem* entry = old->takeAt(0))
            delete entry;
        delete old;
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    m_productPictures.clear();
    m_titleEn = m_titleAr = m_descriptionEn = m_descriptionAr = nullptr;
    m_sort = nullptr;
    m_link = nullptr;
    m_assign = nullptr;
    m_noSettings = nullptr;
    m_settingsTitle = nullptr;

    const bool landscape = isLandscape(this);
    auto* picture = new AdvertisePictureBox(this);
    m_pictureBox = picture;
    connect(picture, &QAbstractButton::clicked, this, [this] {
        MediaEntity media;
        media.markedForAddBytes = item().fileBytes;
        media.imageURLString = item().imageURLString;
        if (!item().fileBytes || item().fileBytes->isEmpty()) media.photoID = item().id;
        openImageViewer(media);
    });
    m_editImage = roundButton(editIcon, look::advertEditIcon, picture);
    m_editImage->setObjectName(QStringLiteral("editImageButton"));
    m_editImage->move(look::advertPicture - look::advertRoundButton - 4,
                      look::advertPicture - look::advertRoundButton - 4);
    connect(m_editImage, &QToolButton::clicked, this, &ImageAdvertiseThumbnail::replacePicture);
    m_remove = roundButton(removeIcon, look::advertRemoveIcon, this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    connect(m_remove, &QToolButton::clicked, this, [this] {
        removeAdvertiseItem(m_items, m_removed, m_index);
        m_onChanged();
    });
    auto* handle = new QLabel(this);
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setPixmap(iconPixmap(handleIcon, look::advertHandleIcon, look::greyText));
    handle->setCursor(landscape ? Qt::OpenHandCursor : Qt::ArrowCursor);
    m_handle = handle;

    m_type = new WizardDropdown(S::current().CUSTOMREORDERABLEADVERTISEIMAGESPICKER_selectImageType(), false,
                                this);
    connect(m_type, &WizardDropdown::picked, this, [this](int position) { chooseType(position); });

    const auto textField = [this](std::optional<QString> AdvertiseItemEntity::*member) {
        CustomTextField::Options options;
        options.icon = std::nullopt;
        options.text = (item().*member).value_or(QString());
        options.onChanged = [this, member](const QString& text) { item().*member = text; };
        return new CustomTextField(options, this);
    };
    m_titleEn = textField(&AdvertiseItemEntity::titleEn);
    m_titleAr = textField(&AdvertiseItemEntity::titleAr);
    m_descriptionEn = textField(&AdvertiseItemEntity::descriptionEn);
    m_descriptionAr = textField(&AdvertiseItemEntity::descriptionAr);
    QList<QWidget*> titles;
    QList<QWidget*> descriptions;
    for (PairInput input : localizedFieldOrder()) {
        titles.append(input == PairInput::Arabic ? m_titleAr : m_titleEn);
        descriptions.append(input == PairInput::Arabic ? m_descriptionAr : m_descriptionEn);
    }
    // The store does not use the language: its fields are not shown (and not listed).
    for (CustomTextField** field : {&m_titleEn, &m_titleAr, &m_descriptionEn, &m_descriptionAr})
        if (!titles.contains(*field) && !descriptions.contains(*field)) {
            (*field)->deleteLater();
            (*field)->hide();
            *field = nullptr;
        }
    // Tab follows the reading order, the interface language's field of each pair first, titles before
    // descriptions (the fields were made in another order).
    QList<QWidget*> inputs;
    for (QWidget* field : titles + descriptions)
        inputs.append(static_cast<CustomTextField*>(field)->input());
    chainInReadingOrder(m_type, inputs);
    auto* titleGroup = new OrientRowColumn(titles, false, this);
    auto* descriptionGroup = new OrientRowColumn(descriptions, false, this);

    m_settings = new QWidget(this);
    m_settings->setObjectName(QStringLiteral("advertSettings"));
    buildSettings();

    auto* texts = new QVBoxLayout;
    texts->setSpacing(look::advertCardGap);
    texts->addWidget(m_type);
    texts->addWidget(titleGroup);
    texts->addWidget(descriptionGroup);

    if (landscape) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(look::advertCardPadding, look::advertCardPadding, look::advertCardPadding,
                                look::advertCardPadding);
        row->setSpacing(look::advertCardGap * 2);
        row->addWidget(picture, 0, Qt::AlignTop);
        row->addLayout(texts, 2);
        row->addWidget(m_settings, 1, Qt::AlignTop);
        auto* end = new QVBoxLayout;
        end->setSpacing(0);
        end->addWidget(m_remove, 0, Qt::AlignHCenter);
        end->addSpacing(look::advertHandleGap);
        end->addWidget(handle, 0, Qt::AlignHCenter);
        end->addStretch(1);
        row->addLayout(end);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(look::advertCardPadding, look::advertCardPadding, look::advertCardPadding,
                                   look::advertCardPadding);
        column->setSpacing(look::advertCardGap);
        auto* top = new QHBoxLayout;
        top->addWidget(picture);
        top->addStretch(1);
        top->addWidget(handle);
        top->addStretch(1);
        top->addWidget(m_remove, 0, Qt::AlignTop);
        column->addLayout(top);
        column->addLayout(texts);
        column->addWidget(m_settings);
    }
    QList<DropdownItem> typeItems;
    for (const auto& type : m_types)
        typeItems.append({type.localizedName()});
    m_type->setItems(typeItems);
    int chosen = -1;
    for (int i = 0; i < m_types.size(); ++i)
        if (m_choice.typeId == m_types[i].id) chosen = i;
    m_type->setSelectedIndex(chosen);
    showPicture();
    setTabOrder(picture, m_editImage);
}

void ImageAdvertiseThumbnail::buildSettings() {
    using namespace advertise_images;
    // Drawing the settings writes the chosen type (and for all products the sort) into the item.
    writeAdvertiseChoice(item(), m_choice);
    auto* layout = new QVBoxLayout(m_settings);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(look::advertCardGap / 2);
    const std::optional<qint64> type = m_choice.typeId;
    m_settings->setFixedHeight(type == advertiseImageOnly ? look::advertSettingsShort
                                                          : look::advertSettingsTall);
    if (!type) {
        layout->addWidget(new advertise_images::PlaceholderBox(m_settings));
        return;
    }
    if (*type == advertiseImageOnly) {
        m_noSettings = new QLabel(m_settings);
        m_noSettings->setAlignment(Qt::AlignCenter);
        m_noSettings->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        layout->addWidget(m_noSettings);
        return;
    }
    m_settingsTitle = titleLabel(m_settings);
    if (*type == advertiseLink) {
        layout->addWidget(m_settingsTitle);
        auto* box = new Panel({.border = look::dividerLine, .radius = look::advertLinkBoxRadius}, m_settings);
        box->setObjectName(QStringLiteral("linkBox"));
        box->setFixedHeight(look::advertLinkBox);
        auto* inBox = new QVBoxLayout(box);
        m_link = new QLineEdit(box);
        m_link->setObjectName(QStringLiteral("linkField"));
        m_link->setFrame(false);
        // A link reads left to right, also while it is only a "/" or still empty.
        m_link->setLayoutDirection(Qt::LeftToRight);
        m_link->setText(item().link.value_or(QString()));
        connect(m_link, &QLineEdit::textEdited, this, [this](const QString& text) { item().link = text; });
        inBox->addWidget(m_link);
        inBox->addStretch(1);
        // The whole box reads as the field: a click anywhere in it puts the caret in the link. The box's
        // policy comes before the proxy: set after it, it would be the link's too, and Tab would pass the
        // link by.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setFocusProxy(m_link);
        box->setCursor(Qt::IBeamCursor);
        layout->addWidget(box);
    } else if (*type == advertiseCustomProducts) {
        auto* head = new QHBoxLayout;
        head->addWidget(m_settingsTitle, 1);
        auto* assign = new ActionButton(
            &DashboardPalette::color1, AppTheme::dashAssignIcon,
            [this] { QCoro::connect(assignProducts(), this, [] {}); },
            ActionButton::Options{.size = look::advertAssignButton}, m_settings);
        assign->setObjectName(QStringLiteral("assignProducts"));
        m_assign = assign;
        head->addWidget(assign);
        layout->addLayout(head);
        auto* divider = new QFrame(m_settings);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
        layout->addWidget(divider);
        auto* wrapHolder = new QWidget(m_settings);
        auto* wrap = new WrapLayout(wrapHolder, look::advertCardGap / 2, look::advertCardGap / 2);
        for (const ProductEntity& product : item().products.value_or(QList<ProductEntity>())) {
            const auto& photos = product.productPhotoDTOs;
            const QString address =
                photos && !photos->isEmpty() ? photos->front().imageURLString.value_or(QString()) : QString();
            // Fitted into its box without cropping; a ring while it loads, the broken icon without one.
            auto* thumb = new TableImage(address,
                                         {.decodeWidth = look::advertProductWidth,
                                          .box = QSize(look::advertProductThumb, look::advertProductThumb),
                                          .margin = 0,
                                          .missingIcon = brokenIcon,
                                          .missingSize = look::advertProductBroken,
                                          .missingColour = look::galleryRemove,
                                          .ringSide = look::advertProductRing,
                                          .ringStroke = 2},
                                         0, {}, wrapHolder);
            thumb->setObjectName(QStringLiteral("assignedProduct"));
            thumb->setToolTip(pickOnEnglishLanguage(product.productNameEn, product.productNameAr));
            m_productPictures.append(thumb);
            wrap->addWidget(thumb);
        }
        layout->addWidget(wrapHolder, 1);
    } else {
        auto* head = new QHBoxLayout;
        head->addWidget(m_settingsTitle, 1);
        auto* description = new QLabel(S::current().THEMING_productsSortTooltip());
        description->setObjectName(QStringLiteral("sortHelp"));
        description->setWordWrap(true);
        head->addWidget(
            new WidgetTooltip(description, S::current().THEMING_sortProductsByOptional(), {}, m_settings));
        layout->addLayout(head);
        m_sort = new WizardDropdown(S::current().THEMING_selectProductsSort(), false, m_settings);
        QList<DropdownItem> sortItems;
        int chosen = 0;
        for (int i = 0; i < m_sorts.size(); ++i) {
            sortItems.append({m_sorts[i].localizedName()});
            if (m_sorts[i].id == m_choice.sort.id) chosen = i;
        }
        m_sort->setItems(sortItems);
        m_sort->setSelectedIndex(chosen);
        connect(m_sort, &WizardDropdown::picked, this, [this](int position) { chooseSort(position); });
        layout->addWidget(m_sort);
        layout->addStretch(1);
    }
}

void ImageAdvertiseThumbnail::retranslate() {
    const S& s = S::current();
    m_editImage->setToolTip(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_editImage());
    m_editImage->setAccessibleName(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_editImage());
    m_remove->setToolTip(s.delete_());
    m_remove->setAccessibleName(s.delete_());
    m_type->setLabel(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_selectImageType());
    QList<DropdownItem> typeItems;
    for (const auto& type : m_types)
        typeItems.append({type.localizedName()});
    const int chosenType = m_type->selectedIndex();
    m_type->setItems(typeItems);
    m_type->setSelectedIndex(chosenType);
    if (m_titleEn) m_titleEn->setLabel(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_titleEnglishOptional());
    if (m_titleAr) m_titleAr->setLabel(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_titleArabicOptional());
    if (m_descriptionEn)
        m_descriptionEn->setLabel(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_descriptionEnglishOptional());
    if (m_descriptionAr)
        m_descriptionAr->setLabel(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_descriptionArabicOptional());
    if (m_noSettings) m_noSettings->setText(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_noSettingsRequired());
    if (m_link) m_link->setPlaceholderText(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_insertLinkHere());
    if (m_settingsTitle && m_choice.typeId) {
        switch (*m_choice.typeId) {
        case advertiseLink:
            m_settingsTitle->setText(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_linkRequired());
            break;
        case advertiseCustomProducts:
            m_settingsTitle->setText(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_assignProductsRequired());
            break;
        default:
            m_settingsTitle->setText(s.THEMING_sortProductsByOptional());
            break;
        }
    }
    if (auto* assign = qobject_cast<ActionButton*>(m_assign))
        assign->setTitle(s.CUSTOMREORDERABLEADVERTISEIMAGESPICKER_assignProductsToAdvertise());
    if (auto* help = m_settings->findChild<QLabel*>(QStringLiteral("sortHelp")))
        help->setText(s.THEMING_productsSortTooltip());
    if (m_sort) {
        m_sort->setLabel(s.THEMING_selectProductsSort());
        QList<DropdownItem> sortItems;
        for (const auto& sort : m_sorts)
            sortItems.append({sort.localizedName()});
        const int chosenSort = m_sort->selectedIndex();
        m_sort->setItems(sortItems);
        m_sort->setSelectedIndex(chosenSort);
    }
}

void ImageAdvertiseThumbnail::showPicture() {
    auto* box = static_cast<AdvertisePictureBox*>(m_pictureBox);
    if (item().fileBytes && !item().fileBytes->isEmpty()) {
        m_picture = net::decodePicture(bytesOfList(*item().fileBytes));
        box->setLoading(false);
        box->update();
        return;
    }
    box->setLoading(true);
    QPointer<ImageAdvertiseThumbnail> self(this);
    QPointer<QWidget> shown(m_pictureBox);
    QCoro::connect(net::remotePicture(item().imageURLString.value_or(QString()), look::advertPictureWidth),
                   this, [self, shown](const QImage& picture) {
                       if (!self || !shown) return;
                       self->m_picture = picture;
                       static_cast<AdvertisePictureBox*>(shown.data())->setLoading(false);
                       shown->update();
                   });
}

void ImageAdvertiseThumbnail::chooseType(int position) {
    if (position < 0 || position >= m_types.size()) return;
    m_choice.typeId = m_types[position].id;
    build();
    retranslate();
}

void ImageAdvertiseThumbnail::chooseSort(int position) {
    if (position < 0 || position >= m_sorts.size()) return;
    m_choice.sort = m_sorts[position];
    item().sortBy = m_choice.sort.id;
    build();
    retranslate();
}

void ImageAdvertiseThumbnail::replacePicture() {
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) return;
    replaceAdvertisePicture(item(), QFileInfo(*path).fileName(), file.readAll());
    build();
    retranslate();
}

QCoro::Task<> ImageAdvertiseThumbnail::assignProducts() {
    QPointer<ImageAdvertiseThumbnail> self(this);
    QList<ProductEntity> current = item().products.value_or(QList<ProductEntity>());
    const std::optional<QList<ProductEntity>> picked = co_await pickProducts(current);
    if (!self) co_return;
    if (picked) item().products = *picked;
    build();
    retranslate();
}

void ImageAdvertiseThumbnail::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    // Wide windows drag at once; narrow ones after a long press, so that a touch scroll is not a drag.
    if (isLandscape(this)) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    } else {
        Clock::start(m_longPress, look::advertLongPressMs);
    }
    event->accept();
}

void ImageAdvertiseThumbnail::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ImageAdvertiseThumbnail::mouseReleaseEvent(QMouseEvent* event) {
    m_longPress.stop();
    const bool dragging = m_dragging;
    m_pressed = false;
    m_dragging = false;
    unsetCursor();
    event->accept();
    if (dragging) m_picker->dragEnded(m_shownIndex, event->globalPosition().toPoint());
}

// ---- The list ---------------------------------------------------------------------------------------------

CustomReorderableAdvertiseImagesPicker::CustomReorderableAdvertiseImagesPicker(
    QList<AdvertiseItemEntity>& items, QList<AdvertiseItemEntity>& removedItems, QWidget* parent)
    : QWidget(parent)
    , m_items(items)
    , m_removed(removedItems) {
    setObjectName(QStringLiteral("advertisePictures"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(look::advertCardGap);
    redraw();
}

void CustomReorderableAdvertiseImagesPicker::redraw() {
    for (ImageAdvertiseThumbnail* card : std::as_const(m_cards)) {
        layout()->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    const bool landscape = isLandscape(this);
    m_landscape = landscape;
    const int margin = landscape ? look::advertMarginWide : look::advertMarginNarrow;
    layout()->setContentsMargins(margin, margin, margin, margin);
    QPointer<CustomReorderableAdvertiseImagesPicker> self(this);
    for (int i = 0; i < m_items.size(); ++i) {
        if (!hasAdvertiseCard(m_items[i])) continue;
        auto* card = new ImageAdvertiseThumbnail(
            i, int(m_cards.size()), m_items, m_removed,
            [self] {
                if (self) self->redraw();
            },
            this);
        layout()->addWidget(card);
        card->show();
        m_cards.append(card);
    }
    renumberAdvertiseItems(m_items);
}

void CustomReorderableAdvertiseImagesPicker::moveCard(int from, int to) {
    if (from == to) return; // a press and release in place is no move
    if (!moveShown(m_items, from, to, hasAdvertiseCard)) return;
    redraw();
}

int CustomReorderableAdvertiseImagesPicker::dropPosition(int dragged, QPoint globalPoint) const {
    const int y = mapFromGlobal(globalPoint).y();
    int position = 0;
    for (int i = 0; i < m_cards.size(); ++i)
        if (i != dragged && m_cards[i]->geometry().center().y() < y) ++position;
    return position;
}

void CustomReorderableAdvertiseImagesPicker::dragEnded(int dragged, QPoint globalPoint) {
    moveCard(dragged, dropPosition(dragged, globalPoint));
}

void CustomReorderableAdvertiseImagesPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_landscape != isLandscape(this)) redraw();
}

} // namespace velmora::media

#include "moc_advertise_images_picker.cpp"
