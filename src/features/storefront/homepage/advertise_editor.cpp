#include "features/storefront/homepage/advertise_editor.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/store_languages.h"
#include "features/media/advertise_images_picker.h"
#include "features/storefront/homepage/homepage_look.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/router.h"
#include "platform/file_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

namespace velmora::storefront::homepage {

namespace advertise_editor {

QWidget* column(QList<QWidget*> boxes) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* box : boxes)
        layout->addWidget(box);
    return holder;
}

} // namespace advertise_editor

using namespace advertise_editor;

AdBox::AdBox(QString label, int width, int height, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label)) {
    setObjectName(QStringLiteral("adBox"));
    setFixedSize(width + 6, height + 6);
}

void AdBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::adBoxShadow);
    painter.drawRoundedRect(box.translated(0, 1), 2, 2);
    painter.setBrush(look::advertiseBoxFill);
    painter.drawRoundedRect(box, 2, 2);
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, m_label);
}

QWidget* layoutSketch(std::optional<qint64> typeID) {
    auto* sketch = new QWidget;
    sketch->setObjectName(QStringLiteral("layoutSketch"));
    // A sketch of the storefront reads left to right whatever the interface.
    sketch->setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(sketch);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    switch (typeID.value_or(0)) {
    case 4:
        for (const char* label : {"1", "2", "3", "∞"})
            row->addWidget(new AdBox(QString::fromUtf8(label)));
        break;
    case 5:
        row->addWidget(new AdBox(QStringLiteral("1"), 116, 86));
        break;
    case 6:
        row->addWidget(new AdBox(QStringLiteral("1"), 55, 86));
        row->addWidget(new AdBox(QStringLiteral("2"), 55, 86));
        break;
    case 7:
        row->addWidget(
            column({new AdBox(QStringLiteral("1"), 55, 40), new AdBox(QStringLiteral("2"), 55, 40)}));
        row->addWidget(new AdBox(QStringLiteral("3"), 55, 86));
        break;
    case 8:
        row->addWidget(new AdBox(QStringLiteral("1"), 55, 86));
        row->addWidget(
            column({new AdBox(QStringLiteral("2"), 55, 40), new AdBox(QStringLiteral("3"), 55, 40)}));
        break;
    case 9:
        row->addWidget(
            column({new AdBox(QStringLiteral("1"), 55, 40), new AdBox(QStringLiteral("2"), 55, 40)}));
        row->addWidget(
            column({new AdBox(QStringLiteral("3"), 55, 40), new AdBox(QStringLiteral("4"), 55, 40)}));
        break;
    case 10:
        for (const char* label : {"1", "2", "3"})
            row->addWidget(new AdBox(QString::fromLatin1(label), 40, 86));
        break;
    default:
        break;
    }
    row->addStretch(1);
    return sketch;
}

QString fileTypeOf(const QString& path) {
    const QString name = path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot + 1);
}

