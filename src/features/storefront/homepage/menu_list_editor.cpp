#include "features/storefront/homepage/menu_list_editor.h"
#include "features/media/product_picking.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "api/storefront_endpoints.h"
#include "core/date_time.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/product_search.h"
#include "features/storefront/homepage/homepage_look.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/router.h"
#include "net/remote_picture.h"
#include "session/signed_in_session.h"
#include "ui/active_icon.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/date_text_format.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/row_drag_handle.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wizard_dropdown.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace velmora::storefront::homepage {

namespace menu_list_editor {

QWidget* hint(const QString& title, const QString& text) {
    auto* body = new QLabel(text);
    body->setWordWrap(true);
    return new WidgetTooltip(body, title, {});
}

} // namespace menu_list_editor

using namespace menu_list_editor;

double menuListPrice(const ProductEntity& product, bool storeUsesVat) {
    const double price = product.sellingPrice.value_or(0);
    if (!storeUsesVat) return price;
    const qint64 tax = product.classification ? product.classification->taxPercentage.value_or(0) : 0;
    return price + price * double(tax) / 100.0;
}

Checked<MenuListEntity> checkMenuList(const MenuListEntries& entries,
                                      const std::optional<MenuListEntity>& list,
                                      const QList<ProductEntity>& products) {
    const S& s = S::current();
    if (StoreLanguages::hasEnglish() && entries.nameEn.isEmpty())
        return FieldProblem{QStringLiteral("menuListNameEn"),
                            s.ADDEDITMENULISTS_pleaseFillEnglishMenulistName()};
    if (StoreLanguages::hasArabic() && entries.nameAr.isEmpty())
        return FieldProblem{QStringLiteral("menuListNameAr"),
                            s.ADDEDITMENULISTS_pleaseFillArabicMenulistName()};
    const bool handPicked = entries.source == 1;
    if (handPicked && entries.productIds.isEmpty())
        return FieldProblem{QString(), s.ADDEDITMENULISTS_pleaseAssignProducts()};
    MenuListEntity sent;
    if (list) {
        sent.id = list->id;
        sent.lastModifiedDate = list->lastModifiedDate;
    }
    sent.nameEn = entries.nameEn;
    sent.nameAr = entries.nameAr;
    sent.shuffle = handPicked && entries.shuffle;
    sent.inStockFirst = entries.inStockFirst;
    sent.sourceTypeID = entries.source;
    bool ok = false;
    const qint64 count = entries.count.toLongLong(&ok);
    if (ok && entries.limit) sent.productsToDisplay = count;
    sent.products = handPicked ? products : QList<ProductEntity>();
    return sent;
}

AddEditMenuLists::AddEditMenuLists(std::optional<MenuListEntity> list, QWidget* parent)
    : QWidget(parent)
    , m_list(std::move(list)) {
    setObjectName(QStringLiteral("addEditMenuLists"));
    if (m_list) {
        for (const MenuListSourceModel& source : MenuListSourceModel::getMenuListSources())
            if (m_list->sourceTypeID == source.id) m_source = source.id;
        m_shuffle = m_list->shuffle.value_or(false);
        m_inStockFirst = m_list->inStockFirst.value_or(false);
        m_limit = m_list->productsToDisplay.value_or(0) >= 1;
        m_products = m_list->products.value_or(QList<ProductEntity>());
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setAlignment(Qt::AlignTop);
    m_column->setSpacing(10);
    scroll->setWidget(body);
    auto* submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); },
        !PageAccess::currentPageIsReadOnly());
    submit->setObjectName(QStringLiteral("menuListSubmit"));
    const S& s = S::current();
    m_frame = new TitleWidget(scroll, true,
                              isEdit() ? s.MENULISTVIEW_editMenuList() : s.MENULISTVIEW_addNewMenuList(),
                              {.botChild = submit});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    buildForm();
    m_page = new EditorPage<MenuListEntries, MenuListEntity>(
        this, entries(), [this] { return entries(); },
        [this](const MenuListEntries& typed) { return checkMenuList(typed, m_list, m_products); });
}

