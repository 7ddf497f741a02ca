#include "features/ads/whatsapp_ads_view.h"

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "features/ads/ad_creator_rules.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_dialogs.h"
#include "features/ads/ads_look.h"
#include "features/ads/ads_page_rules.h"
#include "features/ads/launched_ads_card.h"
#include "features/inbox/sales_stages.h"
#include "features/media/foreground_return.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/leave_guard.h"
#include "navigation/list_page.h"
#include "navigation/router.h"
#include "net/remote_picture.h"
#include "net/token_object.h"
#include "platform/url_opener.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"

#include <QActionGroup>
#include <QCoroSignal>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::ads {

namespace ads_view {

// The ads table's columns, in the order of adColumns().
enum AdColumn {
    kAdColumn,
    kChatsColumn,
    kNewColumn,
    kAnsweredColumn,
    kLeadColumn,
    kBuyColumn,
    kPathColumn,
    kActionsColumn
};

constexpr IconGlyph megaphone = solidIcon(0xF0A1);
constexpr IconGlyph play = solidIcon(0xF04B);
constexpr IconGlyph tune = solidIcon(0xF1DE);
constexpr IconGlyph warning = solidIcon(0xF071);
constexpr IconGlyph info = solidIcon(0xF05A);
constexpr IconGlyph dots = solidIcon(0xF142);
constexpr IconGlyph link = solidIcon(0xF0C1);
constexpr IconGlyph brokenLink = solidIcon(0xF127);
constexpr IconGlyph help = solidIcon(0xF059);
constexpr IconGlyph openNew = solidIcon(0xF35D);
constexpr IconGlyph caretDown = solidIcon(0xF0D7);

// Meta's own pages that the setup guide opens.
const char* const kMetaAdAccounts = "https://business.facebook.com/settings/ad-accounts";
const char* const kMetaBilling = "https://business.facebook.com/billing_hub/payment_settings";

// A white card of the page, named for the tests.
QWidget* cardBox(QWidget* child, const QString& name = {}) {
    auto* box = new Panel(
        {.border = look::adsCardBorder, .radius = look::adsCardRadius, .padding = look::adBoxPadding});
    box->setObjectName(name.isEmpty() ? QStringLiteral("adsCard") : name);
    if (child) box->body()->addWidget(child);
    return box;
}

QLabel* icon(IconGlyph glyph, const QColor& colour, qreal size) {
    auto* label = new QLabel;
    label->setPixmap(iconPixmap(glyph, size, colour));
    label->setFixedSize(int(size) + 4, int(size) + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* small(const QString& text, const QColor& colour = look::greyText, bool bold = false) {
    QLabel* label = adLabel(text, colour);
    label->setFont(bold ? look::adsSmallBoldFont() : look::adsSmallFont());
    return label;
}

// A wrapped line can end up to a space's width past its label's edge: that much room is kept where the
// lines end, so that the last word or arrow of a line is drawn whole and the lines start where the others do.
QLabel* roomAtLineEnds(QLabel* label) {
    const int room = int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(u' ')));
    if (label->layoutDirection() == Qt::RightToLeft)
        label->setContentsMargins(room, 0, 0, 0);
    else
        label->setContentsMargins(0, 0, room, 0);
    return label;
}

void openWeb(const QString& address) {
    const bool opened = platform::UrlOpener::current().open(QUrl(address));
    Q_UNUSED(opened);
}

QString count(std::optional<qint64> value) {
    return QString::number(value.value_or(0));
}

// The small funnel: one bar per stage on a common baseline, its tooltip naming each stage's count.
class MiniFunnel : public QWidget {
public:
    explicit MiniFunnel(QList<FunnelBar> bars)
        : m_bars(std::move(bars)) {
        setObjectName(QStringLiteral("adsMiniFunnel"));
        setFixedSize(int(m_bars.size()) * (look::adsFunnelBarWidth + 2 * look::adsFunnelBarGap),
                     look::adsFunnelHeight);
        setToolTip(funnelTooltip(m_bars));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < m_bars.size(); ++i) {
            const int slot = rtl ? int(m_bars.size()) - 1 - i : i;
            const qreal x =
                slot * (look::adsFunnelBarWidth + 2 * look::adsFunnelBarGap) + look::adsFunnelBarGap;
            const QRectF bar(x, height() - m_bars[i].height, look::adsFunnelBarWidth, m_bars[i].height);
            QPainterPath path;
            const qreal r = look::adsFunnelBarRadius;
            path.moveTo(bar.bottomLeft());
            path.lineTo(bar.left(), bar.top() + r);
            path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
            path.lineTo(bar.right() - r, bar.top());
            path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
            path.lineTo(bar.bottomRight());
            path.closeSubpath();
            painter.setBrush(m_bars[i].color);
            painter.drawPath(path);
        }
    }

    // A press shows what hovering shows.
    void mousePressEvent(QMouseEvent* event) override {
        QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
    }

private:
    QList<FunnelBar> m_bars;
};

QWidget* miniFunnel(const WhatsappAdEntity& ad) {
    const QList<FunnelBar> bars = funnelBars(ad);
    if (bars.isEmpty()) {
        QLabel* none = small(QStringLiteral("—"));
        none->setObjectName(QStringLiteral("adsMiniFunnelNone"));
        return none;
    }
    return new MiniFunnel(bars);
}

// A thumbnail of 44 × 44: the ad's picture, or the light orange placeholder.
QWidget* adThumb(const WhatsappAdEntity& ad) {
    auto* tile = new Panel({.fill = look::adsPlaceholderFill,
                            .border = QColor(),
                            .radius = look::adsThumbRadius,
                            .padding = 0,
                            .gap = 0});
    tile->setFixedSize(look::adsThumbSide, look::adsThumbSide);
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    tile->body()->addWidget(label);
    label->setPixmap(iconPixmap(ad.mediaType == QStringLiteral("video") ? play : megaphone,
                                look::adsThumbIconSize, look::adsOrange));
    const QString url = ad.thumbnailUrl.value_or(QString());
    const QString scheme = QUrl(url).scheme();
    if (url.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return tile;
    QPointer<QLabel> guard(label);
    QCoro::connect(net::remotePicture(url, look::adsThumbSide * 2), label, [guard](const QImage& picture) {
        if (!guard || picture.isNull()) return;
        const int side = look::adsThumbSide;
        const QImage scaled =
            picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QPixmap rounded(side, side);
        rounded.fill(Qt::transparent);
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, side, side), look::adsThumbRadius, look::adsThumbRadius);
        painter.setClipPath(clip);
        painter.drawImage(QPoint(0, 0), scaled,
                          QRect((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side));
        painter.end();
        guard->setPixmap(rounded);
    });
    return tile;
}

