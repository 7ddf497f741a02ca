#include "features/payments/wallet_view.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "core/session_facts.h"
#include "features/payments/payments_look.h"
#include "features/payments/wallet_topup.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/app_theme.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/menu_choice.h"
#include "ui/title_widget.h"
#include "ui/wrap_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora::payments {

namespace wallet_view {

constexpr IconGlyph kRefreshIcon = solidIcon(0xF021); // arrows rotate
constexpr IconGlyph kPlusIcon = solidIcon(0xF067);    // plus
constexpr IconGlyph kChevronIcon = solidIcon(0xF078); // chevron down
constexpr const char* kEditArea = "core.wallet";

QColor tint(const QColor& colour) {
    QColor faint = colour;
    faint.setAlpha(look::walletTintAlpha);
    return faint;
}

template <class Label = QLabel>
Label* colouredLabel(const QString& text, const QFont& font, const QColor& colour) {
    auto* label = new Label(text);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(colour)));
    return label;
}

// The kind's icon in a faint disc of its colour.
QWidget* typeBadge(const WalletTransactionType& type, int side, qreal iconSize) {
    auto* badge = new DisplayChip(
        QString(),
        {.radius = side / 2, .mark = int(iconSize), .fill = tint(type.colour), .text = type.colour});
    badge->setLeadingIcon(type.icon);
    badge->setFixedSize(side, side);
    return badge;
}

QWidget* amountMark(const WalletTransactionEntity& movement) {
    const WalletAmountCell cell = walletAmountCell(movement, SessionFacts::storeCurrencyDecimals());
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* main = colouredLabel(cell.main, look::walletAmountFont(), walletToneColour(cell.tone));
    main->setObjectName(QStringLiteral("amountMain"));
    main->setAlignment(Qt::AlignCenter);
    column->addWidget(main);
    if (!cell.note.isEmpty()) {
        QLabel* note = colouredLabel(cell.note, look::walletAmountNoteFont(), look::walletBlueGrey);
        note->setObjectName(QStringLiteral("amountNote"));
        note->setAlignment(Qt::AlignCenter);
        column->addWidget(note);
    }
    return box;
}

QWidget* figureMark(std::optional<double> value) {
    QLabel* label = colouredLabel(walletTableFigure(value, SessionFacts::storeCurrencyDecimals()),
                                  look::walletTotalFont(), look::greyText.darker(150));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* typeMark(const WalletTransactionEntity& movement) {
    const WalletTransactionType type = walletTransactionType(movement.typeID);
    auto* box = new QWidget;
    box->setToolTip(movement.description.value_or(QString()));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(look::walletCardGap, 0, look::walletCardGap, 0);
    row->setSpacing(look::walletCardGap);
    row->addWidget(typeBadge(type, look::walletTypeBadge, look::walletTypeIconSize));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // One line that ends with an ellipsis where the card's cell is too narrow; the tooltip names the whole
    // kind over the movement's description.
    auto* name = new FitTextLabel(type.name);
    name->setObjectName(QStringLiteral("typeName"));
    name->setFont(look::walletTypeFont());
    name->setMinimumFontSize(fontSize(look::walletTypeFont()));
    name->setMaxLines(1);
    name->setColor(look::black);
    const QString description = movement.description.value_or(QString());
    name->setToolTip(description.isEmpty() ? type.name : type.name + u'\n' + description);
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    if (const std::optional<QString> reference = walletReferenceOf(movement.description)) {
        // A template's name too long for a narrow card ends with "…": its start stays, in either language.
        auto* line = colouredLabel<ElidedLabel>(*reference, look::walletReferenceFont(), look::greyText);
        line->setObjectName(QStringLiteral("typeReference"));
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    return box;
}

} // namespace wallet_view

QList<RecordColumn<WalletTransactionEntity>> walletColumns() {
    using namespace wallet_view;
    using T = WalletTransactionEntity;
    const auto decimals = [] { return SessionFacts::storeCurrencyDecimals(); };
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const T& t) { return t.id ? QString::number(*t.id) : QString(); },
         .alignment = Qt::AlignCenter,
         .width = {.fixed = look::walletIdWidth}},
        {.header = [] { return S::current().WALLETVIEW_amount(); },
         .cell =
             [decimals](const T& t) {
                 const WalletAmountCell cell = walletAmountCell(t, decimals());
                 return cell.note.isEmpty() ? cell.main : cell.main + u'\n' + cell.note;
             },
         .alignment = Qt::AlignCenter,
         .width = {.share = 2},
         .mark = &amountMark},
        {.header = [] { return S::current().WALLETVIEW_postAmount(); },
         .cell = [decimals](const T& t) { return walletTableFigure(t.afterTransactionBalance, decimals()); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 2},
         .mark = [](const T& t) { return figureMark(t.afterTransactionBalance); }},
        {.header = [] { return S::current().WALLETVIEW_postReserved(); },
         .cell = [decimals](const T& t) { return walletTableFigure(t.afterTransactionReserved, decimals()); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 2},
         .mark = [](const T& t) { return figureMark(t.afterTransactionReserved); }},
        {.header = [] { return S::current().WALLETVIEW_type(); },
         .cell =
             [](const T& t) {
                 const QString name = walletTransactionType(t.typeID).name;
                 const std::optional<QString> reference = walletReferenceOf(t.description);
                 return reference ? name + u'\n' + *reference : name;
             },
         .width = {.share = 4},
         .mark = &typeMark,
         .markFills = true},
        {.header = [] { return S::current().WALLETVIEW_createdAt(); },
         .cell = [](const T& t) { return walletCreatedAtText(t.createdAt); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 2}},
    };
}