bool AddEditMenuLists::hasChanges() const {
    return m_page->dirty();
}

MenuListEntries AddEditMenuLists::entries() const {
    MenuListEntries typed{.nameEn = m_nameEn->text(),
                          .nameAr = m_nameAr->text(),
                          .source = m_source,
                          .limit = m_limit,
                          .count = m_count->text(),
                          .shuffle = m_shuffle,
                          .inStockFirst = m_inStockFirst};
    for (const ProductEntity& product : m_products)
        typed.productIds.append(product.id.value_or(-1));
    return typed;
}

QString AddEditMenuLists::countText() const {
    return m_count ? m_count->text() : QString();
}

void AddEditMenuLists::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Built before it had a window, the form may have the other layout than the window asks for.
    if (isLandscape(this) != m_wide) redrawForm();
}

void AddEditMenuLists::redrawForm() {
    const QString en = m_nameEn->text();
    const QString ar = m_nameAr->text();
    const QString count = m_count->text();
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        if (item->layout())
            while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                if (inner->widget()) {
                    inner->widget()->hide();
                    inner->widget()->deleteLater();
                }
                delete inner;
            }
        delete item;
    }
    buildForm();
    m_nameEn->setText(en);
    m_nameAr->setText(ar);
    m_count->setText(count);
}

