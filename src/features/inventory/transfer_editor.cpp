#include "features/inventory/transfer_editor.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_list.h"
#include "features/media/branch_inventory_chooser.h"
#include "features/media/image_viewer.h"
#include "features/media/product_picking.h"
#include "features/media/table_image.h"
#include "features/products/product_list_rules.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/loading_overlay.h"
#include "ui/number_formatters.h"
#include "ui/orient_row_column.h"
#include "ui/question.h"
#include "ui/responsive_table.h"
#include "ui/tab_chain.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace transfer_editor {

constexpr IconGlyph kTransferIcon = solidIcon(0xF362); // right-left arrows

QString priceText(const ProductEntity& product, bool narrow) {
    const QString wide = products::productPriceText(product, session::signedIn().storeUsesVat);
    if (!narrow) return wide;
    // The amount above the currency code.
    const qsizetype blank = wide.indexOf(u' ');
    return blank < 0 ? wide : wide.mid(blank + 1) + u'\n' + wide.left(blank);
}

} // namespace transfer_editor

bool operator==(const TransferEntries& a, const TransferEntries& b) {
    const auto id = [](const auto& record) { return record ? record->id : std::nullopt; };
    const auto sameLines = [](const QList<TransferLine>& x, const QList<TransferLine>& y) {
        if (x.size() != y.size()) return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (x[i].product.id != y[i].product.id || x[i].quantity != y[i].quantity) return false;
        return true;
    };
    return id(a.sides.fromBranch) == id(b.sides.fromBranch) && id(a.sides.toBranch) == id(b.sides.toBranch) &&
           id(a.sides.fromInventory) == id(b.sides.fromInventory) &&
           id(a.sides.toInventory) == id(b.sides.toInventory) && sameLines(a.lines, b.lines);
}

