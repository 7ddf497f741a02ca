#include "features/payments/gateways_view.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "core/session_facts.h"
#include "features/payments/configure_payment_gateway.h"
#include "features/payments/gateway_method_switch.h"
#include "features/payments/payments_look.h"
#include "frame/status_marks.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/wrap_layout.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace velmora::payments {

namespace gateways_view {

constexpr IconGlyph kCashIcon = solidIcon(0xF0D6);    // money bill
constexpr IconGlyph kBankIcon = solidIcon(0xF19C);    // building columns
constexpr IconGlyph kGatewayIcon = solidIcon(0xF09D); // credit card
constexpr IconGlyph kMissingImage = regularIcon(0xF03E);
constexpr IconGlyph kSwapIcon = solidIcon(0xF07D);   // arrows up and down
constexpr IconGlyph kHandleIcon = solidIcon(0xF58E); // grip
constexpr int kLongPressMs = 400;

// The ground of a method's card (the list's style sheet draws it): its words are the card widget's.
class CardGround final : public QStyledItemDelegate {
public:
    explicit CardGround(QAbstractItemView* list)
        : QStyledItemDelegate(list)
        , m_list(list) {}

    // A white rounded box in its outline, a darker one while the card is chosen.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const qreal line = look::methodCardLine;
        const bool chosen = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(chosen ? look::methodCardChosenBorder : look::methodCardBorder, line));
        painter->setBrush(look::methodCardFill);
        painter->drawRoundedRect(QRectF(option.rect).adjusted(line / 2, line / 2, -line / 2, -line / 2),
                                 look::methodCardRadius, look::methodCardRadius);
        painter->restore();
        // The picture a drag lifts is painted by the delegate alone, off the list: the card's widget goes
        // into it too, so that the lifted card shows what is moved, as a dragged row of the other lists
        // shows itself.
        if (painter->device() == m_list->viewport()) return;
        if (QWidget* card = m_list->indexWidget(index))
            card->render(painter, option.rect.topLeft() + QPoint(int(line), int(line)), QRegion(),
                         QWidget::DrawChildren);
    }
    // The card's widget stands inside the outline.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        const int line = look::methodCardLine;
        editor->setGeometry(option.rect.adjusted(line, line, -line, -line));
    }

private:
    QAbstractItemView* m_list;
};

// The methods' list. A card let go between two cards or under the last one (on no card) takes the place
// nearest to where it was let go: the list's own handling of such a drop put a copy without its card at
// the end and took the dragged row away, which showed an empty box until the page was opened again.
class MethodList final : public QListWidget {
public:
    // Called with the dragged card's row and the place it goes to, once the drop is over.
    explicit MethodList(std::function<void(int from, int to)> dropped)
        : m_dropped(std::move(dropped)) {}

protected:
    void dropEvent(QDropEvent* event) override {
        const QPoint at = event->position().toPoint();
        const QModelIndex on = indexAt(at);
        if (on.isValid() && visualRect(on).contains(at)) {
            QListWidget::dropEvent(event);
            return;
        }
        const int from = currentRow();
        // The gap's place: the number of cards whose middle is above the point, less the dragged one when
        // it is among them.
        int gap = 0;
        while (gap < count() && visualItemRect(item(gap)).center().y() < at.y())
            ++gap;
        const int to = gap > from ? gap - 1 : gap;
        // The list itself moves nothing (the drag ends as refused); the order moves after the drag is over.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
        if (from >= 0 && from < count())
            QTimer::singleShot(0, this, [this, from, to] { m_dropped(from, to); });
    }

private:
    std::function<void(int, int)> m_dropped;
};

QString builtInName(qint64 meanId) {
    return meanId == kCashOnDeliveryMean ? S::current().PAYMENT_METHOD_cashOnDelivery()
                                         : S::current().PAYMENT_METHOD_bankTransfer();
}