Checked<AdvertiseEntity> checkAdvertise(const QString& nameEn, const QString& nameAr,
                                        const std::optional<AdvertiseTypeModel>& type,
                                        const QList<AdvertiseItemEntity>& items) {
    const S& s = S::current();
    if (StoreLanguages::hasEnglish() && nameEn.isEmpty())
        return FieldProblem{QStringLiteral("advertiseNameEn"),
                            s.ADDEDITADVERTISE_fillAdvertiseEnglishTitle()};
    if (StoreLanguages::hasArabic() && nameAr.isEmpty())
        return FieldProblem{QStringLiteral("advertiseNameAr"), s.ADDEDITADVERTISE_fillAdvertiseArabicTitle()};
    if (!type) return FieldProblem{QString(), s.ADDEDITADVERTISE_pleaseChooseAnAdvertiseType()};
    if (items.size() < type->pictureCount)
        return FieldProblem{QString(), s.ADDEDITADVERTISE_pleaseSubmitAtLeast() + u' ' +
                                           QString::number(type->pictureCount) + u' ' +
                                           s.ADDEDITADVERTISE_image()};
    for (int i = 0; i < items.size(); ++i) {
        const AdvertiseItemEntity& item = items[i];
        if (item.typeID == 2 && item.link.value_or(QString()).isEmpty())
            return FieldProblem{QString(), s.ADDEDITADVERTISE_pleaseFillImageNo() + QString::number(i + 1) +
                                               s.ADDEDITADVERTISE_link()};
        if (item.typeID == 3 && (!item.products || item.products->isEmpty()))
            return FieldProblem{QString(),
                                s.ADDEDITADVERTISE_pleaseAddProductsToImageNo() + QString::number(i + 1)};
    }
    QList<AdvertiseItemEntity> sent = items;
    for (AdvertiseItemEntity& item : sent) {
        const qint64 kind = item.typeID.value_or(0);
        if (kind == 1 || kind == 3 || kind == 4) item.link.reset();
        if (kind == 1 || kind == 2 || kind == 4) item.products = QList<ProductEntity>();
        if (kind != 4) item.sortBy.reset();
        QStringList ids;
        for (const ProductEntity& product : item.products.value_or(QList<ProductEntity>()))
            if (product.id) ids << QString::number(*product.id);
        item.productsIDs = ids.join(u',');
    }
    AdvertiseEntity advertise;
    advertise.advertiseNameEn = nameEn;
    advertise.advertiseNameAr = nameAr;
    advertise.type = type->typeID;
    advertise.advertiseItemsDTOs = sent;
    return advertise;
}