QList<RecordColumn<TransferLine>> transferLineColumns(bool adding, const bool* narrow) {
    const Qt::Alignment centred = Qt::AlignCenter;
    QList<RecordColumn<TransferLine>> columns{
        {.header = [] { return S::current().id(); },
         .cell =
             [](const TransferLine& l) { return l.product.id ? QString::number(*l.product.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().ADDDETAILSTRANSFERVIEW_image(); },
         .cell = [](const TransferLine&) { return QString(); },
         .alignment = centred},
        {.header = [] { return S::current().ADDDETAILSTRANSFERVIEW_classification(); },
         .cell =
             [](const TransferLine& l) {
                 return l.product.classification
                            ? StoreLanguages::joined(l.product.classification->classificationNameEn,
                                                     l.product.classification->classificationNameAr)
                            : QString();
             },
         .alignment = centred},
        {.header = [] { return S::current().ADDDETAILSTRANSFERVIEW_productName(); },
         .cell =
             [](const TransferLine& l) {
                 return StoreLanguages::joined(l.product.productNameEn, l.product.productNameAr);
             },
         .alignment = centred},
        {.header = [] { return S::current().ADDDETAILSTRANSFERVIEW_pricenincludeVat(); },
         .cell = [narrow](const TransferLine& l) { return transfer_editor::priceText(l.product, *narrow); },
         .alignment = centred},
        {.header = [] { return S::current().ADDDETAILSTRANSFERVIEW_transfernquantity(); },
         .cell = [](const TransferLine& l) { return l.quantity; },
         .alignment = centred},
    };
    if (adding)
        columns.append({.header = [] { return QString(); },
                        .cell = [](const TransferLine&) { return QString(); },
                        .alignment = centred});
    return columns;
}

AddDetailsTransferView::AddDetailsTransferView(AddEditMode mode, std::function<QString()> title,
                                               std::optional<qint64> transferId, std::optional<bool> isSender,
                                               QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_title(std::move(title))
    , m_transferId(transferId)
    , m_isSender(isSender) {
    using namespace transfer_editor;
    const S s = S::current();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(look::stockEditorPadding, look::stockEditorPadding, look::stockEditorPadding,
                               look::stockEditorPadding);
    column->setSpacing(look::stockEditorGap);

    if (!isForAdding()) {
        m_idField = new CustomTextField({.label = s.id(), .readOnly = true}, content);
        column->addWidget(m_idField);
        m_state = new QLabel(content);
        m_state->setTextFormat(Qt::RichText);
        column->addWidget(m_state);
    }
    for (const bool from : {true, false}) {
        auto* label = new QLabel(content);
        label->setFont(look::transferSideFont());
        label->setStyleSheet(QStringLiteral("color: %1;")
                                 .arg(look::css(from ? look::transferFromSide : look::transferToSide)));
        (from ? m_fromLabel : m_toLabel) = label;
        column->addWidget(label);
        // A new request's side takes an inventory the other side has not taken.
        auto* side = new media::BranchInventoryChooser(
            content,
            {.firstChoice =
                 [this, from](const QList<InventoryEntity>& inventories) {
                     return sideInventory(inventories, this->side(!from)->inventory());
                 },
             .branchLabel = [] { return S::current().ADDDETAILSTRANSFERVIEW_selectBranch(); },
             .inventoryLabel = [] { return S::current().ADDDETAILSTRANSFERVIEW_selectInventory(); }});
        (from ? m_from : m_to) = side;
        side->branchBox()->setObjectName(from ? QStringLiteral("fromBranch") : QStringLiteral("toBranch"));
        side->inventoryBox()->setObjectName(from ? QStringLiteral("fromInventory")
                                                 : QStringLiteral("toInventory"));
        connect(side, &media::BranchInventoryChooser::branchChosen, this, [this] { m_sidePicked = true; });
        connect(side, &media::BranchInventoryChooser::inventoryChosen, this,
                [this, from](const std::optional<InventoryEntity>& previous) {
                    inventoryPicked(from, previous);
                });
        connect(side, &media::BranchInventoryChooser::branchesLoaded, this, [this] { sidesLoaded(); });
        connect(side, &media::BranchInventoryChooser::inventoriesLoaded, this, [this] { sidesLoaded(); });
        column->addWidget(new OrientRowColumn({side->branchBox(), side->inventoryBox()}, false, content));
    }

    auto* heading = new QHBoxLayout;
    m_linesHeading = new QLabel(content);
    m_linesHeading->setFont(look::stockSectionFont());
    heading->addWidget(m_linesHeading, 1);
    if (isForAdding()) {
        m_assign = new SubmitButton(
            s.ADDDETAILSTRANSFERVIEW_assignProductsToTransfer(),
            [this] { QCoro::connect(assignProducts(), this, [] {}); }, true, &DashboardPalette::color1);
        m_assign->setObjectName(QStringLiteral("assignProducts"));
        heading->addWidget(m_assign);
    }
    column->addLayout(heading);

    m_model = new RecordTableModel<TransferLine>(transferLineColumns(isForAdding(), &m_narrow), this);
    QList<int> kept{kImageColumn, kNameColumn, kPriceColumn};
    QList<int> flex{2, 5, 4};
    if (isForAdding()) {
        kept << kDeleteColumn;
        flex << 1;
    }
    // The cards start open: their quantities show at once.
    m_table = new ResponsiveTable(m_model, kept, {.expanded = true, .flexValues = flex, .scrollable = false},
                                  content);
    QTableView* view = m_table->table();
    view->verticalHeader()->setDefaultSectionSize(look::transferLineHeight);
    view->horizontalHeader()->setMinimumHeight(look::transferLineHeight);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() != kImageColumn || index.row() >= m_lines.size()) return;
        const auto& photos = m_lines[index.row()].product.productPhotoDTOs;
        if (photos && !photos->isEmpty() && photos->first().imageURLString)
            media::openImageViewer(*photos, 0, QStringLiteral("home"));
    });
    column->addWidget(m_table);
    column->addStretch(1);

    QScrollArea* scroll = transparentScroll(content);

    auto* bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->addStretch(1);
    if (isForAdding()) {
        m_submit = new SubmitButton(
            s.submit(), [this] { QCoro::connect(submit(), this, [] {}); }, mayAct());
        m_submit->setObjectName(QStringLiteral("submit"));
        bottomRow->addWidget(m_submit);
    } else {
        m_actionsBar = new QWidget(bottom);
        auto* actionsRow = new QHBoxLayout(m_actionsBar);
        actionsRow->setContentsMargins(0, 0, 0, 0);
        bottomRow->addWidget(m_actionsBar);
    }

    m_frame = new TitleWidget(scroll, true, QString(), {.botChild = bottom}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    // Nothing here takes typing before the products: the keyboard starts on the details' first control (a
    // new request: on its first branch, once the branches are there), not on the back arrow, where Enter
    // would leave.
    m_body = content;
    if (!isForAdding()) editor_pages::startInFirstControl(this, m_body);

    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        showLines();
        showActions();
    });
    showLines();
    if (isForAdding()) {
        m_page = new EditorPage<TransferEntries, NewTransfer>(
            this, entries(), [this] { return entries(); },
            [](const TransferEntries& e) { return checkTransfer(e.sides, e.lines); });
        for (const bool from : {true, false})
            QCoro::connect(side(from)->load(), this, [] {});
        return;
    }
    // The details show the request's own branch and inventory.
    for (const bool from : {true, false})
        side(from)->showOnly(std::nullopt, std::nullopt);
    if (m_transferId) {
        m_frame->setLoading(true);
        QCoro::connect(fetchTransfer(), this, [] {});
    }
}