// Both names, one language to a line; a built-in method takes the gateway's own titles when it has both.
QString rowName(const GatewayTableRow& row) {
    const std::optional<PaymentGatewayEntity>& platform = row.gateway.paymentGetway;
    if (row.place.builtInMean) {
        if (platform && platform->paymentMeans)
            for (const PaymentMeanEntity& mean : *platform->paymentMeans)
                if (mean.id == row.place.builtInMean && mean.titleEn && mean.titleAr)
                    return *mean.titleEn + u'\n' + *mean.titleAr;
        return builtInName(*row.place.builtInMean);
    }
    if (!platform) return {};
    return platform->getwayNameEn.value_or(QString()) + u'\n' + platform->getwayNameAr.value_or(QString());
}

QWidget* imageMark(const GatewayTableRow& row) {
    if (row.place.builtInMean) {
        QWidget* tile = AppThemeMarks::paymentMethodTile(*row.place.builtInMean);
        tile->setObjectName(QStringLiteral("methodTile"));
        return tile;
    }
    const QString address =
        row.gateway.paymentGetway ? row.gateway.paymentGetway->photoURLString.value_or(QString()) : QString();
    if (!address.isEmpty()) return AppThemeMarks::remoteLogo(address, 56, 112);
    auto* missing = new QLabel;
    missing->setObjectName(QStringLiteral("missingImage"));
    missing->setPixmap(iconPixmap(kMissingImage, 18, look::accentRed));
    return missing;
}

QWidget* currenciesMark(const GatewayTableRow& row) {
    const QStringList codes = sortedCurrencyCodes(
        row.gateway.paymentGetway ? row.gateway.paymentGetway->supportedCurrencyCodes : std::nullopt);
    auto* box = new QWidget;
    if (codes.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("—"), box);
        none->setObjectName(QStringLiteral("noCurrencies"));
        none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        auto* layout = new QHBoxLayout(box);
        layout->setAlignment(Qt::AlignCenter);
        layout->addWidget(none);
        return box;
    }
    auto* wrap = new WrapLayout(box, 4, 3);
    for (const QString& code : codes) {
        auto* chip = new ChipFrame({.paddingX = look::gatewaysCurrencyChipPaddingX,
                                    .paddingY = look::gatewaysCurrencyChipPaddingY,
                                    .radius = look::gatewaysCurrencyChipRadius,
                                    .fill = look::gatewayBoxFill,
                                    .border = look::gatewaysCurrencyChipBorder});
        chip->setObjectName(QStringLiteral("currencyChip"));
        chip->box()->addWidget(currencyResolver(code, {.gap = look::gatewaysCurrencyChipGap}));
        wrap->addWidget(chip);
    }
    return box;
}

// Bank transfer on without a bank: its name and the red note that customers cannot see it yet.
QWidget* nameMark(const GatewayTableRow& row, bool needsBank) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* name = new QLabel(rowName(row));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    if (needsBank) {
        auto* note = new QLabel(S::current().GATEWAYS_bankTransferNeedsABank());
        note->setObjectName(QStringLiteral("needsBank"));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        note->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(look::css(look::accentRed)));
        column->addWidget(note);
    }
    return box;
}

QString currenciesText(const GatewayTableRow& row) {
    const QStringList codes = sortedCurrencyCodes(
        row.gateway.paymentGetway ? row.gateway.paymentGetway->supportedCurrencyCodes : std::nullopt);
    return codes.isEmpty() ? QStringLiteral("—") : codes.join(QStringLiteral(", "));
}

// The rows of an activated gateway and of a built-in method that is on are tinted green.
class GatewayTableModel final : public RecordTableModel<GatewayTableRow> {
public:
    using RecordTableModel::RecordTableModel;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole)
            return index.isValid() && index.row() < rows().size() && rows()[index.row()].place.highlighted
                       ? QVariant(look::gatewayActiveRowFill)
                       : QVariant();
        return RecordTableModel::data(index, role);
    }
};