// The ads of the range at once (the server does not page them); a failed call shows none.
QCoro::Task<ListAnswer<WhatsappAdEntity>> loadAds(std::optional<int> range) {
    const std::optional<qint64> days = range ? std::optional<qint64>(*range) : std::nullopt;
    const auto answer = co_await api::APICaller::instance().ads().getWhatsAppAds(days);
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace ads_view

WhatsappAdsView::WhatsappAdsView(QWidget* parent)
    : QWidget(parent)
    , m_list([this](const ListRequest<NoListFilter>&) { return ads_view::loadAds(m_range); },
             {.clearOnFailure = true}) {
    m_top = new QWidget;
    auto* topLine = new QHBoxLayout(m_top);
    m_topLine = topLine;
    topLine->setContentsMargins(0, 0, 0, 0);
    m_subtitle = ads_view::small(QString());
    m_subtitle->setObjectName(QStringLiteral("adsSubtitle"));
    topLine->addWidget(m_subtitle, 1);
    // Without the subtitle (a narrow page) the buttons keep to the row's end.
    topLine->addStretch(0);
    m_rangeButton = adButton(QString(), {}, AdButtonKind::outlined, ads_view::caretDown);
    m_rangeButton->setObjectName(QStringLiteral("adsRange"));
    m_rangeButton->setLayoutDirection(Qt::RightToLeft == layoutDirection() ? Qt::LeftToRight
                                                                           : Qt::RightToLeft);
    connect(m_rangeButton, &QPushButton::clicked, this, [this] {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("adsRangeMenu"));
        const QList<std::optional<int>> choices = {7, 30, 90, std::nullopt};
        for (const std::optional<int>& choice : choices) {
            const QString label = choice ? S::current().TIMESPAN_lastDays({.count = *choice})
                                         : l10n::InlineText{"All time", "كل الوقت"}.text();
            QAction* action = menu->addAction(label);
            action->setCheckable(true);
            action->setChecked(choice == m_range);
            connect(action, &QAction::triggered, this, [this, choice] { setRange(choice); });
        }
        popUpMenu(menu, m_rangeButton->mapToGlobal(QPoint(0, m_rangeButton->height())));
    });
    topLine->addWidget(m_rangeButton);
    m_resultsButton = adButton(
        QString(), [this] { QCoro::connect(openResultsSetup(), this, [] {}); }, AdButtonKind::outlined,
        ads_view::tune);
    m_resultsButton->setObjectName(QStringLiteral("adsResultsButton"));
    topLine->addWidget(m_resultsButton);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The cards stand on the page's own background, not the scroll area's.
    m_scroll->setStyleSheet(QStringLiteral(
        "QScrollArea{background:transparent;}QScrollArea > QWidget > QWidget{background:transparent;}"));
    auto* body = new QWidget;
    auto* parts = new QVBoxLayout(body);
    m_parts = parts;
    parts->setContentsMargins(look::adsPageGap, look::adsPageGap, look::adsPageGap, look::adsPageGap);
    parts->setSpacing(look::adsPageGap);
    m_head = adColumn(look::adsPageGap);
    parts->addWidget(m_head);
    // The ads that brought chats, with how far their chats went (cards below a window 700 wide): the
    // table as tall as its rows, the page scrolling it with the cards around it.
    auto* listHost = new QWidget;
    listHost->setObjectName(QStringLiteral("adsList"));
    m_model = new RecordTableModel<WhatsappAdEntity>(adColumns(), this);
    m_page = new ListPage(
        listHost, m_list, m_model,
        {.empty = [this] { return emptyText(); },
         .cardColumns = {ads_view::kAdColumn, ads_view::kActionsColumn},
         .card = {.flexValues = {3, 2}, .rowHeight = look::adsCardLineHeight, .lineFitsMarks = true},
         .rowHeight = look::adsRowHeight,
         .fitRows = true,
         .scrolls = false,
         .framed = false});
    m_page->table()->setObjectName(QStringLiteral("adsTable"));
    m_page->statePanel()->setObjectName(QStringLiteral("adsEmpty"));
    m_page->statePanel()->textLabel()->setObjectName(QStringLiteral("adsEmptyText"));
    m_page->statePanel()->setEmptyLook({.font = look::adBodyFont(), .textColour = look::greyText});
    parts->addWidget(listHost);
    m_tail = adColumn(look::adsPageGap);
    parts->addWidget(m_tail);
    parts->addStretch(1);
    m_scroll->setWidget(body);
    m_frame = new TitleWidget(m_scroll, false, QString(), TitleWidget::Options{.topChild = m_top});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    connect(&media::ForegroundReturn::instance(), &media::ForegroundReturn::returned, this,
            [this] { returnedToForeground(); });
    retranslateTop();
    l10n::onLanguageChanged(this, [this] {
        retranslateTop();
        redraw();
    });
    redraw();
    QCoro::connect(load(), this, [] {});
}

bool WhatsappAdsView::wide() const {
    return width() >= look::adsWideMinWidth;
}

void WhatsappAdsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (int(wide()) != m_builtWide) redraw();
}

void WhatsappAdsView::retranslateTop() {
    m_frame->titleLabel()->setText(l10n::InlineText{"Ads", "الإعلانات"}.text());
    m_subtitle->setText(
        l10n::InlineText{"Chats that came from your Facebook and Instagram ads, and what they brought in.",
                         "المحادثات التي جاءت من إعلاناتك في فيسبوك وإنستغرام، وما الذي حققته."}
            .text());
    m_rangeButton->setText(m_range ? S::current().TIMESPAN_lastDays({.count = *m_range})
                                   : l10n::InlineText{"All time", "كل الوقت"}.text());
    m_resultsButton->setText(l10n::InlineText{"Results sent to Meta", "النتائج المرسلة إلى ميتا"}.text());
}