void AddEditMenuLists::buildForm() {
    const S& s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    m_wide = isLandscape(this);
    const bool wide = m_wide;
    if (isEdit()) {
        auto* row = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        auto* id = new CustomTextField({.label = s.id(),
                                        .readOnly = true,
                                        .text = m_list->id ? QString::number(*m_list->id) : QString()});
        id->setObjectName(QStringLiteral("menuListId"));
        row->addWidget(id, 1);
        // The server writes its times without a zone: they are UTC.
        const auto modified = parseServerDateToLocal(m_list->lastModifiedDate);
        auto* date =
            new CustomTextField({.label = s.lastModifiedDate(),
                                 .readOnly = true,
                                 .text = modified ? Constants::formatter().format(*modified) : QString()});
        date->setObjectName(QStringLiteral("menuListModified"));
        row->addWidget(date, 1);
        m_column->addLayout(row);
    }
    m_nameEn = new CustomTextField({.label = s.ADDEDITMENULISTS_menuListEnglishTitle(),
                                    .enabled = !readOnly,
                                    .text = m_list ? m_list->nameEn.value_or(QString()) : QString()});
    m_nameEn->setObjectName(QStringLiteral("menuListNameEn"));
    m_nameAr = new CustomTextField({.label = s.ADDEDITMENULISTS_menuListArabicTitle(),
                                    .enabled = !readOnly,
                                    .text = m_list ? m_list->nameAr.value_or(QString()) : QString()});
    m_nameAr->setObjectName(QStringLiteral("menuListNameAr"));
    for (CustomTextField* field : localizedFieldOrder(m_nameAr, m_nameEn))
        m_column->addWidget(field);
    if (!StoreLanguages::hasEnglish()) m_nameEn->hide();
    if (!StoreLanguages::hasArabic()) m_nameAr->hide();

    auto* sourceRow = new QHBoxLayout;
    auto* source = new WizardDropdown(s.MENULIST_productsSource(), false);
    source->setObjectName(QStringLiteral("menuListSource"));
    QList<DropdownItem> items;
    const auto sources = MenuListSourceModel::getMenuListSources();
    for (const MenuListSourceModel& model : sources)
        items.append({.text = model.localizedName()});
    source->setItems(items);
    for (int i = 0; i < sources.size(); ++i)
        if (sources[i].id == m_source) source->setSelectedIndex(i);
    source->setPickEnabled(!readOnly);
    connect(source, &WizardDropdown::picked, this, [this, sources](int index) {
        if (index >= 0 && index < sources.size()) chooseSource(sources[index].id);
    });
    sourceRow->addWidget(source, 1);
    sourceRow->addWidget(hint(s.MENULIST_productsSource(), s.MENULIST_productsSourceTooltip()));
    m_column->addLayout(sourceRow);

    // The limit: its switch, the count it turns on and the count's help stand in one line under the
    // count's caption, which names the switch as well.
    auto* options = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    options->setSpacing(10);
    auto* limitGroup = new QWidget;
    limitGroup->setObjectName(QStringLiteral("menuListLimitGroup"));
    auto* limitColumn = new QVBoxLayout(limitGroup);
    limitColumn->setContentsMargins(0, 0, 0, 0);
    limitColumn->setSpacing(2);
    auto* limitCaption = new QLabel(s.MENULIST_productsToDisplay());
    limitCaption->setObjectName(QStringLiteral("menuListLimitCaption"));
    limitCaption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    limitColumn->addWidget(limitCaption);
    auto* limitRow = new QHBoxLayout;
    limitRow->setSpacing(6);
    auto* limit = new CustomSwitch([this](bool on) { setLimit(on); }, m_limit,
                                   {.title = QString(), .enable = !readOnly});
    limit->setObjectName(QStringLiteral("menuListLimit"));
    limit->setAccessibleName(s.MENULIST_productsToDisplay());
    limit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    limitRow->addWidget(limit, 0, Qt::AlignVCenter);
    m_count = new CustomTextField({.hint = m_limit ? QStringLiteral("0") : s.ADD_EDIT_DISCOUNT_disabled(),
                                   .inputFormatter = new QIntValidator(0, 1000000, this),
                                   .readOnly = !m_limit || readOnly,
                                   .textAlign = Qt::AlignCenter,
                                   .text = m_limit&& m_list && m_list->productsToDisplay
                                               ? QString::number(*m_list->productsToDisplay)
                                               : QString()});
    m_count->setObjectName(QStringLiteral("menuListCount"));
    m_count->input()->setAccessibleName(s.MENULIST_productsToDisplay());
    if (wide) m_count->setFixedWidth(180);
    limitRow->addWidget(m_count, wide ? 0 : 1);
    limitRow->addWidget(hint(s.MENULIST_productsToDisplay(), s.MENULIST_productsToDisplayTooltip()), 0,
                        Qt::AlignVCenter);
    limitColumn->addLayout(limitRow);
    options->addWidget(limitGroup, 0, Qt::AlignBottom);
    // A switch's title keeps clear of its knob: the last letters' strokes reach past the words' width.
    const auto roomy = [](CustomSwitch* tile) {
        tile->setMinimumWidth(tile->sizeHint().width() + look::menuListSwitchRoom);
    };
    auto* inStock = new CustomSwitch([this](bool on) { m_inStockFirst = on; }, m_inStockFirst,
                                     {.title = s.MENULIST_inStockFirst(),
                                      .enable = !readOnly,
                                      .isFlexible = true,
                                      .tooltipTitle = s.MENULIST_inStockFirst(),
                                      .tooltipDescription = new QLabel(s.MENULIST_inStockFirstTooltip())});
    inStock->setObjectName(QStringLiteral("menuListInStock"));
    roomy(inStock);
    // Wide, the options stand in the count's line, level with its box.
    if (wide)
        limitRow->addWidget(inStock, 0, Qt::AlignVCenter);
    else
        options->addWidget(inStock);
    if (isHandPicked()) {
        auto* shuffle =
            new CustomSwitch([this](bool on) { m_shuffle = on; }, m_shuffle,
                             {.title = s.MENULIST_shuffleProducts(),
                              .enable = !readOnly,
                              .isFlexible = true,
                              .tooltipTitle = s.MENULIST_shuffleProducts(),
                              .tooltipDescription = new QLabel(s.MENULIST_shuffleProductsTooltip())});
        shuffle->setObjectName(QStringLiteral("menuListShuffle"));
        roomy(shuffle);
        if (wide)
            limitRow->addWidget(shuffle, 0, Qt::AlignVCenter);
        else
            options->addWidget(shuffle);
    }
    if (wide) options->addStretch(1);
    m_column->addLayout(options);

    m_productsArea = new QWidget;
    m_productsArea->setObjectName(QStringLiteral("menuListProducts"));
    new QVBoxLayout(m_productsArea);
    m_column->addWidget(m_productsArea);
    rebuildProducts();
}