// ---- The type filter ----

WalletTypeFilter::WalletTypeFilter(QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("walletTypeFilter"));
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(look::walletFilterMinWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    const int pad = look::walletFilterPadding;
    row->setContentsMargins(pad * 2, pad, pad * 2, pad);
    m_chips = new QWidget(this);
    m_chips->setAttribute(Qt::WA_TransparentForMouseEvents);
    new WrapLayout(m_chips, look::walletChipGap, look::walletChipGap);
    row->addWidget(m_chips, 1);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(iconPixmap(wallet_view::kChevronIcon, look::walletChipIconSize, look::greyText));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
    showChips();
}

void WalletTypeFilter::choose(const QList<qint64>& typeIds) {
    QList<qint64> ordered;
    for (const qint64 id : kWalletFilterOrder)
        if (typeIds.contains(id)) ordered.append(id);
    if (ordered == m_chosen) return;
    m_chosen = ordered;
    showChips();
    emit chosenChanged(m_chosen);
}

void WalletTypeFilter::retranslate() {
    setAccessibleName(S::current().WALLETVIEW_type());
    setToolTip(S::current().WALLETVIEW_type());
    showChips();
}

void WalletTypeFilter::openMenu() {
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("walletTypeMenu"));
    m_menu->setMaximumHeight(look::walletFilterMenuMaxHeight);
    m_menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    for (const qint64 id : kWalletFilterOrder) {
        const WalletTransactionType type = walletTransactionType(id);
        QAction* action =
            m_menu->addAction(QIcon(iconPixmap(type.icon, look::walletTypeIconSize, type.colour)), type.name);
        action->setCheckable(true);
        action->setChecked(m_chosen.contains(id));
        action->setData(id);
        connect(action, &QAction::toggled, this, [this, id](bool ticked) {
            QList<qint64> next = m_chosen;
            if (ticked && !next.contains(id)) next.append(id);
            if (!ticked) next.removeAll(id);
            choose(next);
        });
    }
    // The list hangs from the field's start edge: its left in English, its right in Arabic.
    m_menu->popup(underStartEdge(m_menu, this));
}

void WalletTypeFilter::showChips() {
    QLayout* wrap = m_chips->layout();
    while (QLayoutItem* item = wrap->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_chosen.isEmpty()) {
        auto* all = new QLabel(S::current().WALLETVIEW_allTypes(), m_chips);
        all->setObjectName(QStringLiteral("allTypes"));
        all->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        wrap->addWidget(all);
    }
    for (const qint64 id : m_chosen) {
        const WalletTransactionType type = walletTransactionType(id);
        // The icon and the name on one rounded tint of the kind's colour.
        auto* chip = new DisplayChip(type.name,
                                     {.font = look::walletChipFont(),
                                      .paddingX = look::walletFilterPadding,
                                      .paddingY = look::walletChipPaddingY,
                                      .radius = look::walletChipRadius,
                                      .gap = look::walletChipGap,
                                      .mark = int(look::walletChipIconSize),
                                      .fill = wallet_view::tint(type.colour),
                                      .text = type.colour},
                                     m_chips);
        chip->setObjectName(QStringLiteral("typeChip"));
        chip->setLeadingIcon(type.icon);
        wrap->addWidget(chip);
    }
    updateGeometry();
}

void WalletTypeFilter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(isEnabled() ? look::walletFilterBorder : look::walletFilterBorder.lighter(120), 1));
    painter.setBrush(isEnabled() ? QColor(Qt::white) : look::walletFilterBorder.lighter(130));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::walletFilterRadius,
                            look::walletFilterRadius);
}

// ---- The page ----