void WhatsappAdsView::setRange(std::optional<int> days) {
    if (days == m_range) return;
    m_range = days;
    retranslateTop();
    redraw();
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> WhatsappAdsView::load() {
    QPointer<WhatsappAdsView> self(this);
    const quint64 round = ++m_round;
    m_loading = true;
    redraw();
    api::AdsEndpoints& ads = api::APICaller::instance().ads();
    auto adsCall = m_list.reload();
    auto statusCall = ads.getMetaReportingStatus();
    auto recentCall = ads.getRecentMetaResults();
    auto stagesCall = inbox::SalesStagesCache::load(true);
    auto connectionCall = loadAdsConnection();
    co_await adsCall;
    const auto statusAnswer = co_await statusCall;
    const auto recentAnswer = co_await recentCall;
    const QList<SalesStageEntity> stages = co_await stagesCall;
    co_await connectionCall;
    if (!self || round != m_round) co_return;
    m_status = !statusAnswer.failed() && statusAnswer.entity()
                   ? std::optional<MetaReportingStatusEntity>(*statusAnswer.entity())
                   : std::nullopt;
    m_recent = !recentAnswer.failed() && recentAnswer.entity() ? *recentAnswer.entity()
                                                               : QList<MetaConversionEventEntity>();
    m_stages = stages;
    m_model->setColumns(adColumns()); // the stages name the columns of the lead and the buy
    m_loading = false;
    redraw();
}

QCoro::Task<> WhatsappAdsView::loadAdsConnection() {
    QPointer<WhatsappAdsView> self(this);
    const quint64 round = ++m_connectionRound;
    const auto answer = co_await api::APICaller::instance().ads().getAdsConnection();
    if (!self || round != m_connectionRound) co_return;
    m_connection = !answer.failed() && answer.entity() ? std::optional<AdsConnectionEntity>(*answer.entity())
                                                       : std::nullopt;
    redraw();
}

void WhatsappAdsView::returnedToForeground() {
    if (m_awaitingAds) {
        m_awaitingAds = false;
        QCoro::connect(loadAdsConnection(), this, [] {});
    }
    if (m_awaitingWhatsApp) {
        m_awaitingWhatsApp = false;
        QCoro::connect(load(), this, [] {});
    }
}

void WhatsappAdsView::redraw() {
    const bool isWide = wide();
    m_builtWide = int(isWide);
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The launched-ads card keeps its own list across redraws; it is made again only for another connection.
    const bool connected = m_connection && m_connection->connected == true;
    if (m_launched &&
        (!connected || m_launched->property("connection").toString() != m_connection->toString())) {
        m_launched->deleteLater();
        m_launched = nullptr;
    }
    if (m_launched) m_launched->setParent(nullptr);
    if (connected && !m_launched) {
        m_launched = new LaunchedAdsCard(*m_connection);
        m_launched->setProperty("connection", m_connection->toString());
    }

    // A narrow title row leaves the subtitle a sliver between the title and the buttons.
    if (isWide && m_topLine->indexOf(m_subtitle) < 0)
        m_topLine->insertWidget(0, m_subtitle, 1);
    else if (!isWide && m_parts->indexOf(m_subtitle) < 0)
        m_parts->insertWidget(0, m_subtitle);

    const bool showLoading = m_loading && m_list.rows().isEmpty();
    m_frame->setLoading(showLoading);
    m_top->setVisible(!showLoading);
    // The parts of the last drawing go; the list page between them stays.
    adClearColumn(m_head->layout());
    adClearColumn(m_tail->layout());
    auto* head = static_cast<QVBoxLayout*>(m_head->layout());
    if (m_connection) head->addWidget(adAccountCard());
    if (m_launched) head->addWidget(m_launched);
    const QString error = m_status ? m_status->lastError.value_or(QString()) : QString();
    if (!error.isEmpty()) head->addWidget(errorBanner(error));
    head->addWidget(statCards(isWide));
    auto* tail = static_cast<QVBoxLayout*>(m_tail->layout());
    if (isWide) {
        auto* row = new QHBoxLayout;
        row->setSpacing(look::adsPageGap);
        row->addWidget(pathNote(), 1, Qt::AlignTop);
        QWidget* recent = recentCard();
        recent->setFixedWidth(look::adsRecentWidth);
        row->addWidget(recent, 0, Qt::AlignTop);
        tail->addLayout(row);
    } else {
        tail->addWidget(recentCard());
        tail->addWidget(pathNote());
    }
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QString WhatsappAdsView::emptyText() const {
    return m_range
               ? l10n::InlineText{"No chats from ads in this period.",
                                  "لا توجد محادثات من إعلانات في هذه الفترة."}
                     .text()
               : l10n::InlineText{"No chats from ads yet. When someone taps your Facebook or Instagram ad "
                                  "and messages you on WhatsApp, the ad shows up here by itself.",
                                  "لا توجد محادثات من إعلانات بعد. عندما يضغط شخص على إعلانك في فيسبوك "
                                  "أو إنستغرام ويراسلك على واتساب، يظهر الإعلان هنا تلقائياً."}
                     .text();
}

QWidget* WhatsappAdsView::stat(const QString& label, qint64 value, std::optional<QColor> dot,
                               const QString& name, std::optional<IconGlyph> icon) {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    if (icon) line->addWidget(ads_view::icon(*icon, look::greyText, look::adTileIconSize * 0.7));
    if (dot) {
        auto* mark = new ColourDot(*dot, look::adsStatDot);
        mark->setObjectName(QStringLiteral("adsStatDot"));
        line->addWidget(mark);
    }
    // One line, ending with an ellipsis where a narrow card's room ends; the tip reads it whole.
    auto* text = new ElidedLabel(label);
    text->setFont(look::adsSmallFont());
    text->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::greyText)));
    text->setObjectName(QStringLiteral("adsStatLabel"));
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->setToolTip(label);
    line->addWidget(text, 1);
    column->addLayout(line);
    auto* number = new QLabel(QString::number(value));
    number->setObjectName(QStringLiteral("adsStatValue"));
    number->setFont(look::adsStatValueFont());
    column->addWidget(number);
    return ads_view::cardBox(inner, name);
}