void AddEditMenuLists::setLimit(bool on) {
    m_limit = on;
    if (!m_count) return;
    if (!on) m_count->setText(QString());
    m_count->input()->setReadOnly(!on || PageAccess::currentPageIsReadOnly());
    m_count->input()->setPlaceholderText(on ? QStringLiteral("0")
                                            : S::current().ADD_EDIT_DISCOUNT_disabled());
}

void AddEditMenuLists::chooseSource(qint64 source) {
    const bool wasHandPicked = isHandPicked();
    m_source = source;
    if (!isHandPicked() && !m_limit) {
        setLimit(true);
        if (auto* limit = findChild<CustomSwitch*>(QStringLiteral("menuListLimit"))) limit->setValue(true);
        m_count->setText(QStringLiteral("10"));
    }
    if (wasHandPicked != isHandPicked()) {
        // The shuffle switch and the products belong to a hand-picked list only: the form is drawn again,
        // keeping what was typed, once the drop-down that chose is done.
        QPointer<AddEditMenuLists> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->redrawForm();
        });
    }
}

void AddEditMenuLists::rebuildProducts() {
    auto* column = static_cast<QVBoxLayout*>(m_productsArea->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
    const S& s = S::current();
    if (!isHandPicked()) {
        auto* note = new QLabel(s.MENULIST_filledAutomatically());
        note->setObjectName(QStringLiteral("menuListAutomatic"));
        note->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        column->addWidget(note, 0, Qt::AlignHCenter);
        return;
    }
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    const bool wide = isLandscape(this);
    auto* head = new QWidget;
    auto* headRow = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, head);
    auto* titleRow = new QHBoxLayout;
    auto* heading = new QLabel(s.ADDEDITMENULISTS_supplyOrderProducts());
    QFont font = heading->font();
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    titleRow->addWidget(heading);
    auto* add = new QToolButton;
    add->setObjectName(QStringLiteral("menuListAddProducts"));
    applyButtonLook(add, look::addRowButtonLook());
    add->setToolTip(s.ADDEDITMENULISTS_supplyOrderProducts());
    add->setAccessibleName(s.ADDEDITMENULISTS_supplyOrderProducts());
    add->setEnabled(!readOnly);
    connect(add, &QToolButton::clicked, this, [this] {
        QPointer<AddEditMenuLists> self(this);
        auto picking = [](QPointer<AddEditMenuLists> self, QList<ProductEntity> current) -> QCoro::Task<> {
            const auto picked = co_await media::pickProducts(std::move(current));
            if (!self || !picked) co_return;
            self->m_products = *picked;
            self->rebuildProducts();
        };
        QCoro::connect(picking(self, m_products), this, [] {});
    });
    titleRow->addWidget(add);
    titleRow->addStretch(1);
    headRow->addLayout(titleRow);
    auto* search =
        new catalog::CustomProductSearch({.onSelected =
                                              [this](const std::optional<ProductEntity>& product) {
                                                  if (product)
                                                      QCoro::connect(addSearched(*product), this, [] {});
                                              },
                                          .height = 44});
    search->setObjectName(QStringLiteral("menuListSearch"));
    search->setEnabled(!readOnly);
    headRow->addWidget(search, 1);
    column->addWidget(head);

    // The table's header: its cells take the widths the lines' cells take.
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("menuListHeader"));
    header->setStyleSheet(QStringLiteral("#menuListHeader { border-bottom: 1px solid %1; }")
                              .arg(look::css(look::menuListHeaderLine)));
    auto* headerLine = new QHBoxLayout(header);
    const auto headerCell = [&](const QString& text, const QString& name, int stretch, int width) {
        auto* cell = new QLabel(text);
        cell->setObjectName(name);
        QFont bold = cell->font();
        bold.setWeight(QFont::DemiBold);
        cell->setFont(bold);
        cell->setAlignment(Qt::AlignCenter);
        cell->setWordWrap(true);
        if (width > 0) cell->setFixedWidth(width);
        headerLine->addWidget(cell, stretch);
    };
    const auto keepRoomOf = [&](QWidget* widget) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
        widget->hide();
        headerLine->addWidget(widget);
    };
    keepRoomOf(new RowDragHandle(
        0, [](int, QPoint) {}, nullptr));
    if (wide) headerCell(s.id(), QStringLiteral("menuListHeaderId"), 0, 50);
    headerCell(s.ADDEDITMENULISTS_image(), QStringLiteral("menuListHeaderImage"), 0, 44);
    if (wide)
        headerCell(s.ADDEDITMENULISTS_classification(), QStringLiteral("menuListHeaderClassification"), 2, 0);
    headerCell(s.ADDEDITMENULISTS_productName(), QStringLiteral("menuListHeaderName"), 3, 0);
    if (wide)
        headerCell(s.ADDEDITTAGS_price() + u'\n' + u'(' + SessionFacts::storeCurrencyCode() + u')',
                   QStringLiteral("menuListHeaderPrice"), 2, 0);
    headerCell(s.active(), QStringLiteral("menuListHeaderActive"), 0, look::menuListActiveColumn);
    keepRoomOf(new ActionButton(&DashboardPalette::color1, solidIcon(0xF2ED), [] {}, {.title = s.delete_()}));
    column->addWidget(header);

    // Each line's cells stand centred under their headings.
    const bool vat = session::signedIn().storeUsesVat;
    for (int i = 0; i < m_products.size(); ++i) {
        const ProductEntity& product = m_products[i];
        auto* row = new QFrame;
        row->setObjectName(QStringLiteral("menuListProductRow"));
        row->setStyleSheet(QStringLiteral("#menuListProductRow { border-bottom: 1px solid #E0E0E0; }"));
        auto* line = new QHBoxLayout(row);
        auto* handle = new RowDragHandle(
            i, [this](int from, QPoint at) { moveProduct(from, dropGap(m_rows, at)); }, nullptr);
        handle->setEnabled(!readOnly);
        line->addWidget(handle);
        if (wide) {
            auto* id = new QLabel(product.id ? QString::number(*product.id) : QString());
            id->setObjectName(QStringLiteral("menuListId"));
            id->setFixedWidth(50);
            id->setAlignment(Qt::AlignCenter);
            line->addWidget(id);
        }
        auto* picture = new QLabel;
        picture->setObjectName(QStringLiteral("menuListPicture"));
        picture->setFixedSize(44, 44);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(QPixmap::fromImage(missingPictureImage()).scaled(24, 24, Qt::KeepAspectRatio));
        const QString address = product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty()
                                    ? product.productPhotoDTOs->first().imageURLString.value_or(QString())
                                    : QString();
        if (!address.isEmpty()) {
            QPointer<QLabel> target(picture);
            auto load = [](QPointer<QLabel> target, QString address) -> QCoro::Task<> {
                // Through the plain client: http and https only, never the login token.
                const QImage image = co_await net::remotePicture(address, 88);
                if (target && !image.isNull())
                    target->setPixmap(QPixmap::fromImage(image).scaled(44, 44, Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation));
            };
            QCoro::connect(load(target, address), picture, [] {});
        }
        line->addWidget(picture);
        if (wide) {
            auto* classification = new QLabel(
                product.classification ? StoreLanguages::joined(product.classification->classificationNameEn,
                                                                product.classification->classificationNameAr,
                                                                QStringLiteral(" / "))
                                       : QString());
            classification->setObjectName(QStringLiteral("menuListClassification"));
            classification->setWordWrap(true);
            classification->setAlignment(Qt::AlignCenter);
            line->addWidget(classification, 2);
        }
        auto* name = new QLabel(
            StoreLanguages::joined(product.productNameEn, product.productNameAr, QStringLiteral(" / ")));
        name->setObjectName(QStringLiteral("menuListProductName"));
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignCenter);
        line->addWidget(name, 3);
        if (wide) {
            auto* price = new QLabel(
                QString::number(menuListPrice(product, vat), 'f', SessionFacts::storeCurrencyDecimals()));
            price->setObjectName(QStringLiteral("menuListPrice"));
            price->setAlignment(Qt::AlignCenter);
            line->addWidget(price, 2);
        }
        auto* active = new QWidget;
        active->setFixedWidth(look::menuListActiveColumn);
        auto* centre = new QHBoxLayout(active);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(new ActiveIcon(product.isActive.value_or(false), 18), 0, Qt::AlignCenter);
        line->addWidget(active);
        const qint64 id = product.id.value_or(-1);
        auto* remove =
            new ActionButton(&DashboardPalette::color1, solidIcon(0xF2ED),
                             [this, id] { QTimer::singleShot(0, this, [this, id] { removeProduct(id); }); },
                             {.title = s.delete_(), .requiresEdit = true});
        remove->setObjectName(QStringLiteral("menuListRemove"));
        line->addWidget(remove);
        m_rows.append(row);
        column->addWidget(row);
    }
}