AddEditAdvertise::AddEditAdvertise(std::optional<AdvertiseEntity> advertise, qint64 typeID, QWidget* parent)
    : QWidget(parent)
    , m_advertise(std::move(advertise)) {
    setObjectName(QStringLiteral("addEditAdvertise"));
    const qint64 wanted = m_advertise ? m_advertise->type.value_or(0) : typeID;
    for (const AdvertiseTypeModel& type : AdvertiseTypeModel::getAdvertiseTypes())
        if (type.typeID == wanted) m_type = type;
    if (m_advertise) m_items = m_advertise->advertiseItemsDTOs.value_or(QList<AdvertiseItemEntity>());

    const S& s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* page = new QVBoxLayout(body);
    page->setAlignment(Qt::AlignTop);
    page->setSpacing(10);
    scroll->setWidget(body);
    if (isEdit()) {
        auto* id = new CustomTextField(
            {.label = s.id(), .readOnly = true, .text = QString::number(m_advertise->id.value_or(0))});
        id->setObjectName(QStringLiteral("advertiseId"));
        page->addWidget(id);
    }
    auto* top = new QBoxLayout(QBoxLayout::TopToBottom);
    m_top = top;
    auto* names = new QVBoxLayout;
    m_nameEn = new CustomTextField(
        {.label = s.ADDEDITADVERTISE_advertiseEnglishTitle(),
         .enabled = !readOnly,
         .text = m_advertise ? m_advertise->advertiseNameEn.value_or(QString()) : QString()});
    m_nameEn->setObjectName(QStringLiteral("advertiseNameEn"));
    m_nameAr = new CustomTextField(
        {.label = s.ADDEDITADVERTISE_advertiseArabicTitle(),
         .enabled = !readOnly,
         .text = m_advertise ? m_advertise->advertiseNameAr.value_or(QString()) : QString()});
    m_nameAr->setObjectName(QStringLiteral("advertiseNameAr"));
    for (CustomTextField* field : localizedFieldOrder(m_nameAr, m_nameEn))
        names->addWidget(field);
    if (!StoreLanguages::hasEnglish()) m_nameEn->hide();
    if (!StoreLanguages::hasArabic()) m_nameAr->hide();
    top->addLayout(names, 1);
    auto* panel = new QWidget;
    auto* panelColumn = new QVBoxLayout(panel);
    auto* frame = new Panel({.fill = QColor(Qt::transparent),
                             .border = look::layoutSketchBorder,
                             .radius = look::layoutSketchRadius});
    frame->setObjectName(QStringLiteral("layoutPanel"));
    frame->setContentsMargins(look::layoutSketchLine, look::layoutSketchLine, look::layoutSketchLine,
                              look::layoutSketchLine);
    frame->setFixedSize(look::layoutSketchWidth, look::layoutSketchHeight);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(layoutSketch(m_type ? std::optional<qint64>(m_type->typeID) : std::nullopt));
    panelColumn->addWidget(frame, 0, Qt::AlignHCenter);
    if (m_type) {
        auto* nameRow = new QHBoxLayout;
        nameRow->addStretch(1);
        nameRow->addWidget(new IconView(solidIcon(0xF009), 18, look::advertiseBoxFill));
        auto* typeName = new QLabel(m_type->localizedName());
        typeName->setObjectName(QStringLiteral("layoutName"));
        QFont bold = typeName->font();
        bold.setWeight(QFont::Bold);
        typeName->setFont(bold);
        nameRow->addWidget(typeName);
        nameRow->addStretch(1);
        panelColumn->addLayout(nameRow);
    }
    m_sketch = panel;
    top->addWidget(panel, 0, Qt::AlignHCenter);
    page->addLayout(top);

    auto* photos = new QHBoxLayout;
    auto* heading = new QLabel(s.ADDEDITADVERTISE_advertisePhotos());
    QFont demi = heading->font();
    demi.setWeight(QFont::DemiBold);
    heading->setFont(demi);
    photos->addWidget(heading);
    auto* add = new QToolButton;
    add->setObjectName(QStringLiteral("advertiseAddImage"));
    applyButtonLook(add, look::addRowButtonLook());
    add->setToolTip(s.ADDEDITADVERTISE_addImage());
    add->setAccessibleName(s.ADDEDITADVERTISE_addImage());
    add->setEnabled(!readOnly);
    connect(add, &QToolButton::clicked, this, [this] { addPictures(); });
    photos->addWidget(add);
    auto* reorder = new QLabel;
    m_reorderHint = reorder;
    reorder->setWordWrap(true);
    photos->addWidget(new WidgetTooltip(reorder, s.ADDEDITADVERTISE_reorderImages(), {}));
    photos->addStretch(1);
    page->addLayout(photos);
    m_picker = new media::CustomReorderableAdvertiseImagesPicker(m_items, m_removed);
    m_picker->setObjectName(QStringLiteral("advertisePictures"));
    page->addWidget(m_picker);

    auto* submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(save(), this, [] {}); }, !readOnly);
    submit->setObjectName(QStringLiteral("advertiseSubmit"));
    m_frame = new TitleWidget(scroll, true,
                              isEdit() ? s.ADVERTISESVIEW_editAdvertise() : s.ADVERTISESVIEW_addAdvertise(),
                              {.botChild = submit});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_page = new EditorPage<AdvertiseEntries, AdvertiseEntity>(
        this, entries(), [this] { return entries(); },
        [this](const AdvertiseEntries& typed) {
            return checkAdvertise(typed.nameEn, typed.nameAr, m_type, m_items);
        });
    layOut(isLandscape(this));
}

void AddEditAdvertise::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Built before it had a window, the page may have the other layout than the window asks for.
    if (isLandscape(this) != m_wide) layOut(isLandscape(this));
}

void AddEditAdvertise::layOut(bool wide) {
    m_wide = wide;
    m_top->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_top->setAlignment(m_sketch, wide ? Qt::AlignTop : Qt::AlignHCenter);
    const S& s = S::current();
    m_reorderHint->setText(s.ADDEDITADVERTISE_holdingOn() + QStringLiteral(" ⋮ ") +
                           (wide ? s.ADDEDITADVERTISE_allowYouToDragThisImageAndReorderItAs()
                                 : s.ADDEDITADVERTISE_for1SecondWillAllowYouToDragThisImage()));
}

bool AddEditAdvertise::hasChanges() const {
    return m_page->dirty();
}

AdvertiseEntries AddEditAdvertise::entries() const {
    AdvertiseEntries held{.nameEn = m_nameEn->text(), .nameAr = m_nameAr->text()};
    for (const AdvertiseItemEntity& item : m_items) {
        Json record = item.toJson();
        record.erase("fileBytes");
        held.items.append(std::move(record));
    }
    return held;
}