QWidget* WhatsappAdsView::statCards(bool isWide) {
    qint64 chats = 0, fresh = 0, sent = 0, detected = 0;
    const QList<WhatsappAdEntity>& ads = m_list.rows();
    for (const WhatsappAdEntity& ad : ads) {
        chats += ad.chats.value_or(0);
        fresh += ad.newContacts.value_or(0);
        sent += ad.resultsSentToMeta.value_or(0);
        detected += ad.metaDetectedLeads.value_or(0) + ad.metaDetectedPurchases.value_or(0);
    }
    QList<QWidget*> cards;
    cards << stat(l10n::InlineText{"Chats from ads", "محادثات من الإعلانات"}.text(), chats, std::nullopt,
                  QStringLiteral("adsStatChats"), solidIcon(0xF086));
    cards << stat(l10n::InlineText{"New customers", "عملاء جدد"}.text(), fresh, std::nullopt,
                  QStringLiteral("adsStatNew"), solidIcon(0xF234));
    if (!m_stages.isEmpty()) {
        const std::optional<SalesStageEntity> lead = leadStage(m_stages);
        const std::optional<SalesStageEntity> buy = buyStage(m_stages);
        const auto stageCard = [&](const std::optional<SalesStageEntity>& stage, const QString& fallback,
                                   const QString& name) {
            const QString title = isolated(stage ? stage->name.value_or(QString()) : fallback) +
                                  QStringLiteral(" · ") + stageReports(stage);
            const std::optional<QColor> dot =
                stage && stage->color && !stage->color->isEmpty()
                    ? std::optional<QColor>(inbox::salesStageColor(stage->color))
                    : std::nullopt;
            return stat(title, reachedAll(ads, stage), dot, name);
        };
        cards << stageCard(lead, l10n::InlineText{"Lead", "مهتم"}.text(), QStringLiteral("adsStatLead"));
        cards << stageCard(buy, l10n::InlineText{"Customer", "عميل"}.text(), QStringLiteral("adsStatBuy"));
    } else {
        cards << stat(l10n::InlineText{"Results sent to Meta", "نتائج أُرسلت إلى ميتا"}.text(), sent,
                      std::nullopt, QStringLiteral("adsStatLead"), solidIcon(0xF024));
        cards << stat(l10n::InlineText{"Detected by Meta", "اكتشفتها ميتا"}.text(), detected, std::nullopt,
                      QStringLiteral("adsStatBuy"), solidIcon(0xE2CA));
    }
    auto* box = new QWidget;
    box->setObjectName(isWide ? QStringLiteral("adsStatsWide") : QStringLiteral("adsStatsNarrow"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(isWide ? look::adsPageGap : look::adsNarrowGap);
    for (int i = 0; i < cards.size(); ++i) {
        if (isWide)
            grid->addWidget(cards[i], 0, i);
        else
            grid->addWidget(cards[i], i / 2, i % 2);
    }
    for (int c = 0; c < (isWide ? 4 : 2); ++c)
        grid->setColumnStretch(c, 1);
    return box;
}

QWidget* WhatsappAdsView::errorBanner(const QString& error) {
    auto* inner = new QWidget;
    auto* line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(ads_view::icon(ads_view::warning, look::adsOrange, look::adTileIconSize), 0,
                    Qt::AlignTop);
    line->addWidget(adLabel(l10n::InlineText{"Results are not reaching Meta yet. Meta said:",
                                             "النتائج لا تصل إلى ميتا بعد. رد ميتا:"}
                                .text() +
                            u' ' + error),
                    1);
    inner->setObjectName(QStringLiteral("adsErrorBanner"));
    QWidget* box = adTintedBox(inner, look::adsOrangeFill, look::adsOrangeBorder);
    return box;
}

QWidget* WhatsappAdsView::recentCard() {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        adLabel(l10n::InlineText{"Last sent to Meta", "آخر ما أُرسل إلى ميتا"}.text(), std::nullopt, true));
    if (m_recent.isEmpty()) {
        QLabel* none = adLabel(l10n::InlineText{"Nothing yet.", "لا شيء بعد."}.text(), look::greyText);
        none->setObjectName(QStringLiteral("adsRecentEmpty"));
        column->addWidget(none);
    }
    for (int i = 0; i < m_recent.size(); ++i) {
        const MetaConversionEventEntity& result = m_recent[i];
        auto* row = new QHBoxLayout;
        QLabel* text = adLabel(resultLine(result));
        text->setObjectName(QStringLiteral("adsRecentLine"));
        text->setWordWrap(false);
        text->setMinimumWidth(0);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(text, 1);
        const ResultChip chip = resultChip(result);
        auto* mark = new DisplayChip(chip.text, {.font = look::adsSmallBoldFont(),
                                                 .paddingX = look::adsChipPadX,
                                                 .paddingY = look::adsChipPadY,
                                                 .radius = look::adsChipRadius,
                                                 .fill = chip.fill,
                                                 .text = chip.textColor});
        mark->setObjectName(QStringLiteral("adsRecentChip"));
        if (!chip.tooltip.isEmpty()) mark->setToolTip(chip.tooltip);
        row->addWidget(mark);
        column->addLayout(row);
        if (i + 1 < m_recent.size()) {
            auto* rule = new QFrame;
            rule->setFrameShape(QFrame::HLine);
            rule->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::adsRule)));
            column->addWidget(rule);
        }
    }
    return ads_view::cardBox(inner, QStringLiteral("adsRecentCard"));
}