// A failed call shows no method (its error toast has said why).
QCoro::Task<ListAnswer<GatewayMeanEntity>> loadPaymentMethods(ListRequest<NoListFilter>) {
    const auto answer = co_await api::APICaller::instance().payments().getPaymentMethods();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace gateways_view

GatewaysView::GatewaysView(std::optional<bool> dragsAtOnce, QWidget* parent)
    : QWidget(parent)
    , m_list([this](ListRequest<NoListFilter> request) { return getMerchantPaymentGateways(request); },
             {.clearOnFailure = true})
    , m_model(new gateways_view::GatewayTableModel(columns(), this))
    , m_dragsAtOnce(dragsAtOnce.value_or(QSysInfo::productType() == QLatin1String("windows")))
    , m_methods(&gateways_view::loadPaymentMethods, {.clearOnFailure = true}) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QStackedWidget(this);
    outer->addWidget(m_tabs);

    auto* gatewaysScreen = new QWidget;
    m_page = new ListPage(
        gatewaysScreen, m_list, m_model,
        {.title = [] { return S::current().GATEWAYS_paymentGateways(); },
         .empty =
             [] {
                 return S::current().PAYMENT_GATEWAY_youDidntConfigureAPaymentGatewayYetPleaseConfigureOne();
             },
         .howTo =
             [] {
                 return S::current()
                     .HOWTO_GATEWAYS_paymentGatewaysAreTheAvailablePaymentMethodsThatCustomersCan();
             },
         .titleFields = {tabStrip()},
         .titleFieldWidth = look::gatewayTabsGap + look::gatewayTabsWidth,
         .cardColumns = {kGatewayImage, kGatewayName, kGatewayActive},
         .card = {.flexValues = {2, 3, 1}, .rowHeight = 80},
         .rowHeight = 95,
         .fitRows = true,
         .retranslate = [this] { retranslate(); }});
    m_page->setRowActions(kGatewayActions, [this](int row) { return actionsOf(row); });
    m_tabs->addWidget(gatewaysScreen);

    // The payment methods: a hint over the cards, which drag into a new order.
    auto* methodsBody = new QWidget;
    auto* column = new QVBoxLayout(methodsBody);
    m_methodsBodyTabs = tabStrip();
    column->addWidget(m_methodsBodyTabs);
    // The hint line: a grey up-and-down arrow before its text.
    m_hintRow = new QWidget;
    auto* hintLine = new QHBoxLayout(m_hintRow);
    hintLine->setContentsMargins(0, 0, 0, 0);
    hintLine->setSpacing(look::methodCardGap);
    auto* swap = new IconView(gateways_view::kSwapIcon, look::methodHintIconSize, look::greyText);
    swap->setObjectName(QStringLiteral("methodsHintIcon"));
    hintLine->addWidget(swap, 0, Qt::AlignTop);
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("methodsHint"));
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    hintLine->addWidget(m_hint, 1);
    column->addWidget(m_hintRow);
    m_noMethods = new QLabel;
    m_noMethods->setObjectName(QStringLiteral("noMethods"));
    m_noMethods->setWordWrap(true);
    m_noMethods->setAlignment(Qt::AlignCenter);
    column->addWidget(m_noMethods);
    m_methodList = new gateways_view::MethodList([this](int from, int to) {
        if (!m_dragsAtOnce) m_methodList->setDragEnabled(false);
        dropMethod(from, to);
    });
    m_methodList->setObjectName(QStringLiteral("paymentMethods"));
    m_methodList->setDragDropMode(QAbstractItemView::InternalMove);
    m_methodList->setDefaultDropAction(Qt::MoveAction);
    m_methodList->setSpacing(look::methodCardSpacing);
    m_methodList->setDragEnabled(m_dragsAtOnce);
    // The delegate draws the card's ground; the card's widget draws what it holds.
    m_methodList->setItemDelegate(new gateways_view::CardGround(m_methodList));
    m_methodList->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    column->addWidget(m_methodList, 1);
    if (!m_dragsAtOnce) {
        // Elsewhere a card moves after a long press, so that a touch scrolls the list.
        auto* press = new QTimer(m_methodList);
        press->setSingleShot(true);
        press->setInterval(gateways_view::kLongPressMs);
        connect(press, &QTimer::timeout, m_methodList, [this] { m_methodList->setDragEnabled(true); });
        connect(m_methodList, &QListWidget::itemPressed, press, qOverload<>(&QTimer::start));
        connect(m_methodList->model(), &QAbstractItemModel::rowsMoved, press,
                [this] { m_methodList->setDragEnabled(false); });
    }
    // From the keyboard: Ctrl+Up and Ctrl+Down move the chosen card one place.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Up), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_Down), 1}}) {
        auto* shortcut = new QShortcut(keys, m_methodList, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            const int from = m_methodList->currentRow();
            const int to = from + step;
            if (from < 0 || to < 0 || to >= m_methodList->count()) return;
            dropMethod(from, to);
            m_methodList->setCurrentRow(to);
        });
    }
    // After the drop is over: the new order redraws the list the drop has just moved its item in.
    connect(
        m_methodList->model(), &QAbstractItemModel::rowsMoved, this,
        [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
            dropMethod(start, row > start ? row - 1 : row);
        },
        Qt::QueuedConnection);
    m_saveOrder = new SubmitButton(
        S::current().GATEWAYS_saveOrder(), [this] { QCoro::connect(submitMethodsOrder(), this, [] {}); },
        true);
    m_saveOrder->setObjectName(QStringLiteral("saveOrder"));
    // The same top row as the gateways tab's: the tabs, then the how-to at the far end.
    auto* methodsTop = new QWidget;
    auto* topRow = new QHBoxLayout(methodsTop);
    topRow->setContentsMargins(0, 0, 0, 0);
    m_methodsTopTabs = tabStrip();
    topRow->addWidget(m_methodsTopTabs);
    topRow->addStretch(1);
    m_methodsHowTo = new HowToUseTooltip(
        S::current().HOWTO_GATEWAYS_paymentGatewaysAreTheAvailablePaymentMethodsThatCustomersCan(), false, {},
        std::nullopt);
    topRow->addWidget(m_methodsHowTo);
    m_methodsFrame = new TitleWidget(methodsBody, false, S::current().GATEWAYS_paymentGateways(),
                                     {.botChild = m_saveOrder, .topChild = methodsTop});
    m_tabs->addWidget(m_methodsFrame);

    l10n::onLanguageChanged(this, [this] {
        retranslate();
        showMethods();
    });
    // Each answer, the newest, is the order the server keeps.
    connect(&m_methods, &ListQueryBase::changed, this, [this] {
        if (m_methods.busy()) return;
        m_savedMethodOrder = methodOrder(m_methods.rows());
        showMethods();
    });
    m_page->reload();
    QCoro::connect(getPaymentMethods(), this, [] {});
    QCoro::connect(getBankAccounts(), this, [] {});
}