WizardDropdown* AddDetailsTransferView::branchBox(bool from) const {
    return side(from)->branchBox();
}

WizardDropdown* AddDetailsTransferView::inventoryBox(bool from) const {
    return side(from)->inventoryBox();
}

TransferSides AddDetailsTransferView::sides() const {
    return {.fromBranch = m_from->branch(),
            .toBranch = m_to->branch(),
            .fromInventory = m_from->inventory(),
            .toInventory = m_to->inventory()};
}

QLineEdit* AddDetailsTransferView::quantityField(int row) const {
    QWidget* cell = m_table->showsCards()
                        ? m_table->cards()->indexWidget(m_model->index(row, 0))
                        : m_table->table()->indexWidget(m_model->index(row, kQuantityColumn));
    return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

bool AddDetailsTransferView::mayAct() const {
    // Opened over the ledger the page is the ledger's, so the transfers' own right is asked as well.
    return can(QStringLiteral("ecommerce.transfers"), PermissionLevel::edit);
}

void AddDetailsTransferView::sidesLoaded() {
    if (isForAdding() && !m_keyboardPlaced && branchBox(true)->pickEnabled()) {
        m_keyboardPlaced = true;
        editor_pages::startInFirstControl(this, m_body);
    }
    if (!m_page || m_sidePicked) return;
    // Products picked meanwhile are typed work; the sides alone are not.
    if (TransferEntries{m_page->loaded().sides, m_lines} == m_page->loaded()) m_page->setLoaded(entries());
}

void AddDetailsTransferView::chooseBranch(bool from, int index) {
    if (isForAdding()) side(from)->chooseBranch(index);
}

void AddDetailsTransferView::chooseInventory(bool from, int index) {
    if (isForAdding()) side(from)->chooseInventory(index);
}

void AddDetailsTransferView::inventoryPicked(bool from, const std::optional<InventoryEntity>& previous) {
    m_sidePicked = true;
    const std::optional<InventoryEntity>& picked = side(from)->inventory();
    media::BranchInventoryChooser* other = side(!from);
    if (picked)
        other->setInventory(otherSideAfterPick(*picked, previous, other->inventory(), other->inventories()));
}

void AddDetailsTransferView::removeLine(int row) {
    if (!isForAdding() || row < 0 || row >= m_lines.size()) return;
    m_lines.removeAt(row);
    showLines();
}

QCoro::Task<> AddDetailsTransferView::assignProducts() {
    QPointer<AddDetailsTransferView> self(this);
    QList<ProductEntity> current;
    for (const TransferLine& line : m_lines)
        current << line.product;
    const std::optional<QList<ProductEntity>> picked = co_await media::pickProducts(current);
    if (!self || !picked) co_return;
    m_lines = linesAfterPick(m_lines, *picked);
    showLines();
}

QCoro::Task<> AddDetailsTransferView::submit() {
    if (!m_page) co_return;
    co_await m_page->submit(
        [](const NewTransfer& transfer) {
            return api::APICaller::instance().inventory().createInventoryTransferRequest(
                transfer.fromInventoryId, transfer.items, transfer.toInventoryId);
        },
        S::current().ADDDETAILSTRANSFERVIEW_transferRequestCreatedSuccessfully());
}

QCoro::Task<> AddDetailsTransferView::fetchTransfer() {
    QPointer<AddDetailsTransferView> self(this);
    auto& calls = api::APICaller::instance().inventory();
    const auto answer = co_await calls.getInventoryTransferRequest(*m_transferId);
    if (!self) co_return;
    if (answer.failed() || !answer.entity()) {
        // Nothing to show: the page leaves its loading state with its fields empty.
        m_frame->setLoading(false);
        co_return;
    }
    m_transfer = *answer.entity();
    m_idField->setText(m_transfer->id ? QString::number(*m_transfer->id) : QString());
    for (const bool from : {true, false}) {
        const std::optional<InventoryEntity>& inventory =
            from ? m_transfer->fromInventory : m_transfer->toInventory;
        side(from)->showOnly(inventory ? inventory->merchantCompanyBranch : std::nullopt, inventory);
    }
    m_lines.clear();
    for (const TransferItemEntity& item : m_transfer->items.value_or(QList<TransferItemEntity>{}))
        m_lines.append(
            {item.product.value_or(ProductEntity{}), item.qty ? QString::number(*item.qty) : QString()});
    retranslate();
    showLines();
    if (m_transfer->id && m_isSender) {
        const api::TransferSide side{.requestId = *m_transfer->id, .isSender = *m_isSender};
        const auto actions = co_await calls.getInventoryTransferAvailableActions(side);
        if (!self) co_return;
        // A refused query is quiet: the page shows no action.
        if (!actions.failed() && actions.success() == true && actions.entity()) m_actions = *actions.entity();
    }
    m_frame->setLoading(false);
    showActions();
}

QCoro::Task<> AddDetailsTransferView::act(int actionIndex) {
    QPointer<AddDetailsTransferView> self(this);
    if (actionIndex < 0 || actionIndex >= m_actions.size() || !mayAct()) co_return;
    const TransferStateEntity action = m_actions[actionIndex];
    if (!action.id) co_return;
    QString question = S::current().ADDDETAILSTRANSFERVIEW_areYouSureYouWantToDoThisAction();
    QString title;
    // Moving a transfer on is the expected answer here: "Yes" is blue and "No" red.
    const ConfirmWords words{.yesColour = look::infoText, .noColour = look::dangerText};
    const bool yes =
        co_await confirm(this, transfer_editor::kTransferIcon, std::move(question), std::move(title), words);
    if (!self || !yes || !m_transfer || !m_transfer->id || !m_isSender) co_return;
    LoadingHold hold(this);
    api::TransferStateChange change;
    change.requestId = *m_transfer->id;
    change.newStateId = *action.id;
    change.isSender = *m_isSender;
    const auto answer =
        co_await api::APICaller::instance().inventory().changeInventoryTransferRequestState(change);
    if (!self) co_return;
    hold.release();
    if (answer.failed()) co_return;
    Router::root()->back(true);
}

void AddDetailsTransferView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The lines are drawn again as cards, or as the table's rows.
    if (!isLandscape(this) != m_narrow) showLines();
}