QWidget* WhatsappAdsView::pathNote() {
    auto* inner = new QWidget;
    auto* line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(ads_view::icon(ads_view::info, look::greyText, look::adTileIconSize), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    QLabel* text = ads_view::roomAtLineEnds(adLabel(pathNoteText(m_stages)));
    text->setObjectName(QStringLiteral("adsPathText"));
    column->addWidget(text);
    column->addWidget(ads_view::roomAtLineEnds(
        adLabel(l10n::InlineText{"Tap \"Chats\" to open the chats of that ad in the inbox.",
                                 "اضغط «المحادثات» لفتح محادثات هذا الإعلان في صندوق الوارد."}
                    .text())));
    if (m_stages.isEmpty()) {
        QPushButton* open = adButton(
            l10n::InlineText{"Open sales stages", "افتح مراحل البيع"}.text(),
            [] {
                QCoro::connect(leaveAllFor(QStringLiteral("/whatsapp/sales-stages")), Router::root(), [] {});
            },
            AdButtonKind::text);
        open->setObjectName(QStringLiteral("adsOpenStages"));
        column->addWidget(open, 0, Qt::AlignLeading);
    }
    line->addLayout(column, 1);
    inner->setObjectName(QStringLiteral("adsPathNote"));
    QWidget* box = adTintedBox(inner, look::adsNoteFill, look::adsCardBorder);
    return box;
}

QWidget* WhatsappAdsView::adIdentity(const WhatsappAdEntity& ad) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    // It covers its whole cell: room on either side of it, as the other cells keep.
    row->setContentsMargins(look::adsCellPadding, 0, look::adsCellPadding, 0);
    row->addWidget(ads_view::adThumb(ad));
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    QLabel* title = adLabel(inReadingDirection(adTitle(ad)));
    title->setObjectName(QStringLiteral("adsAdTitle"));
    title->setFont(look::adsSmallBoldFont());
    title->setWordWrap(false);
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setToolTip(adTitle(ad));
    column->addWidget(title);
    const QString sub = adSubLine(ad);
    if (!sub.isEmpty()) {
        // The platform and the days are read whole: on a narrow card the line wraps and the card grows.
        QLabel* line = ads_view::roomAtLineEnds(ads_view::small(inReadingDirection(sub)));
        line->setObjectName(QStringLiteral("adsAdSubLine"));
        line->setMinimumWidth(0);
        QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Preferred);
        wraps.setHeightForWidth(true);
        line->setSizePolicy(wraps);
        line->setWordWrap(true);
        column->addWidget(line);
    }
    row->addLayout(column, 1);
    return box;
}

QWidget* WhatsappAdsView::adActions(const WhatsappAdEntity& ad) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* chats = adButton(
        l10n::InlineText{"Chats", "المحادثات"}.text(), [this, ad] { openChats(ad); }, AdButtonKind::text);
    chats->setObjectName(QStringLiteral("adsChats"));
    row->addWidget(chats);
    QPushButton* more = adIconButton(ads_view::dots, l10n::InlineText{"More", "المزيد"}.text(), {});
    more->setObjectName(QStringLiteral("adsAdMenu"));
    connect(more, &QPushButton::clicked, this, [this, ad, more] {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("adsAdMenuList"));
        connect(menu->addAction(l10n::InlineText{"Rename", "إعادة تسمية"}.text()), &QAction::triggered, this,
                [this, ad] { QCoro::connect(rename(ad), this, [] {}); });
        connect(
            menu->addAction(l10n::InlineText{"AI replies for this ad", "ردود الذكاء لهذا الإعلان"}.text()),
            &QAction::triggered, this, [this, ad] { QCoro::connect(openAdAi(ad), this, [] {}); });
        const QString url = ad.sourceUrl.value_or(QString());
        if (!url.isEmpty())
            connect(menu->addAction(l10n::InlineText{"Open the ad", "فتح الإعلان"}.text()),
                    &QAction::triggered, this, [url] { ads_view::openWeb(url); });
        popUpMenu(menu, more->mapToGlobal(QPoint(0, more->height())));
    });
    row->addWidget(more);
    return box;
}

QList<RecordColumn<WhatsappAdEntity>> WhatsappAdsView::adColumns() {
    using Ad = WhatsappAdEntity;
    const bool withStages = !m_stages.isEmpty();
    const std::optional<SalesStageEntity> lead = leadStage(m_stages);
    const std::optional<SalesStageEntity> buy = buyStage(m_stages);
    const auto stageName = [](const std::optional<SalesStageEntity>& stage) {
        return stage ? isolated(stage->name.value_or(QString())) : QStringLiteral("—");
    };
    // The figures that count most stand in bold.
    const auto bold = [](std::function<QString(const Ad&)> text) {
        return [text](const Ad& ad) -> QWidget* {
            QLabel* label = adLabel(text(ad), std::nullopt, true);
            label->setWordWrap(false);
            return label;
        };
    };
    const auto leads = [withStages, lead](const Ad& ad) {
        return QString::number(withStages ? reachedBy(ad, lead) : ad.resultsSentToMeta.value_or(0));
    };
    const auto buys = [withStages, buy](const Ad& ad) {
        return QString::number(withStages
                                   ? reachedBy(ad, buy)
                                   : ad.metaDetectedLeads.value_or(0) + ad.metaDetectedPurchases.value_or(0));
    };
    const auto chats = [](const Ad& ad) { return ads_view::count(ad.chats); };
    const auto share = [](int parts) { return ColumnWidth{.share = parts}; };
    return {
        {.header =
             [] {
                 return l10n::InlineText{"Ad", "الإعلان"}.text();
             },
         .cell = [](const Ad& ad) { return inReadingDirection(adTitle(ad)); },
         .width = share(32),
         .mark = [this](const Ad& ad) { return adIdentity(ad); },
         .markFills = true},
        {.header =
             [] {
                 return l10n::InlineText{"Chats", "المحادثات"}.text();
             },
         .cell = chats,
         .width = share(10),
         .mark = bold(chats)},
        {.header =
             [] {
                 return l10n::InlineText{"New", "عملاء جدد"}.text();
             },
         .cell = [](const Ad& ad) { return ads_view::count(ad.newContacts); },
         .alignment = Qt::AlignCenter,
         .width = share(10)},
        {.header =
             [] {
                 return l10n::InlineText{"Answered", "ردّ فريقك"}.text();
             },
         .cell = [](const Ad& ad) { return ads_view::count(ad.replied); },
         .alignment = Qt::AlignCenter,
         .width = share(10)},
        {.header =
             [withStages, lead, stageName] {
                 return withStages ? stageName(lead) : l10n::InlineText{"Sent to Meta", "أُرسل لميتا"}.text();
             },
         .cell = leads,
         .width = share(10),
         .mark = bold(leads)},
        {.header =
             [withStages, buy, stageName] {
                 return withStages ? stageName(buy) : l10n::InlineText{"By Meta", "اكتشفتها ميتا"}.text();
             },
         .cell = buys,
         .width = share(10),
         .mark = bold(buys)},
        {.header =
             [] {
                 return l10n::InlineText{"Path", "المسار"}.text();
             },
         .width = share(12),
         .mark = [](const Ad& ad) { return ads_view::miniFunnel(ad); }},
        {.width = share(14), .mark = [this](const Ad& ad) { return adActions(ad); }},
    };
}