TabStrip* GatewaysView::tabBar() {
    // Two segments on a grey ground, the chosen one white.
    auto* bar = new TabStrip({.text = look::gatewayTabText,
                              .chosen = look::gatewayTabChosenText,
                              .indicator = 0,
                              .chosenFill = look::gatewayTabChosenFill,
                              .radius = look::gatewayTabRadius,
                              .ground = look::gatewayTabGround,
                              .groundBorder = look::gatewayTabBorder,
                              .expanding = true});
    bar->setObjectName(QStringLiteral("gatewayTabs"));
    bar->setTabTexts({S::current().GATEWAYS_gateways(), S::current().CONFIGURE_GATEWAY_paymentMethods()});
    bar->setFixedHeight(look::gatewayTabsHeight);
    bar->setMinimumWidth(look::gatewayTabsWidth);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(bar, &TabStrip::currentChanged, this, [this](int index) { selectTab(index); });
    m_tabBars.append(bar);
    return bar;
}

// The tabs a gap away from the page's title, which they stood against.
QWidget* GatewaysView::tabStrip() {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(look::gatewayTabsGap);
    row->addWidget(tabBar());
    m_tabStrips.append(strip);
    return strip;
}

void GatewaysView::placeTabs() {
    const bool wide = isLandscape(this);
    if (m_tabsWide == wide) return;
    m_tabsWide = wide;
    for (QWidget* strip : std::as_const(m_tabStrips)) {
        auto* row = static_cast<QBoxLayout*>(strip->layout());
        row->itemAt(0)->spacerItem()->changeSize(wide ? look::gatewayTabsGap : 0, 0, QSizePolicy::Fixed,
                                                 QSizePolicy::Minimum);
        row->invalidate();
    }
    m_methodsTopTabs->setFixedWidth(look::gatewayTabsGap + look::gatewayTabsWidth);
    m_methodsTopTabs->setVisible(wide);
    m_methodsBodyTabs->setVisible(!wide);
}

void GatewaysView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTabs();
}