void AddDetailsTransferView::showLines() {
    // The table's own choice of cards waits until it is shown, which the details' loading puts off: the
    // window's width decides for both.
    m_narrow = !isLandscape(this);
    m_model->setRows(m_lines);
    QTableView* view = m_table->table();
    const auto picture = [](const ProductEntity& product) {
        std::optional<QString> address;
        if (product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty())
            address = product.productPhotoDTOs->first().imageURLString;
        auto* image = new media::TableImage(address, product.id.value_or(0), QStringLiteral("home"),
                                            look::transferImageShown);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        return image;
    };
    const auto removeButton = [this](int row) {
        auto* remove = new ActionButton(look::transferToSide, kDeleteIcon, [this, row] { removeLine(row); },
                                        {.title = S::current().delete_(), .size = look::transferDeleteSize});
        // Pressed with the pointer alone: Tab goes from one line's quantity to the next line's.
        remove->setFocusPolicy(Qt::NoFocus);
        auto* cell = new QWidget;
        auto* cellRow = new QHBoxLayout(cell);
        cellRow->setContentsMargins(0, 0, 0, 0);
        cellRow->addWidget(remove, 0, Qt::AlignCenter);
        return cell;
    };
    QList<QWidget*> tableCells;
    QList<QWidget*> cardCells;
    for (int row = 0; row < m_lines.size(); ++row) {
        const ProductEntity& product = m_lines[row].product;
        view->setIndexWidget(m_model->index(row, kImageColumn), picture(product));
        // The quantity of a new request is typed in the table's cell or on the card, which keep each other's
        // text.
        QList<QLineEdit*> fields;
        for (int place = 0; place < (isForAdding() ? 2 : 1); ++place) {
            auto* field = new QLineEdit(m_lines[row].quantity);
            field->setObjectName(QStringLiteral("quantity"));
            field->setValidator(Constants::intFormatter());
            field->setAlignment(Qt::AlignCenter);
            field->setMaximumWidth(look::transferFieldWidth);
            field->setReadOnly(!isForAdding());
            fields << field;
        }
        for (QLineEdit* field : fields)
            connect(field, &QLineEdit::textChanged, this, [this, row, fields](const QString& text) {
                if (row < m_lines.size()) m_lines[row].quantity = text;
                for (QLineEdit* other : fields)
                    if (other->text() != text) other->setText(text);
            });
        // Each field in a box of its own, which takes no more room than the field's width.
        const auto boxed = [](QLineEdit* field, int margin) {
            auto* box = new QWidget;
            auto* boxRow = new QHBoxLayout(box);
            boxRow->setContentsMargins(margin, 0, margin, 0);
            boxRow->addWidget(field, 0, Qt::AlignCenter);
            return box;
        };
        view->setIndexWidget(m_model->index(row, kQuantityColumn),
                             boxed(fields.first(), look::quantityChipGap));
        // The card shows what the table's cells hold as widgets: the picture, and for a new request the
        // quantity's field and the delete button (the details' quantity is the card's text).
        QList<std::pair<int, QWidget*>> onCard{{kImageColumn, picture(product)}};
        if (isForAdding()) {
            QWidget* inTable = removeButton(row);
            view->setIndexWidget(m_model->index(row, kDeleteColumn), inTable);
            tableCells << fields.first();
            onCard.append({kQuantityColumn, boxed(fields.last(), 0)});
            onCard.append({kDeleteColumn, removeButton(row)});
            cardCells << fields.last();
        }
        m_table->cards()->setIndexWidget(m_model->index(row, 0), new CardDetailWidgets(m_table, row, onCard));
    }
    chainCellWidgets(view, tableCells);
    chainCellWidgets(m_table->cards(), cardCells);
    if (!m_narrow)
        m_table->setFixedHeight(int(m_lines.size() + 1) * look::transferLineHeight);
    else {
        m_table->setMinimumHeight(0);
        m_table->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void AddDetailsTransferView::showActions() {
    if (!m_actionsBar) return;
    for (SubmitButton* button : m_actionButtons)
        delete button;
    m_actionButtons.clear();
    for (int i = 0; i < m_actions.size(); ++i) {
        auto* button = new SubmitButton(
            m_actions[i].actionNameLocalized().value_or(QString()),
            [this, i] { QCoro::connect(act(i), this, [] {}); }, mayAct(), std::nullopt, m_actionsBar);
        m_actionsBar->layout()->addWidget(button);
        m_actionButtons << button;
    }
}

void AddDetailsTransferView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(m_title         ? m_title()
                                   : isForAdding() ? s.TRANSFERSOUTGOINGVIEW_createATransfer()
                                                   : s.TRANSFERSOUTGOINGVIEW_transferDetails());
    if (m_idField) m_idField->setLabel(s.id());
    if (m_state) {
        const QString name = m_transfer && m_transfer->state
                                 ? m_transfer->state->stateNameLocalized().value_or(QString())
                                 : QString();
        m_state->setText(QStringLiteral("%1: <span style=\"color: %2;\">%3</span>")
                             .arg(s.TRANSFERSINCOMINGVIEW_state().toHtmlEscaped(),
                                  look::css(look::transferStateText), name.toHtmlEscaped()));
    }
    m_fromLabel->setText(s.ADDDETAILSTRANSFERVIEW_fromInventory());
    m_toLabel->setText(s.ADDDETAILSTRANSFERVIEW_toInventory());
    m_linesHeading->setText(s.ADDDETAILSTRANSFERVIEW_transferProducts());
    for (const bool from : {true, false})
        side(from)->retranslate();
    for (const auto& [button, text] :
         {std::pair{m_assign, s.ADDDETAILSTRANSFERVIEW_assignProductsToTransfer()},
          std::pair{m_submit, s.submit()}})
        if (button) {
            button->setText(text);
            button->label()->setText(text);
        }
}

} // namespace velmora::inventory

#include "moc_transfer_editor.cpp"