void WhatsappAdsView::openChats(const WhatsappAdEntity& ad) {
    if (!Router::root()) return;
    const QVariantMap argument = {{QStringLiteral("adId"), ad.id.value_or(0)},
                                  {QStringLiteral("adTitle"), adTitle(ad)}};
    Router::root()->push(QStringLiteral("/whatsapp/inbox"), argument);
}

void WhatsappAdsView::replaceAd(const WhatsappAdEntity& ad) {
    for (WhatsappAdEntity& listed : m_list.rows())
        if (listed.id == ad.id) {
            takeAdSettings(listed, ad);
            emit m_list.changed(); // the row, on the table and its card
            redraw();
            return;
        }
}

QCoro::Task<> WhatsappAdsView::rename(WhatsappAdEntity ad) {
    QPointer<WhatsappAdsView> self(this);
    const std::function<FormCheck<api::WhatsAppAdRequest>(FormDialog&)> build =
        [&ad](FormDialog& form) -> FormCheck<api::WhatsAppAdRequest> {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        auto* field = new AdField(
            ad.name.value_or(QString()),
            {.hint = ad.headline.value_or(QString()), .maxLength = look::adsRenameMax, .showCounter = true});
        field->setObjectName(QStringLiteral("adsRenameField"));
        column->addWidget(field);
        column->addWidget(
            ads_view::small(l10n::InlineText{"Empty = use the ad headline", "فارغ = عنوان الإعلان"}.text()));
        form.addWidget(content);
        return [ad, field] { return Checked<api::WhatsAppAdRequest>(renameRequest(ad, field->text())); };
    };
    // The name is sent with the dialog open; a refusal keeps what was typed.
    const FormSend<api::WhatsAppAdRequest, WhatsappAdEntity> send =
        [](api::WhatsAppAdRequest request) -> QCoro::Task<std::optional<WhatsappAdEntity>> {
        const auto answer = co_await api::APICaller::instance().ads().updateWhatsAppAd(request);
        if (answer.failed() || !answer.entity()) co_return std::nullopt;
        co_return *answer.entity();
    };
    const int windowWidth = window() ? window()->width() : look::adsRenameWidth;
    const std::optional<WhatsappAdEntity> renamed =
        co_await showFormDialog<api::WhatsAppAdRequest, WhatsappAdEntity>(
            this,
            [] {
                return l10n::InlineText{"Name this ad", "تسمية الإعلان"}.text();
            },
            build, send,
            {.icon = solidIcon(0xF304),
             .width = std::min(look::adsRenameWidth, int(windowWidth * look::adsRenameWidthShare)),
             .saveName = QStringLiteral("adsRenameSave"),
             .cancelName = QStringLiteral("adsRenameCancel")});
    if (!self || !renamed) co_return;
    replaceAd(*renamed);
}

QCoro::Task<> WhatsappAdsView::openAdAi(WhatsappAdEntity ad) {
    QPointer<WhatsappAdsView> self(this);
    const std::function<FormCheck<api::WhatsAppAdRequest>(FormDialog&)> build =
        [&ad](FormDialog& form) -> FormCheck<api::WhatsAppAdRequest> {
        auto* settings = new AdAiSettings(ad);
        settings->setMinimumWidth(0);
        settings->setSaveButton(form.saveButton());
        form.addWidget(settings);
        return [settings] { return Checked<api::WhatsAppAdRequest>(settings->request()); };
    };
    // Sent with the dialog open; a refusal keeps what was typed.
    const FormSend<api::WhatsAppAdRequest, WhatsappAdEntity> send =
        [](api::WhatsAppAdRequest request) -> QCoro::Task<std::optional<WhatsappAdEntity>> {
        const auto answer = co_await api::APICaller::instance().ads().updateWhatsAppAd(request);
        if (answer.failed() || !answer.entity()) co_return std::nullopt;
        toastSuccessShow(l10n::InlineText{"Saved", "تم الحفظ"}.text());
        co_return *answer.entity();
    };
    const QString name = adTitle(ad);
    const std::optional<WhatsappAdEntity> saved =
        co_await showFormDialog<api::WhatsAppAdRequest, WhatsappAdEntity>(
            this,
            [name] {
                return l10n::InlineText{"AI replies for", "ردود الذكاء لإعلان"}.text() +
                       QStringLiteral(" «") + name + u'»';
            },
            build, send,
            {.icon = solidIcon(0xF0D0),
             .width = look::adsAiDialogWidth,
             .saveName = QStringLiteral("adAiSave"),
             .cancelName = QStringLiteral("adAiClose")});
    if (!self || !saved) co_return;
    replaceAd(*saved);
}

QCoro::Task<> WhatsappAdsView::openResultsSetup() {
    QPointer<WhatsappAdsView> self(this);
    const std::function<FormCheck<ResultsSave>(FormDialog&)> build =
        [this, self](FormDialog& form) -> FormCheck<ResultsSave> {
        auto* content = new ResultsSetupDialog(m_stages, m_status && m_status->reportAutomaticEvents == true,
                                               m_status && m_status->needsReconnect == true, [self] {
                                                   if (self) self->reconnectWhatsApp();
                                               });
        // The reconnect button leaves the dialog without saving.
        connect(content, &ResultsSetupDialog::leave, form.cancelButton(), &QAbstractButton::click);
        form.addWidget(content);
        return [content] { return content->check(); };
    };
    const FormSend<ResultsSave, bool> send = [](ResultsSave plan) -> QCoro::Task<std::optional<bool>> {
        if (!co_await sendResultsSave(std::move(plan))) co_return std::nullopt;
        co_return true;
    };
    const std::optional<bool> saved = co_await showFormDialog<ResultsSave, bool>(
        this,
        [] {
            return l10n::InlineText{"What counts as a result for your ads?", "ما الذي يُحتسب نتيجة لإعلاناتك؟"}
                .text();
        },
        build, send,
        {.icon = ads_view::tune,
         .width = look::adsResultsDialogWidth,
         .saveName = QStringLiteral("resultsSave"),
         .cancelName = QStringLiteral("resultsCancel")});
    // A saved mapping loads the whole page again.
    if (saved && self) co_await load();
}