void GatewaysView::selectTab(int index) {
    if (index < 0 || index > 1) return;
    m_selectedTab = index;
    for (TabStrip* bar : m_tabBars) {
        const QSignalBlocker quiet(bar);
        bar->setCurrentIndex(index);
    }
    m_tabs->setCurrentIndex(index);
    showSaveOrder();
}

void GatewaysView::retranslate() {
    for (TabStrip* bar : m_tabBars)
        bar->setTabTexts({S::current().GATEWAYS_gateways(), S::current().CONFIGURE_GATEWAY_paymentMethods()});
    if (m_methodsFrame) m_methodsFrame->titleLabel()->setText(S::current().GATEWAYS_paymentGateways());
    if (m_methodsHowTo)
        m_methodsHowTo->setText(
            S::current().HOWTO_GATEWAYS_paymentGatewaysAreTheAvailablePaymentMethodsThatCustomersCan());
    if (m_saveOrder) m_saveOrder->label()->setText(S::current().GATEWAYS_saveOrder());
    if (m_hint)
        m_hint->setText(m_dragsAtOnce ? S::current().GATEWAYS_dragToReorderPaymentMethods()
                                      : S::current().GATEWAYS_holdToReorderPaymentMethods());
    if (m_noMethods) m_noMethods->setText(S::current().GATEWAYS_noActivePaymentMethodsYet());
}

void GatewaysView::refreshAll() {
    m_page->reloadKeepingRows();
    QCoro::connect(getPaymentMethods(), this, [] {});
    QCoro::connect(getBankAccounts(), this, [] {});
}

// ---- the gateways -------------------------------------------------------------------------------------

QCoro::Task<ListAnswer<GatewayTableRow>> GatewaysView::getMerchantPaymentGateways(ListRequest<NoListFilter>) {
    QPointer<GatewaysView> self(this);
    const auto answer = co_await api::APICaller::instance().payments().getMerchantPaymentGetways();
    if (!self || answer.failed()) co_return {};
    const QList<MerchantPaymentGetwayEntity> gateways =
        answer.entity() ? *answer.entity() : QList<MerchantPaymentGetwayEntity>{};
    QList<GatewayTableRow> rows;
    for (const GatewayRow& place : gatewayRows(gateways))
        rows.append({place, gateways[place.gateway]});
    co_return ListAnswer<GatewayTableRow>(rows, [self, gateways] {
        if (self) self->m_gateways = gateways;
    });
}

QCoro::Task<> GatewaysView::getBankAccounts() {
    QPointer<GatewaysView> self(this);
    const auto answer = co_await api::APICaller::instance().payments().getMerchantBankAccounts();
    if (!self || answer.failed() || answer.success() != true) co_return;
    const BankAccountsEntity* banks = answer.entity();
    m_hasBankAccounts = banks && banks->accounts && !banks->accounts->isEmpty();
    emit m_list.changed(); // the buttons follow the count of live methods
}

QList<RecordColumn<GatewayTableRow>> GatewaysView::columns() {
    using namespace gateways_view;
    using T = GatewayTableRow;
    return {
        {.header = [] { return S::current().PAYMENT_GATEWAY_photo(); },
         .width = {.fixed = 72},
         .mark = &imageMark},
        {.header = [] { return S::current().PAYMENT_GATEWAY_name(); },
         .cell = &rowName,
         .alignment = Qt::AlignCenter,
         .width = {.share = 2},
         .mark = [this](const T& row) -> QWidget* {
             // Only the one row that needs its note gets a widget; the others are the cell's text.
             if (row.place.builtInMean != kBankTransferMean || !row.place.highlighted ||
                 m_hasBankAccounts != false)
                 return nullptr;
             return nameMark(row, true);
         }},
        {.header = [] { return S::current().GATEWAYS_supportedCurrencies(); },
         .cell = &currenciesText,
         .alignment = Qt::AlignCenter,
         .width = {.share = 3},
         .mark = &currenciesMark},
        {.header = [] { return S::current().active(); },
         .cell = [](const T&) { return QString(); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 1},
         .mark = [](const T& row) -> QWidget* {
             if (row.place.builtInMean) return row.place.highlighted ? activeMark(true) : new QWidget;
             return row.gateway.isActivated.value_or(false) ? activeMark(row.gateway.isEnabled) : new QWidget;
         }},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = 120}},
    };
}