QCoro::Task<> AddEditMenuLists::addSearched(ProductEntity product) {
    QPointer<AddEditMenuLists> self(this);
    if (!product.id) co_return;
    for (const ProductEntity& listed : m_products)
        if (listed.id == product.id) {
            toastInfoShow(S::current().ADDEDITMENULISTS_productAlreadyAdded());
            co_return;
        }
    std::optional<ProductEntity> details;
    {
        LoadingHold hold(this);
        const auto answer =
            co_await api::APICaller::instance().products().getProductDetailsForDashboardSearch(*product.id);
        if (!self) co_return;
        if (answer.entity()) details = *answer.entity();
    }
    if (!details) co_return;
    m_products.append(*details);
    rebuildProducts();
}

void AddEditMenuLists::moveProduct(int from, int gap) {
    if (from < 0 || from >= m_products.size()) return;
    if (from < gap) --gap;
    ProductEntity moved = m_products.takeAt(from);
    m_products.insert(std::clamp<qsizetype>(gap, 0, m_products.size()), moved);
    QTimer::singleShot(0, this, [this] { rebuildProducts(); });
}

void AddEditMenuLists::removeProduct(qint64 id) {
    m_products.removeIf([id](const ProductEntity& p) { return p.id.value_or(-1) == id; });
    rebuildProducts();
}