void WhatsappAdsView::connectAds() {
    const QString token = api::APICaller::loginToken().getToken().value_or(QString());
    if (token.isEmpty()) return;
    m_awaitingAds = true;
    // The backend's page reads the token from the fragment, which the browser never sends on.
    const QUrl address(connectAdsAddress(api::APICaller::baseURL(), token, l10n::arabicInterface()));
    if (!platform::UrlOpener::current().open(address)) {
        m_awaitingAds = false;
        toastErrorShow(l10n::InlineText{"Could not open the connect page.", "تعذّر فتح صفحة الربط."}.text());
        return;
    }
    toastSuccessShow(l10n::InlineText{"Finish in the page that opened, then come back here.",
                                      "أكمل في الصفحة التي فُتحت ثم عُد إلى هنا."}
                         .text());
}

void WhatsappAdsView::reconnectWhatsApp() {
    const QString token = api::APICaller::loginToken().getToken().value_or(QString());
    if (token.isEmpty()) return;
    m_awaitingWhatsApp = true;
    const QUrl address(whatsappSignupAddress(api::APICaller::baseURL(), token));
    if (!platform::UrlOpener::current().open(address)) {
        m_awaitingWhatsApp = false;
        toastErrorShow(l10n::InlineText{"Could not open the WhatsApp page.", "تعذّر فتح صفحة واتساب."}.text());
        return;
    }
    toastSuccessShow(l10n::InlineText{"Finish in the page that opened, then come back here.",
                                      "أكمل في الصفحة التي فُتحت ثم عُد إلى هنا."}
                         .text());
}

QCoro::Task<> WhatsappAdsView::disconnectAds() {
    QPointer<WhatsappAdsView> self(this);
    const QuestionAnswer asked = co_await ask(
        this,
        {.icon = ads_view::brokenLink,
         .title = l10n::InlineText{"Disconnect the ad account?", "فصل الحساب الإعلاني؟"},
         .text = l10n::InlineText{"Velmora will stop creating ads and reading what they cost. Ads already "
                                  "running keep running in Meta.",
                                  "ستتوقف فيلمورا عن إنشاء الإعلانات وقراءة تكلفتها. الإعلانات التي تعمل "
                                  "حالياً تستمر في ميتا."},
         .words = {.yes = l10n::InlineText{"Disconnect", "فصل الحساب"},
                   .no = [] { return S::current().cancel(); },
                   .yesFill = look::adsRed,
                   .noColour = look::adStepCurrent},
         .width = look::adConfirmMaxWidth});
    if (!self || !asked.yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().disconnectAds();
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() == false) co_return;
    toastSuccessShow(l10n::InlineText{"Disconnected", "تم فصل الحساب"}.text());
    co_await loadAdsConnection();
}

QWidget* WhatsappAdsView::sharedRow(const QString& label, const QStringList& values) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel* name = adLabel(label, look::greyText);
    name->setFixedWidth(look::adsSharedLabelWidth);
    line->addWidget(name, 0, Qt::AlignTop);
    QStringList shown;
    for (const QString& value : values)
        if (!value.isEmpty()) shown << value;
    QLabel* text = adLabel(inReadingDirection(shown.join(QStringLiteral("  ·  "))));
    text->setFont(look::adsSmallBoldFont());
    text->setObjectName(QStringLiteral("adsSharedValues"));
    line->addWidget(text, 1);
    return row;
}