QList<RowAction> GatewaysView::actionsOf(int index) {
    using namespace gateways_view;
    const QList<GatewayTableRow>& rows = m_list.rows();
    if (index < 0 || index >= rows.size()) return {};
    const GatewayTableRow row = rows[index];
    const MerchantPaymentGetwayEntity& gateway = row.gateway;
    const int totalLive = totalLiveMethods(m_gateways, m_hasBankAccounts);
    const S& s = S::current();
    QList<RowAction> actions;

    if (row.place.builtInMean) {
        const qint64 mean = *row.place.builtInMean;
        const BuiltInMethodState state = builtInMethodState(gateway, mean, totalLive, m_hasBankAccounts);
        const std::optional<qint64> single =
            gateway.isActivated.value_or(false) ? std::optional<qint64>(mean) : std::nullopt;
        const int others = state.live ? totalLive - 1 : totalLive;
        actions.append({.name = QStringLiteral("configure"),
                        .icon = icons::gear,
                        .colour = AppTheme::dashEditButtonColor,
                        .title = s.PAYMENT_GATEWAY_configure(),
                        .run = [this, gateway, single, others] { configure(gateway, single, others); }});
        if (state.on)
            actions.append({.name = QStringLiteral("toggle"),
                            .icon = AppTheme::dashDisableIcon,
                            .colour = AppTheme::dashDisableButtonColor,
                            .title = state.onlyLive ? s.GATEWAYS_youMustKeepAtLeastOneActivePaymentMethod()
                                                    : s.disable(),
                            .requiresEdit = true,
                            .enabled = !state.onlyLive,
                            .run = [this, gateway, mean] {
                                QCoro::connect(disableBuiltInMethod(gateway, mean), this, [] {});
                            }});
        return actions;
    }

    const std::optional<QString> country =
        session::signedIn().currentCompany ? session::signedIn().currentCompany->countryCode : std::nullopt;
    const bool available = availableIn(gateway.paymentGetway, country);
    actions.append(
        {.name = QStringLiteral("configure"),
         .icon = icons::gear,
         .colour = AppTheme::dashEditButtonColor,
         .title = available ? s.PAYMENT_GATEWAY_configure() : s.GATEWAYS_notAvailableInYourCountry(),
         .enabled = available,
         .run = [this, gateway] { configure(gateway, std::nullopt, std::nullopt); }});
    if (gateway.isActivated.value_or(false)) {
        const bool enabled = gateway.isEnabled.value_or(false);
        const bool blocked = switchBlock(gateway, totalLive, m_hasBankAccounts) != GatewayBlock::None;
        const std::optional<qint64> id = gateway.id;
        RowAction toggle = toggleAction(
            enabled,
            [this, enabled, id] {
                const S& t = S::current();
                QPointer<GatewaysView> self(this);
                QCoro::connect(confirm(this, kGatewayIcon,
                                       enabled ? t.GATEWAYS_disableThisPaymentGateway()
                                               : t.GATEWAYS_enableThisPaymentGateway(),
                                       t.PAYMENT_GATEWAY_paymentGateway()),
                               this, [self, enabled, id](bool yes) {
                                   if (self && yes && id)
                                       QCoro::connect(self->toggleGateway(!enabled, *id), self.data(), [] {});
                               });
            },
            s.disable(), s.enable());
        toggle.requiresEdit = true;
        if (blocked) {
            toggle.enabled = false;
            toggle.title = s.GATEWAYS_youMustKeepAtLeastOneActivePaymentMethod();
        }
        actions.append(toggle);
    }
    if (gateway.id) {
        const GatewayBlock block =
            deleteBlock(gateway, totalLive, setUpGatewayCount(m_gateways), m_hasBankAccounts);
        const qint64 id = *gateway.id;
        RowAction remove = deleteAction([this, id] {
            const S& t = S::current();
            QPointer<GatewaysView> self(this);
            QCoro::connect(confirm(this, AppTheme::dashDeleteIcon, t.PAYMENT_GATEWAY_deletePaymentGateway(),
                                   t.PAYMENT_GATEWAY_paymentGateway()),
                           this, [self, id](bool yes) {
                               if (self && yes) QCoro::connect(self->removeGateway(id), self.data(), [] {});
                           });
        });
        remove.requiresEdit = true;
        if (block != GatewayBlock::None) {
            remove.enabled = false;
            remove.title = block == GatewayBlock::LastLiveMethod
                               ? s.GATEWAYS_youMustKeepAtLeastOneActivePaymentMethod()
                               : s.GATEWAYS_youMustKeepAtLeastOnePaymentGateway();
        }
        actions.append(remove);
    }
    return actions;
}