void AddEditAdvertise::redrawPictures() {
    static_cast<media::CustomReorderableAdvertiseImagesPicker*>(m_picker)->redraw();
}

void AddEditAdvertise::addPictures() {
    const QStringList paths = platform::FileDialogs::current().openFiles(
        {platform::FileDialogs::pictures(S::current().FILES_images())}, true);
    if (paths.isEmpty()) return;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            toastErrorShow(file.errorString());
            continue;
        }
        const QByteArray bytes = file.readAll();
        AdvertiseItemEntity item;
        QList<qint64> values;
        values.reserve(bytes.size());
        for (const char byte : bytes)
            values.append(qint64(quint8(byte)));
        item.fileBytes = values;
        item.fileName = path;
        item.fileType = fileTypeOf(path);
        item.shouldUpdatePhoto = true;
        m_items.append(item);
    }
    redrawPictures();
}

QCoro::Task<> AddEditAdvertise::save() {
    QPointer<AddEditAdvertise> self(this);
    if (m_saving) co_return;
    const Checked<AdvertiseEntity> checked = m_page->check();
    if (!checked) {
        editor_pages::showProblem(this, checked.problem());
        co_return;
    }
    // The pictures go on as they are sent: what the save gives them (ids) is kept for a retry.
    m_items = checked->advertiseItemsDTOs.value_or(QList<AdvertiseItemEntity>());
    AdvertiseEntity advertise = checked.request();
    advertise.advertiseItemsDTOs.reset();
    advertise.id = isEdit() ? m_advertise->id : m_createdId;
    auto& calls = api::APICaller::instance().storefront();
    m_saving = true;
    bool done = false;
    {
        LoadingHold hold(this);
        // A retry after a failure goes on with the advertisement this page already created.
        if (!advertise.id) {
            const auto created = co_await calls.createAdvertise(advertise);
            if (!self) co_return;
            if (created.failed() || !created.entity()) {
                m_saving = false;
                co_return;
            }
            m_createdId = *created.entity();
            advertise.id = m_createdId;
        } else {
            const auto updated = co_await calls.updateAdvertise(advertise);
            if (!self) co_return;
            if (updated.failed()) {
                m_saving = false;
                co_return;
            }
        }
        while (!m_removed.isEmpty()) {
            if (!m_removed.first().id) {
                m_removed.removeFirst();
                continue;
            }
            const auto deleted = co_await calls.deleteAdvertiseItem(*m_removed.first().id);
            if (!self) co_return;
            if (deleted.failed()) {
                m_saving = false;
                co_return;
            }
            m_removed.removeFirst();
        }
        bool failed = false;
        for (AdvertiseItemEntity& item : m_items) {
            if (item.id) {
                const auto answer = co_await calls.updateAdvertiseItem(*advertise.id, item);
                if (!self) co_return;
                failed = answer.failed();
            } else if (!item.advertiseID) {
                const auto answer = co_await calls.createAdvertiseItem(*advertise.id, item);
                if (!self) co_return;
                failed = answer.failed();
                if (!failed) {
                    // The picture is stored now: the id it was given makes a retry update it, and a
                    // picture answered without one is not created a second time.
                    const Json value = answer.entity() ? *answer.entity() : Json();
                    if (value.is_number_integer()) item.id = value.get<qint64>();
                    item.advertiseID = *advertise.id;
                    item.shouldUpdatePhoto = false;
                }
            }
            if (failed) break;
        }
        if (!failed) done = true;
    }
    m_saving = false;
    if (!done) co_return;
    advertise.advertiseItemsDTOs = m_items;
    toastSuccessShow(isEdit() ? S::current().ADDEDITADVERTISE_editedSuccessfully()
                              : S::current().ADDEDITADVERTISE_addedSuccessfully());
    Router::root()->back(QVariant::fromValue(advertise));
}

} // namespace velmora::storefront::homepage

#include "moc_advertise_editor.cpp"