QWidget* WhatsappAdsView::reconnectBox(const AdsConnectionEntity& connection) {
    auto* inner = new QWidget;
    auto* line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(ads_view::icon(ads_view::brokenLink, look::adsDarkOrange, look::adTileIconSize), 0,
                    Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->addWidget(adLabel(
        l10n::InlineText{"Your Meta ad connection stopped working", "توقّف ربط حسابك الإعلاني في ميتا"}.text(),
        std::nullopt, true));
    QLabel* reason = adLabel(reconnectReasonText(connection));
    reason->setObjectName(QStringLiteral("adsReconnectReason"));
    column->addWidget(reason);
    line->addLayout(column, 1);
    QPushButton* again = adButton(
        l10n::InlineText{"Connect again", "اربط من جديد"}.text(), [this] { connectAds(); },
        AdButtonKind::filled, ads_view::link);
    again->setObjectName(QStringLiteral("adsReconnectButton"));
    ButtonLook orange = adButtonLook(AdButtonKind::filled);
    orange.fill = look::adsDarkOrange;
    orange.icon = ads_view::link;
    orange.iconSize = look::adTileIconSize * 0.7;
    applyButtonLook(again, orange);
    line->addWidget(again, 0, Qt::AlignVCenter);
    inner->setObjectName(QStringLiteral("adsReconnectBox"));
    QWidget* box = adTintedBox(inner, look::adsOrangeFill, look::adsOrangeBorder);
    return box;
}

QWidget* WhatsappAdsView::setupGuide(bool expanded) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("adsSetupGuide"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QToolButton;
    header->setObjectName(QStringLiteral("adsSetupGuideHeader"));
    header->setText(l10n::InlineText{"First time advertising on Meta? 3 steps before you connect",
                                     "أول مرة تعلن على ميتا؟ 3 خطوات قبل الربط"}
                        .text());
    header->setIcon(QIcon(iconPixmap(ads_view::help, look::adTileIconSize * 0.8, look::adsFacebookBlue)));
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setAutoRaise(true);
    header->setCheckable(true);
    header->setChecked(expanded);
    header->setFont(look::adBoldFont());
    header->setCursor(Qt::PointingHandCursor);
    column->addWidget(header);
    auto* steps = new QWidget;
    steps->setObjectName(QStringLiteral("adsSetupGuideSteps"));
    auto* list = new QVBoxLayout(steps);
    list->setContentsMargins(0, 0, 0, 0);
    struct Step {
        QString title;
        QString text;
        QString button;
        QString address;
    };
    const QList<Step> all = {
        {l10n::InlineText{"Create an ad account", "أنشئ حساباً إعلانياً"}.text(),
         l10n::InlineText{
             "In Meta Business settings: Accounts → Ad accounts → Add → Create a new ad account. Choose your "
             "country, "
             "currency and time zone carefully — they can't be changed later.",
             "في إعدادات نشاطك التجاري في ميتا: الحسابات ← الحسابات الإعلانية ← إضافة ← إنشاء حساب إعلاني "
             "جديد. اختر "
             "الدولة والعملة والمنطقة الزمنية بعناية — لا يمكن تغييرها لاحقاً."}
             .text(),
         l10n::InlineText{"Open Meta Business settings", "افتح إعدادات النشاط التجاري"}.text(),
         QString::fromLatin1(ads_view::kMetaAdAccounts)},
        {l10n::InlineText{"Add a payment method", "أضف وسيلة دفع"}.text(),
         l10n::InlineText{
             "Add a card to the new ad account. Meta charges your card directly for the ads — Velmora never "
             "takes ad "
             "money.",
             "أضف بطاقة إلى الحساب الإعلاني الجديد. تخصم ميتا تكلفة الإعلانات من بطاقتك مباشرة — فيلمورا لا "
             "تأخذ "
             "أموال الإعلانات أبداً."}
             .text(),
         l10n::InlineText{"Open Meta billing", "افتح الفوترة في ميتا"}.text(),
         QString::fromLatin1(ads_view::kMetaBilling)},
        {l10n::InlineText{"Come back and connect", "عد واربط"}.text(),
         l10n::InlineText{
             "Press \"Connect ad account\" here and tick the ad account and your Facebook Page in Meta's "
             "window.",
             "اضغط «اربط الحساب الإعلاني» هنا وحدّد الحساب الإعلاني وصفحتك على فيسبوك في نافذة ميتا."}
             .text(),
         {},
         {}}};
    for (int i = 0; i < all.size(); ++i) {
        auto* row = new QHBoxLayout;
        auto* number = new DisplayChip(QString::number(i + 1), {.font = look::adsSmallBoldFont(),
                                                                .radius = look::adsStepCircle / 2,
                                                                .fill = look::adsFacebookBlue,
                                                                .text = look::white});
        number->setFixedSize(look::adsStepCircle, look::adsStepCircle);
        row->addWidget(number, 0, Qt::AlignTop);
        auto* text = new QVBoxLayout;
        text->addWidget(adLabel(all[i].title, std::nullopt, true));
        text->addWidget(adLabel(all[i].text, look::greyText));
        if (!all[i].button.isEmpty()) {
            const QString address = all[i].address;
            QPushButton* open = adButton(
                all[i].button, [address] { ads_view::openWeb(address); }, AdButtonKind::text,
                ads_view::openNew);
            open->setObjectName(QStringLiteral("adsGuideLink"));
            text->addWidget(open, 0, Qt::AlignLeading);
        }
        row->addLayout(text, 1);
        list->addLayout(row);
    }
    steps->setVisible(expanded);
    connect(header, &QToolButton::toggled, steps, &QWidget::setVisible);
    column->addWidget(steps);
    return box;
}

QWidget* WhatsappAdsView::adAccountCard() {
    const AdsConnectionEntity& connection = *m_connection;
    const bool connected = connection.connected == true;
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxInnerGap);
    auto* header = new QHBoxLayout;
    header->addWidget(ads_view::icon(ads_view::megaphone, look::adsFacebookBlue, look::adTileIconSize));
    QLabel* title = adLabel(l10n::InlineText{"Your ad account", "حسابك الإعلاني"}.text(), std::nullopt, true);
    title->setFont(look::adBoxTitleFont());
    header->addWidget(title, 1);
    if (connected) {
        QPushButton* menuButton = adIconButton(ads_view::dots, l10n::InlineText{"More", "المزيد"}.text(), {});
        menuButton->setObjectName(QStringLiteral("adsAccountMenu"));
        connect(menuButton, &QPushButton::clicked, this, [this, menuButton] {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("adsAccountMenuList"));
            connect(menu->addAction(l10n::InlineText{"Connect again", "اربط من جديد"}.text()),
                    &QAction::triggered, this, [this] { connectAds(); });
            connect(menu->addAction(l10n::InlineText{"Disconnect", "فصل الحساب"}.text()), &QAction::triggered,
                    this, [this] { QCoro::connect(disconnectAds(), this, [] {}); });
            popUpMenu(menu, menuButton->mapToGlobal(QPoint(0, menuButton->height())));
        });
        header->addWidget(menuButton);
    }
    column->addLayout(header);
    if (!connected) {
        column->addWidget(adLabel(
            l10n::InlineText{"Connect your Facebook ad account and Page to create ads that open a WhatsApp "
                             "chat with you — right from Velmora.",
                             "اربط حسابك الإعلاني وصفحتك على فيسبوك لتنشئ من فيلمورا إعلانات تفتح محادثة "
                             "واتساب معك."}
                .text(),
            look::greyText));
        QPushButton* connectButton = adButton(
            l10n::InlineText{"Connect ad account", "اربط الحساب الإعلاني"}.text(), [this] { connectAds(); },
            AdButtonKind::filled, ads_view::link);
        connectButton->setObjectName(QStringLiteral("adsConnectButton"));
        column->addWidget(connectButton, 0, Qt::AlignLeading);
        column->addWidget(setupGuide(false));
    } else {
        if (connection.needsReconnect == true) column->addWidget(reconnectBox(connection));
        if (connection.adAccounts.value_or(QList<AdsAssetEntity>()).isEmpty())
            column->addWidget(setupGuide(true));
        column->addWidget(sharedRow(l10n::InlineText{"Ad accounts", "الحسابات الإعلانية"}.text(),
                                    sharedAccounts(connection)));
        column->addWidget(
            sharedRow(l10n::InlineText{"Facebook Pages", "صفحات فيسبوك"}.text(), sharedPages(connection)));
        column->addWidget(ads_view::small(
            l10n::InlineText{"You choose the ad account and Page for each ad when you create it.",
                             "تختار الحساب الإعلاني والصفحة لكل إعلان عند إنشائه."}
                .text()));
    }
    return ads_view::cardBox(inner, QStringLiteral("adsAccountCard"));
}

} // namespace velmora::ads

#include "moc_whatsapp_ads_view.cpp"