void GatewaysView::configure(const MerchantPaymentGetwayEntity& gateway, std::optional<qint64> singleMeanId,
                             std::optional<int> otherActiveMethods) {
    pushBuiltForResult(ScreenCatalog::create(configurationRequest(gateway, singleMeanId, otherActiveMethods)),
                       this, [this] { refreshAll(); });
}

QCoro::Task<> GatewaysView::toggleGateway(bool enable, qint64 id) {
    QPointer<GatewaysView> self(this);
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().payments().toggleMerchantPaymentGateway(id, {.isActive = enable});
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    toastSuccessShow(enable ? S::current().activatedSuccessfully() : S::current().deactivatedSuccessfully());
    refreshAll();
}

QCoro::Task<> GatewaysView::removeGateway(qint64 id) {
    QPointer<GatewaysView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().removeMerchantPaymentGetway(id);
    if (!self || answer.failed() || answer.success() != true) co_return;
    hold.release();
    toastSuccessShow(S::current().PAYMENT_GATEWAY_merchantPaymentGatewayRemovedSuccessfully());
    refreshAll();
}

QCoro::Task<> GatewaysView::disableBuiltInMethod(MerchantPaymentGetwayEntity builtIn, qint64 meanId) {
    QPointer<GatewaysView> self(this);
    const bool yes = co_await confirm(
        this, meanId == kCashOnDeliveryMean ? gateways_view::kCashIcon : gateways_view::kBankIcon,
        S::current().GATEWAYS_disableThisPaymentMethod(), gateways_view::builtInName(meanId));
    if (!self || !yes) co_return;
    const bool done = co_await setDefaultGatewayMethod(this, builtIn, false, meanId);
    if (!self) co_return;
    if (done) toastSuccessShow(S::current().deactivatedSuccessfully());
    // Whatever came of it, the rows show the server's state.
    refreshAll();
}

// ---- the payment methods ------------------------------------------------------------------------------

bool GatewaysView::orderChanged() const {
    return payments::orderChanged(m_methods.rows(), m_savedMethodOrder);
}

void GatewaysView::dropMethod(int from, int to) {
    moveMethod(m_methods.rows(), from, to);
    showMethods();
}

void GatewaysView::showMethods() {
    // The view follows its model's signals, so the list is filled with them on: a blocked refill left
    // the view without its rows. Filling sends no move, which alone the drop handlers read.
    m_methodList->clear();
    const bool english = SessionFacts::currentLocale() == QLatin1String("en");
    const QList<GatewayMeanEntity>& methods = m_methods.rows();
    for (int i = 0; i < methods.size(); ++i) {
        const GatewayMeanEntity& method = methods[i];
        QString name = AppThemeMarks::paymentMethodLabel(
            methodType(method), method.paymentMean ? &*method.paymentMean : nullptr, nullptr);
        if (name.isEmpty() && method.paymentMean)
            name = (english ? method.paymentMean->titleEn : method.paymentMean->titleAr).value_or(QString());
        const QString gateway = method.paymentGetwayId != kBuiltInGatewayId && method.paymentGetway
                                    ? method.paymentGetway->getLocalizedName().value_or(QString())
                                    : QString();
        // The item keeps the card's words (read aloud and found by them); its widget shows them.
        QString text = QStringLiteral("%1.   %2").arg(i + 1).arg(name);
        if (method.paymentGetwayId != kBuiltInGatewayId && method.paymentGetway) text += u'\n' + gateway;
        auto* item = new QListWidgetItem(text, m_methodList);
        item->setData(Qt::UserRole, QStringLiteral("payment_method_%1").arg(method.id.value_or(0)));
        item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
        QWidget* card = methodCard(i, method, name, gateway);
        item->setSizeHint(card->sizeHint());
        m_methodList->setItemWidget(item, card);
    }
    // The logos' column is as wide as its widest logo (a mark wider than the column, as the Apple Pay
    // one is on a narrow window, is not cut), the same in every card so that the names line up.
    QList<QWidget*> logoBoxes;
    int widest = 0;
    for (int i = 0; i < m_methodList->count(); ++i)
        if (auto* box = m_methodList->itemWidget(m_methodList->item(i))
                            ->findChild<QWidget*>(QStringLiteral("methodLogo"))) {
            logoBoxes.append(box);
            widest = std::max(widest, box->minimumWidth());
        }
    for (QWidget* box : logoBoxes)
        box->setFixedWidth(widest);
    m_methodList->setVisible(!methods.isEmpty());
    m_hintRow->setVisible(!methods.isEmpty());
    m_noMethods->setVisible(m_methods.answered() && methods.isEmpty());
    m_methodsFrame->setLoading(!m_methods.answered());
    showSaveOrder();
}