WalletView::WalletView(QWidget* parent)
    : QWidget(parent)
    , m_list(
          [](ListRequest<WalletFilter> r) -> QCoro::Task<ListAnswer<WalletTransactionEntity>> {
              const auto answer =
                  co_await api::APICaller::instance().payments().getMerchantWalletTransactions(
                      r.pageIndex, r.pageSize, r.filter.typeIds);
              if (answer.failed() || !answer.entity()) co_return {};
              co_return *answer.entity();
          },
          {.clearOnFailure = true})
    , m_model(new RecordTableModel<WalletTransactionEntity>(walletColumns(), this)) {
    using namespace wallet_view;
    m_list.paging.pageSize = 20;

    m_refresh = listTitleButton(
        kRefreshIcon, [this] { QCoro::connect(getWallet(), this, [] {}); }, QStringLiteral("refresh"));
    m_filter = new WalletTypeFilter;
    connect(m_filter, &WalletTypeFilter::chosenChanged, this,
            [this](const QList<qint64>& ids) { chooseTypes(ids); });
    m_topFilter = new QWidget;
    m_topFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* topFilter = new QHBoxLayout(m_topFilter);
    topFilter->setContentsMargins(0, 0, 0, 0);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, look::walletPageGap);
    column->setSpacing(look::walletPageGap);
    m_bodyFilter = new QWidget(body);
    auto* bodyFilter = new QVBoxLayout(m_bodyFilter);
    bodyFilter->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodyFilter);
    m_card = new WalletCard(kPlusIcon, [this] {
        if (!can(QLatin1String(kEditArea), PermissionLevel::edit)) return;
        QCoro::connect(topUpWalletPopup({.selectedCurrency = m_currency}), this, [](bool) {});
    });
    column->addWidget(m_card, 0, Qt::AlignHCenter);

    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().TABS_wallet(); },
         .empty =
             [this] { return walletEmptyText(m_list.paging.pageIndex, !m_list.filter().typeIds.isEmpty()); },
         .howTo =
             [] { return S::current().HOWTO_WALLET_theWalletFeatureProvideServicesForYourWebsiteSuchAs(); },
         .titleButtons = {m_refresh, m_topFilter},
         .filterRow = body,
         .paged = true,
         .cardColumns = {kWalletAmount, kWalletTotal, kWalletType},
         .card = {.flexValues = {2, 2, 3}, .rowHeight = look::walletNarrowRowHeight},
         .rowHeight = look::walletRowHeight,
         .fitRows = true, // the card and the rows scroll as one page
         .retranslate = [this] { retranslate(); },
         .redraw =
             [this] {
                 placeFilter();
                 showBusy();
             }});
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    placeFilter();
    retranslate();
    showBusy();
    QCoro::connect(getWallet(), this, [] {});
}

QCoro::Task<> WalletView::getWallet() {
    QPointer<WalletView> self(this);
    const int number = ++m_walletLoads;
    m_page->frame()->setLoading(true);
    const auto answer = co_await api::APICaller::instance().payments().getMerchantWallet();
    if (!self || number != m_walletLoads) co_return;
    m_page->frame()->setLoading(false);
    const std::optional<WalletEntity> wallet =
        !answer.failed() && answer.entity() ? std::optional(*answer.entity()) : std::nullopt;
    m_card->setWallet(wallet);
    // Without a wallet the movements are not asked for: their area keeps loading until a refresh.
    if (!wallet) {
        showBusy();
        co_return;
    }
    m_walletShown = true;
    if (!m_started) {
        m_started = true;
        m_page->reload();
    } else {
        co_await m_list.reload();
        if (!self) co_return;
    }
    m_currency = wallet->currency;
    showBusy();
}

void WalletView::chooseTypes(const QList<qint64>& typeIds) {
    if (!m_walletShown) return;
    m_list.setFilter({typeIds}); // the first page of the new choice, at once
}

void WalletView::placeFilter() {
    const bool wide = isLandscape(this);
    QWidget* host = wide ? m_topFilter : m_bodyFilter;
    if (m_filter->parentWidget() != host) static_cast<QBoxLayout*>(host->layout())->insertWidget(0, m_filter);
    // Wide, the filter takes a good part of the title bar's free width.
    m_topFilter->setMinimumWidth(wide ? look::walletFilterWideWidth : 0);
    m_topFilter->setVisible(wide);
    m_bodyFilter->setVisible(!wide);
}

void WalletView::showBusy() {
    // While a page loads, neither the refresh nor the filter can start another.
    const bool busy = m_list.busy();
    m_refresh->setEnabled(!busy);
    m_filter->setEnabled(!busy && m_walletShown);
    const bool mayTopUp = can(QLatin1String(wallet_view::kEditArea), PermissionLevel::edit);
    m_card->button()->setEnabled(mayTopUp);
    m_card->button()->setToolTip(mayTopUp ? QString() : S::current().PERMISSION_denied());
}

void WalletView::retranslate() {
    const S s = S::current();
    m_refresh->setToolTip(s.WALLETVIEW_refresh());
    m_refresh->setAccessibleName(s.WALLETVIEW_refresh());
    m_card->setButtonText(s.WALLETVIEW_addMoneyToWallet());
    m_filter->retranslate();
    showBusy();
}

} // namespace velmora::payments

#include "moc_wallet_view.cpp"