QCoro::Task<> AddEditMenuLists::save() {
    QPointer<AddEditMenuLists> self(this);
    if (m_saving) co_return;
    const S& s = S::current();
    const Checked<MenuListEntity> checked = m_page->check();
    if (!checked) {
        editor_pages::showProblem(this, checked.problem());
        co_return;
    }
    MenuListEntity list = checked.request();
    if (isEdit() && !list.id) co_return;
    m_saving = true;
    bool closed = false;
    {
        LoadingHold hold(this);
        auto& calls = api::APICaller::instance().storefront();
        if (isEdit()) {
            const auto answer = co_await calls.editMenuList(list);
            if (!self) co_return;
            // Only an answer that says it saved counts: a refusal keeps the page open.
            if (!answer.failed()) {
                hold.release();
                toastSuccessShow(s.ADDEDITMENULISTS_menulistEditedSuccessfully());
                closed = true;
            }
        } else {
            const auto answer = co_await calls.createMenuList(list);
            if (!self) co_return;
            if (!answer.failed() && answer.entity()) {
                list.id = *answer.entity();
                hold.release();
                toastSuccessShow(s.ADDEDITMENULISTS_menulistCreatedSuccessfully());
                closed = true;
            }
        }
    }
    m_saving = false;
    if (closed) Router::root()->back(QVariant::fromValue(list));
}

} // namespace velmora::storefront::homepage

#include "moc_menu_list_editor.cpp"