QWidget* GatewaysView::methodCard(int index, const GatewayMeanEntity& method, const QString& name,
                                  const QString& gateway) const {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("methodCard"));
    // The list under it takes the presses: they start the drag.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(look::methodCardPadding, look::methodCardPadding, look::methodCardPadding,
                            look::methodCardPadding);
    row->setSpacing(look::methodCardGap);
    // A number and its full stop hold no letter, so a label would lay them out from the left: on an
    // Arabic page the mark makes the full stop follow the number, on its left.
    const QString mark = l10n::arabicInterface() ? QString(QChar(0x200F)) : QString();
    auto* place = new QLabel(mark + QStringLiteral("%1.").arg(index + 1));
    place->setObjectName(QStringLiteral("methodPlace"));
    place->setFont(look::methodPlaceFont());
    place->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    row->addWidget(place);
    // The logo, centred in its box.
    auto* logoBox = new QWidget;
    logoBox->setObjectName(QStringLiteral("methodLogo"));
    auto* logoLine = new QHBoxLayout(logoBox);
    logoLine->setContentsMargins(0, 0, 0, 0);
    const PaymentMeanEntity* mean = method.paymentMean ? &*method.paymentMean : nullptr;
    const PaymentGatewayEntity* platform = method.paymentGetway ? &*method.paymentGetway : nullptr;
    QWidget* logo = AppThemeMarks::getPaymentMethod(
        methodType(method), {.paymentMean = mean, .paymentGetway = platform, .size = look::methodLogoSize});
    logoLine->addWidget(logo, 0, Qt::AlignCenter);
    logoBox->setFixedWidth(std::max(isLandscape(this) ? look::methodLogoBoxWide : look::methodLogoBoxNarrow,
                                    std::max(logo->minimumWidth(), logo->sizeHint().width())));
    row->addWidget(logoBox);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* title = new QLabel(name);
    title->setObjectName(QStringLiteral("methodName"));
    title->setFont(look::methodNameFont());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::methodNameColour)));
    names->addWidget(title);
    if (!gateway.isEmpty()) {
        auto* through = new QLabel(gateway);
        through->setObjectName(QStringLiteral("methodGateway"));
        through->setFont(look::methodGatewayFont());
        through->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        names->addWidget(through);
    }
    row->addLayout(names, 1);
    auto* handle = new IconView(gateways_view::kHandleIcon, look::methodHandleSize, look::greyText);
    handle->setObjectName(QStringLiteral("methodHandle"));
    row->addWidget(handle);
    return card;
}

void GatewaysView::showSaveOrder() {
    m_saveOrder->setVisible(m_selectedTab == 1 && orderChanged());
}

QCoro::Task<> GatewaysView::submitMethodsOrder() {
    const QList<qint64> ids = orderToSave(m_methods.rows());
    if (ids.isEmpty()) co_return;
    QPointer<GatewaysView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().payments().updatePaymentMethodsOrder(ids);
    if (!self || answer.failed() || answer.success() != true) co_return; // the dragged order stays
    hold.release();
    toastSuccessShow(S::current().GATEWAYS_orderUpdatedSuccessfully());
    co_await getPaymentMethods();
}

} // namespace velmora::payments

#include "moc_gateways_view.cpp"
