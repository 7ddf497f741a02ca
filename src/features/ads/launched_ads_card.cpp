#include "features/ads/launched_ads_card.h"

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "features/ads/ad_creator_rules.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "net/remote_picture.h"
#include "platform/url_opener.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/progress_line.h"
#include "ui/question.h"
#include "ui/typed_direction.h"
#include "ui/wrap_layout.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::ads {

namespace launched_card {

constexpr IconGlyph rocket = solidIcon(0xF135);
constexpr IconGlyph refresh = solidIcon(0xF2F1);
constexpr IconGlyph plus = solidIcon(0x2B);
constexpr IconGlyph noCard = solidIcon(0xF09D);
constexpr IconGlyph image = regularIcon(0xF03E);
constexpr IconGlyph minus = solidIcon(0xF068);

QLabel* badge(const QString& text, const QColor& colour) {
    QColor tint = colour;
    tint.setAlphaF(look::adsTint);
    return new DisplayChip(text, {.font = look::adsSmallBoldFont(),
                                  .paddingX = 8,
                                  .paddingY = 2,
                                  .radius = look::adsChipRadius,
                                  .fill = tint,
                                  .border = tint,
                                  .text = colour});
}

QWidget* metric(const QString& label, const QString& value) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* name = new QLabel(label);
    name->setFont(look::adsSmallFont());
    name->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::greyText)));
    auto* figure = new QLabel(value);
    figure->setFont(look::adBoldFont());
    column->addWidget(name);
    column->addWidget(figure);
    return box;
}

QLabel* greyLine(const QString& text) {
    QLabel* label = adLabel(text, look::greyText);
    label->setFont(look::adsSmallFont());
    return label;
}

// A 64 × 64 thumbnail: the picture cropped to fill, a grey square with an image icon without one.
QWidget* thumbnail(const std::optional<QString>& address) {
    auto* tile = new Panel({.fill = look::adThumbEmpty,
                            .border = QColor(),
                            .radius = look::adsThumbRadius,
                            .padding = 0,
                            .gap = 0});
    tile->setFixedSize(look::adsAdThumb, look::adsAdThumb);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("adThumbnail"));
    label->setAlignment(Qt::AlignCenter);
    tile->body()->addWidget(label);
    const QString url = address.value_or(QString());
    if (url.isEmpty()) {
        label->setPixmap(iconPixmap(image, look::adsThumbIconSize, look::greyText));
        return tile;
    }
    const QUrl parsed(url);
    if (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https")) return tile;
    QPointer<QLabel> guard(label);
    QCoro::connect(net::remotePicture(url, look::adsAdThumb * 2), label, [guard](const QImage& picture) {
        if (!guard || picture.isNull()) return;
        const QImage cropped = picture.scaled(look::adsAdThumb, look::adsAdThumb,
                                              Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        guard->setPixmap(QPixmap::fromImage(cropped.copy((cropped.width() - look::adsAdThumb) / 2,
                                                         (cropped.height() - look::adsAdThumb) / 2,
                                                         look::adsAdThumb, look::adsAdThumb)));
    });
    return tile;
}

QPushButton* redButton(const QString& text, std::function<void()> action) {
    QPushButton* button = adButton(text, std::move(action), AdButtonKind::text);
    ButtonLook red = adButtonLook(AdButtonKind::text);
    red.text = look::adsRed;
    applyButtonLook(button, red);
    return button;
}

// The ads made in the dashboard, drafts first; a failed call shows none.
QCoro::Task<ListAnswer<LaunchedAdEntity>> loadLaunched() {
    const auto answer = co_await api::APICaller::instance().ads().getLaunchedAds();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return draftsFirst(*answer.entity());
}

} // namespace launched_card

LaunchedAdsCard::LaunchedAdsCard(AdsConnectionEntity connection, QWidget* parent)
    : QWidget(parent)
    , m_connection(std::move(connection))
    , m_list([](const ListRequest<NoListFilter>&) { return launched_card::loadLaunched(); },
             {.clearOnFailure = true}) {
    setObjectName(QStringLiteral("launchedAdsCard"));
    // The page's white card, the ads in its column.
    auto* card = new Panel({.border = look::adsCardBorder,
                            .radius = look::adsCardRadius,
                            .padding = look::adBoxPadding,
                            .gap = -1});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    m_top = adColumn(look::adBoxInnerGap);
    m_top->layout()->setContentsMargins(0, 0, 0, look::adBoxInnerGap);
    m_rows = adColumn(look::adBoxInnerGap);
    // A list page in the ads page's scroll, its cards drawn here.
    auto* host = new QWidget;
    m_page =
        new ListPage(host, m_list, m_rows,
                     {.empty =
                          [] {
                              return l10n::InlineText{"No ads yet. Press \"New ad\" to make your first one.",
                                                      "لا توجد إعلانات بعد. اضغط «إعلان جديد» لإنشاء أول "
                                                      "إعلان."}
                                  .text();
                          },
                      .filterRow = m_top,
                      .fitRows = true,
                      .scrolls = false,
                      .framed = false});
    m_page->statePanel()->textLabel()->setObjectName(QStringLiteral("launchedEmpty"));
    m_page->statePanel()->setEmptyLook({.font = look::adBodyFont(), .textColour = look::greyText});
    card->body()->addWidget(host);
    connect(&m_list, &ListQueryBase::changed, this, [this] { redraw(); });
    l10n::onLanguageChanged(this, [this] { redraw(); });
    redraw();
    QCoro::connect(load(), this, [] {});
}

const AdAccountCheckEntity* LaunchedAdsCard::checkOf(const LaunchedAdEntity& ad) const {
    const QString account = ad.adAccountId.value_or(QString());
    for (const auto& entry : m_payChecks)
        if (entry.first == account) return &entry.second;
    return nullptr;
}

AdBucket LaunchedAdsCard::bucket(const LaunchedAdEntity& ad) const {
    return bucketOf(launchedAdGroup(ad, checkOf(ad)));
}

void LaunchedAdsCard::setFilter(AdBucket bucket) {
    m_filter = bucket;
    redraw();
}

QCoro::Task<> LaunchedAdsCard::load() {
    QPointer<LaunchedAdsCard> self(this);
    co_await m_list.reload();
    if (!self) co_return;
    QCoro::connect(loadPayChecks(), this, [] {});
}

QCoro::Task<> LaunchedAdsCard::loadPayChecks() {
    QPointer<LaunchedAdsCard> self(this);
    const QStringList accounts = checkedAccounts(m_list.rows());
    for (const QString& account : accounts) {
        api::AdAccountCheckQuery query{.adAccountId = account, .history = false};
        const auto answer = co_await api::APICaller::instance().ads().getAdAccountCheck(query);
        if (!self) co_return;
        int at = -1;
        for (int i = 0; i < m_payChecks.size(); ++i)
            if (m_payChecks[i].first == account) at = i;
        if (!answer.failed() && answer.entity()) {
            if (at >= 0)
                m_payChecks[at].second = *answer.entity();
            else
                m_payChecks.append({account, *answer.entity()});
        } else if (at >= 0) {
            m_payChecks.removeAt(at);
        }
        redraw();
    }
}

void LaunchedAdsCard::openCreator(std::optional<qint64> draftId) {
    const QString route = draftId ? Routes::withId(QStringLiteral("/whatsapp/ads/draft/:id"), *draftId)
                                  : QStringLiteral("/whatsapp/ads/new");
    pushForResult(route, {}, this, [this] { QCoro::connect(load(), this, [] {}); });
}

void LaunchedAdsCard::replaceAd(const LaunchedAdEntity& ad) {
    for (LaunchedAdEntity& listed : m_list.rows())
        if (listed.id == ad.id) {
            listed = ad;
            break;
        }
    emit m_list.changed();
}

void LaunchedAdsCard::openBilling(const QString& address) {
    if (address.isEmpty()) return;
    const bool opened = platform::UrlOpener::current().open(QUrl(address));
    Q_UNUSED(opened);
}

QCoro::Task<bool> LaunchedAdsCard::confirmAction(QString title, QString body, QString confirmLabel,
                                                 bool danger) {
    QPointer<LaunchedAdsCard> self(this);
    const QuestionAnswer answer =
        co_await ask(this, {.icon = solidIcon(0xF05A),
                            .title = std::move(title),
                            .text = std::move(body),
                            .words = {.yes = std::move(confirmLabel),
                                      .no = [] { return S::current().cancel(); },
                                      .yesFill = danger ? look::adsRed : look::adStepCurrent,
                                      .noColour = look::adStepCurrent},
                            .width = look::adConfirmMaxWidth});
    co_return self&& answer.yes;
}

QCoro::Task<> LaunchedAdsCard::publish(LaunchedAdEntity ad) {
    QPointer<LaunchedAdsCard> self(this);
    const QString days = QString::number(ad.days.value_or(0));
    const QString amount = money(adTotal(ad), ad.currency);
    const QString body = l10n::InlineText{"Meta reviews the ad first, then it runs for ",
                                          "تراجع ميتا الإعلان أولاً، ثم يعمل لمدة "}
                             .text() +
                         days + l10n::InlineText{" days and spends at most ", " أيام ويصرف "}.text() +
                         amount +
                         l10n::InlineText{" from your ad account.", " كحد أقصى من حسابك الإعلاني."}.text();
    const QString title = l10n::InlineText{"Publish this ad?", "نشر هذا الإعلان؟"}.text();
    const QString label = l10n::InlineText{"Publish", "نشر"}.text();
    const bool yes = co_await confirmAction(title, body, label, false);
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().publishLaunchedAd(ad.id.value_or(0));
    if (!self) co_return;
    hold.release();
    if (!answer.failed() && answer.entity()) replaceAd(*answer.entity());
}

QCoro::Task<> LaunchedAdsCard::pause(LaunchedAdEntity ad) {
    QPointer<LaunchedAdsCard> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().pauseLaunchedAd(ad.id.value_or(0));
    if (!self) co_return;
    hold.release();
    if (!answer.failed() && answer.entity()) replaceAd(*answer.entity());
}

QCoro::Task<> LaunchedAdsCard::changeBudget(LaunchedAdEntity ad) {
    QPointer<LaunchedAdsCard> self(this);
    auto state = std::make_shared<BudgetDialogState>(budgetDialogState(ad));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxInnerGap);
    if (state->started) {
        QString line = l10n::InlineText{"Spent so far:", "المصروف حتى الآن:"}.text() + u' ' +
                       money(ad.spend, ad.currency);
        if (state->ends)
            line += QStringLiteral(" · ") + l10n::InlineText{"ends", "ينتهي"}.text() + u' ' +
                    cardDateText(*state->ends);
        column->addWidget(launched_card::greyLine(line));
    }
    const QString currency = ad.currency.value_or(QString());
    auto* daily = new AdField(state->daily,
                              {.label = l10n::InlineText{"Per day", "في اليوم"}.text(), .suffix = currency});
    daily->setObjectName(QStringLiteral("budgetDaily"));
    auto* total = new AdField(
        state->total, {.label = l10n::InlineText{"Total for the whole ad", "الإجمالي للإعلان كله"}.text(),
                       .suffix = currency});
    total->setObjectName(QStringLiteral("budgetTotal"));
    for (AdField* field : {daily, total})
        if (field->lineEdit()) field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    const auto showMode = [state, daily, total] {
        daily->setVisible(state->mode == QLatin1String("daily"));
        total->setVisible(state->mode != QLatin1String("daily"));
    };
    auto* segments = new AdSegments(
        {{QStringLiteral("daily"),
          state->started ? l10n::InlineText{"Per day from now", "في اليوم من الآن"}.text()
                         : l10n::InlineText{"Per day", "في اليوم"}.text(),
          std::nullopt, true},
         {QStringLiteral("total"), l10n::InlineText{"New total", "إجمالي جديد"}.text(), std::nullopt, true}},
        state->mode, [state, showMode](const QString& mode) {
            state->mode = mode;
            showMode();
        });
    segments->setObjectName(QStringLiteral("budgetMode"));
    column->addWidget(segments);
    column->addWidget(daily);
    column->addWidget(total);
    showMode();

    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(adLabel(l10n::InlineText{"Add days", "أضف أياماً"}.text()), 1);
    auto* count = new QLabel(QStringLiteral("0"));
    count->setObjectName(QStringLiteral("budgetExtraDays"));
    count->setFont(look::adBoldFont());
    count->setAlignment(Qt::AlignCenter);
    QPushButton* less =
        adIconButton(launched_card::minus, l10n::InlineText{"Fewer days", "أيام أقل"}.text(), {});
    less->setObjectName(QStringLiteral("budgetLess"));
    QPushButton* more =
        adIconButton(launched_card::plus, l10n::InlineText{"More days", "أيام أكثر"}.text(), {});
    more->setObjectName(QStringLiteral("budgetMore"));
    const auto showDays = [state, count, less, more] {
        count->setText(QString::number(state->extraDays));
        less->setEnabled(state->extraDays > 0);
        more->setEnabled(state->extraDays < look::adsMaxExtraDays);
    };
    connect(less, &QPushButton::clicked, count, [state, showDays] {
        state->extraDays = std::max(0, state->extraDays - 1);
        showDays();
    });
    connect(more, &QPushButton::clicked, count, [state, showDays] {
        state->extraDays = std::min(look::adsMaxExtraDays, state->extraDays + 1);
        showDays();
    });
    showDays();
    daysRow->addWidget(less);
    daysRow->addWidget(count);
    daysRow->addWidget(more);
    column->addLayout(daysRow);
    column->addWidget(launched_card::greyLine(
        state->started
            ? l10n::InlineText{"Meta can't lower the total below what was already spent.",
                               "لا تستطيع ميتا خفض الإجمالي عن المبلغ المصروف."}
                  .text()
            : l10n::InlineText{"The days start when you publish.", "تبدأ الأيام عندما تنشر."}.text()));

    const std::function<FormCheck<api::LaunchedAdBudgetRequest>(FormDialog&)> build =
        [content, state, daily, total,
         id = ad.id.value_or(0)](FormDialog& form) -> FormCheck<api::LaunchedAdBudgetRequest> {
        form.addWidget(content);
        return [state, daily, total, id] {
            state->daily = daily->text();
            state->total = total->text();
            return Checked<api::LaunchedAdBudgetRequest>(budgetRequest(id, *state));
        };
    };
    // The new budget is sent with the dialog open; a refusal keeps what was typed.
    const FormSend<api::LaunchedAdBudgetRequest, LaunchedAdEntity> send =
        [](api::LaunchedAdBudgetRequest request) -> QCoro::Task<std::optional<LaunchedAdEntity>> {
        const auto answer = co_await api::APICaller::instance().ads().updateLaunchedAdBudget(request);
        if (answer.failed() || !answer.entity()) co_return std::nullopt;
        co_return *answer.entity();
    };
    const std::optional<LaunchedAdEntity> updated =
        co_await showFormDialog<api::LaunchedAdBudgetRequest, LaunchedAdEntity>(
            this,
            [] {
                return l10n::InlineText{"Budget and days", "الميزانية والأيام"}.text();
            },
            build, send,
            {.icon = solidIcon(0xF3D1),
             .width = look::adsBudgetDialogWidth,
             .saveName = QStringLiteral("budgetSave"),
             .cancelName = QStringLiteral("budgetCancel")});
    if (!self || !updated) co_return;
    replaceAd(*updated);
}

QCoro::Task<> LaunchedAdsCard::runAgain(LaunchedAdEntity ad) {
    QPointer<LaunchedAdsCard> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().copyLaunchedAd(ad.id.value_or(0));
    if (!self) co_return;
    hold.release();
    if (answer.failed() || !answer.entity() || !answer.entity()->id) co_return;
    openCreator(answer.entity()->id);
}

QCoro::Task<> LaunchedAdsCard::remove(LaunchedAdEntity ad) {
    QPointer<LaunchedAdsCard> self(this);
    const bool draft = ad.status == QStringLiteral("DRAFT");
    const QString title = draft ? l10n::InlineText{"Delete this draft?", "حذف هذه المسودة؟"}.text()
                                : l10n::InlineText{"Delete this ad?", "حذف هذا الإعلان؟"}.text();
    const QString body =
        draft
            ? l10n::InlineText{"It was never sent to Meta, so nothing else changes.",
                               "لم تُرسل إلى ميتا أبداً، فلا يتغير شيء آخر."}
                  .text()
            : l10n::
                  InlineText{"It stops and is removed from your ad account. Its results so far stay in Meta "
                             "Ads Manager.",
                             "يتوقف ويُحذف من حسابك الإعلاني. تبقى نتائجه السابقة في مدير إعلانات ميتا."}
                      .text();
    const QString label = S::current().delete_();
    const bool yes = co_await confirmAction(title, body, label, true);
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().deleteLaunchedAd(ad.id.value_or(0));
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    m_list.rows().removeIf([&ad](const LaunchedAdEntity& listed) { return listed.id == ad.id; });
    emit m_list.changed();
}

void LaunchedAdsCard::redraw() {
    const QList<LaunchedAdEntity>& ads = m_list.rows();
    QList<AdBucket> present;
    for (const LaunchedAdEntity& ad : ads)
        if (const AdBucket b = bucket(ad); !present.contains(b)) present.append(b);
    if (m_filter != AdBucket::all && !present.contains(m_filter)) m_filter = AdBucket::all;

    QLayout* top = m_top->layout();
    adClearColumn(top);
    top->addWidget(header());
    if (QWidget* banners = payBanners()) top->addWidget(banners);
    if (present.size() > 1) top->addWidget(chips());
    QLayout* rows = m_rows->layout();
    adClearColumn(rows);
    for (const LaunchedAdEntity& ad : ads) {
        if (m_filter != AdBucket::all && bucket(ad) != m_filter) continue;
        rows->addWidget(ad.status == QStringLiteral("DRAFT") ? draftRow(ad) : adRow(ad));
    }
    m_rows->setVisible(!ads.isEmpty());
}

QWidget* LaunchedAdsCard::header() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(launched_card::rocket, look::adTileIconSize, look::adsFacebookBlue));
    row->addWidget(icon);
    QLabel* title = adLabel(l10n::InlineText{"Your ads made in Velmora", "إعلاناتك من فيلمورا"}.text(),
                            std::nullopt, true);
    title->setFont(look::adBoxTitleFont());
    row->addWidget(title, 1);
    QPushButton* refresh = adIconButton(launched_card::refresh, l10n::InlineText{"Refresh", "تحديث"}.text(),
                                        [this] { QCoro::connect(load(), this, [] {}); });
    refresh->setObjectName(QStringLiteral("launchedRefresh"));
    refresh->setEnabled(!loading());
    row->addWidget(refresh);
    QPushButton* add = adButton(
        l10n::InlineText{"New ad", "إعلان جديد"}.text(), [this] { openCreator(); }, AdButtonKind::filled,
        launched_card::plus);
    add->setObjectName(QStringLiteral("launchedNewAd"));
    row->addWidget(add);
    column->addLayout(row);
    column->addWidget(launched_card::greyLine(l10n::InlineText{
        "Ads that open a WhatsApp chat with you. Drafts stay in Velmora; created ads run on your ad account.",
        "إعلانات تفتح محادثة واتساب معك. المسودات تبقى في فيلمورا؛ والإعلانات المُنشأة تعمل في حسابك "
        "الإعلاني."}
                                                  .text()));
    return box;
}

QWidget* LaunchedAdsCard::payBanners() {
    QHash<QString, QString> names;
    for (const AdsAssetEntity& account : m_connection.adAccounts.value_or(QList<AdsAssetEntity>()))
        if (account.id && account.name) names.insert(*account.id, *account.name);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    int shown = 0;
    for (const auto& [account, check] : m_payChecks) {
        if (check.canPay == true || check.payProblem == QStringLiteral("unknown")) continue;
        bool any = false, active = false;
        for (const LaunchedAdEntity& ad : m_list.rows())
            if (ad.status != QStringLiteral("DRAFT") && ad.adAccountId == account) {
                any = true;
                active = active || ad.status == QStringLiteral("ACTIVE");
            }
        if (!any) continue;
        const QString name = names.value(account, account);
        auto* inner = new QWidget;
        auto* lines = new QVBoxLayout(inner);
        lines->setContentsMargins(0, 0, 0, 0);
        auto* top = new QHBoxLayout;
        auto* icon = new QLabel;
        icon->setPixmap(iconPixmap(launched_card::noCard, look::adTileIconSize, look::adsPayBorder));
        top->addWidget(icon, 0, Qt::AlignTop);
        const QString title =
            active ? l10n::InlineText{"Meta has stopped your ads on ", "أوقفت ميتا إعلاناتك على "}.text() +
                         name + u'.'
                   : l10n::InlineText{"Your ads on ", "لا يمكن نشر إعلاناتك على "}.text() + name +
                         l10n::InlineText{" can’t be published yet.", " بعد."}.text();
        QLabel* titleLabel = adLabel(title, std::nullopt, true);
        titleLabel->setObjectName(QStringLiteral("payBannerTitle"));
        top->addWidget(titleLabel, 1);
        lines->addLayout(top);
        QLabel* text =
            adLabel(cardPayProblem(check.payProblem) + u' ' +
                    l10n::InlineText{"Fix it in Meta, then refresh.", "أصلحه في ميتا ثم حدّث الصفحة."}.text());
        text->setObjectName(QStringLiteral("payBannerText"));
        lines->addWidget(text);
        auto* buttons = new QHBoxLayout;
        const QString billing = check.billingUrl.value_or(QString());
        QPushButton* open = adButton(l10n::InlineText{"Open Meta billing", "افتح الفوترة في ميتا"}.text(),
                                     [this, billing] { openBilling(billing); });
        open->setObjectName(QStringLiteral("payBannerBilling"));
        buttons->addWidget(open);
        QPushButton* again = adButton(l10n::InlineText{"Check again", "افحص مجدداً"}.text(),
                                      [this] { QCoro::connect(load(), this, [] {}); });
        again->setObjectName(QStringLiteral("payBannerAgain"));
        again->setEnabled(!loading());
        buttons->addWidget(again);
        buttons->addStretch(1);
        lines->addLayout(buttons);
        inner->setObjectName(QStringLiteral("payBanner"));
        QWidget* banner = adTintedBox(inner, look::adsPayFill, look::adsPayBorder);
        column->addWidget(banner);
        ++shown;
    }
    if (shown == 0) {
        delete box;
        return nullptr;
    }
    return box;
}

QWidget* LaunchedAdsCard::chips() {
    auto* row = new QWidget;
    auto* wrap = new WrapLayout(row, look::adsNarrowGap / 2, look::adsNarrowGap / 2);
    for (const AdBucket b : adBuckets()) {
        int count = 0;
        for (const LaunchedAdEntity& ad : m_list.rows())
            if (b == AdBucket::all || bucket(ad) == b) ++count;
        if (b != AdBucket::all && count == 0) continue;
        QAbstractButton* chip = adChoiceChip(bucketName(b) + u' ' + QString::number(count), m_filter == b,
                                             [this, b] { setFilter(b); });
        chip->setObjectName(QStringLiteral("launchedChip_%1").arg(int(b)));
        wrap->addWidget(chip);
    }
    return row;
}

QWidget* LaunchedAdsCard::adRow(const LaunchedAdEntity& ad) {
    const AdAccountCheckEntity* check = checkOf(ad);
    const bool noPay = cantPay(ad, check);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("launchedAd_%1").arg(ad.id.value_or(0)));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(launched_card::thumbnail(ad.imageUrl), 0, Qt::AlignTop);
    auto* details = new QVBoxLayout;
    auto* nameLine = new QHBoxLayout;
    QLabel* name = adLabel(inReadingDirection(ad.name.value_or(QString())), std::nullopt, true);
    name->setWordWrap(false);
    // Beside the picture whatever the name's language.
    name->setAlignment(pageStartSide(name->layoutDirection()) | Qt::AlignVCenter);
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nameLine->addWidget(name, 1);
    const StatusLabel status = statusLabel(ad, check);
    QLabel* statusBadge = launched_card::badge(status.text, status.color);
    statusBadge->setObjectName(QStringLiteral("launchedStatus"));
    nameLine->addWidget(statusBadge);
    details->addLayout(nameLine);
    QLabel* summary = launched_card::greyLine(adSummaryLine(ad));
    summary->setObjectName(QStringLiteral("launchedSummary"));
    details->addWidget(summary);
    QStringList places;
    for (const AdLocationEntity& location : ad.locations.value_or(QList<AdLocationEntity>()))
        if (const QString name = locationName(location); !name.isEmpty())
            places << l10n::isolate(name, Qt::LayoutDirectionAuto);
    if (!places.isEmpty())
        details->addWidget(launched_card::greyLine(inReadingDirection(places.join(QStringLiteral("، ")))));
    const QList<AdsAssetEntity> accounts = m_connection.adAccounts.value_or(QList<AdsAssetEntity>());
    if (accounts.size() > 1)
        for (const AdsAssetEntity& account : accounts)
            if (account.id && account.id == ad.adAccountId && account.name) {
                QLabel* line = launched_card::greyLine(
                    l10n::InlineText{"Ad account:", "الحساب الإعلاني:"}.text() + u' ' + *account.name);
                line->setObjectName(QStringLiteral("launchedAccount"));
                details->addWidget(line);
                break;
            }
    top->addLayout(details, 1);
    column->addLayout(top);

    auto* metrics = new QWidget;
    auto* wrap = new WrapLayout(metrics, look::adsFigureGap, look::adsNarrowGap);
    const auto countText = [](std::optional<qint64> value) {
        return value ? QString::number(*value) : QStringLiteral("—");
    };
    wrap->addWidget(
        launched_card::metric(l10n::InlineText{"Spent", "المصروف"}.text(), money(ad.spend, ad.currency)));
    wrap->addWidget(
        launched_card::metric(l10n::InlineText{"People reached", "وصل إلى"}.text(), countText(ad.reach)));
    wrap->addWidget(launched_card::metric(l10n::InlineText{"WhatsApp chats", "محادثات واتساب"}.text(),
                                          countText(ad.conversations)));
    wrap->addWidget(launched_card::metric(l10n::InlineText{"Cost per chat", "تكلفة المحادثة"}.text(),
                                          money(ad.costPerConversation, ad.currency)));
    if (ad.sales) {
        const QString label = ad.saleStageName.value_or(QString());
        wrap->addWidget(
            launched_card::metric(label.isEmpty() ? l10n::InlineText{"Sales", "المبيعات"}.text() : label,
                                  QString::number(*ad.sales)));
        wrap->addWidget(
            launched_card::metric(l10n::InlineText{"Cost per sale", "تكلفة البيعة"}.text(),
                                  *ad.sales >= 1 ? money(ad.costPerSale, ad.currency) : QStringLiteral("—")));
    }
    column->addWidget(metrics);
    if (!ad.versions.value_or(QList<AdTextVersionEntity>()).isEmpty()) column->addWidget(versionsBox(ad));
    const QString feedback = ad.reviewFeedback.value_or(QString());
    const QString said = feedback.isEmpty() ? ad.lastError.value_or(QString()) : feedback;
    if (!said.isEmpty()) {
        QLabel* line =
            adLabel(l10n::InlineText{"Meta says:", "رد ميتا:"}.text() + u' ' + said, look::adsOrange);
        line->setObjectName(QStringLiteral("launchedMetaSays"));
        column->addWidget(line);
    }

    auto* actions = new QWidget;
    auto* buttons = new WrapLayout(actions, look::adsNarrowGap / 2, look::adsNarrowGap / 2);
    if (ad.status == QStringLiteral("ACTIVE")) {
        QPushButton* pauseButton = adButton(l10n::InlineText{"Pause", "إيقاف"}.text(),
                                            [this, ad] { QCoro::connect(pause(ad), this, [] {}); });
        pauseButton->setObjectName(QStringLiteral("launchedPause"));
        buttons->addWidget(pauseButton);
    } else {
        QPushButton* publishButton = adButton(
            l10n::InlineText{"Publish", "نشر"}.text(),
            [this, ad] { QCoro::connect(publish(ad), this, [] {}); }, AdButtonKind::green);
        publishButton->setObjectName(QStringLiteral("launchedPublish"));
        publishButton->setEnabled(!noPay);
        if (noPay && check) publishButton->setToolTip(cardPayProblem(check->payProblem));
        buttons->addWidget(publishButton);
    }
    if (noPay || ad.effectiveStatus.value_or(QString()).toUpper() == QLatin1String("PENDING_BILLING_INFO")) {
        QString billing = ad.billingUrl.value_or(QString());
        if (billing.isEmpty() && check) billing = check->billingUrl.value_or(QString());
        QPushButton* open = adButton(l10n::InlineText{"Open Meta billing", "افتح الفوترة في ميتا"}.text(),
                                     [this, billing] { openBilling(billing); });
        open->setObjectName(QStringLiteral("launchedBilling"));
        buttons->addWidget(open);
    }
    QPushButton* budget = adButton(l10n::InlineText{"Budget / days", "الميزانية / الأيام"}.text(),
                                   [this, ad] { QCoro::connect(changeBudget(ad), this, [] {}); });
    budget->setObjectName(QStringLiteral("launchedBudget"));
    buttons->addWidget(budget);
    QPushButton* again = adButton(l10n::InlineText{"Run it again", "شغّله مرة أخرى"}.text(),
                                  [this, ad] { QCoro::connect(runAgain(ad), this, [] {}); });
    again->setObjectName(QStringLiteral("launchedRunAgain"));
    buttons->addWidget(again);
    const QString manager = ad.adsManagerUrl.value_or(QString());
    if (!manager.isEmpty()) {
        QPushButton* open =
            adButton(l10n::InlineText{"Open in Ads Manager", "افتح في مدير الإعلانات"}.text(), [manager] {
                const bool opened = platform::UrlOpener::current().open(QUrl(manager));
                Q_UNUSED(opened);
            });
        open->setObjectName(QStringLiteral("launchedAdsManager"));
        buttons->addWidget(open);
    }
    QPushButton* del = launched_card::redButton(S::current().delete_(),
                                                [this, ad] { QCoro::connect(remove(ad), this, [] {}); });
    del->setObjectName(QStringLiteral("launchedDelete"));
    buttons->addWidget(del);
    column->addWidget(actions);
    return adBox(inner);
}

QWidget* LaunchedAdsCard::versionsBox(const LaunchedAdEntity& ad) {
    const QList<VersionLine> lines = versionLines(ad);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(adLabel(l10n::InlineText{"Testing", "تجربة"}.text() + u' ' +
                                  QString::number(lines.size()) + u' ' +
                                  l10n::InlineText{"versions", "نسخ"}.text(),
                              std::nullopt, true));
    for (const VersionLine& line : lines) {
        QLabel* label =
            adLabel(line.text, line.winning ? look::adsWinnerGreen : look::adsVersionText, line.winning);
        label->setObjectName(line.winning ? QStringLiteral("versionWinning") : QStringLiteral("versionLine"));
        column->addWidget(label);
    }
    if (!ad.winningVersion)
        column->addWidget(launched_card::greyLine(
            l10n::InlineText{"The winner shows once every version has at least 3 chats.",
                             "تظهر النسخة الأفضل عندما تحصل كل نسخة على 3 محادثات على الأقل."}
                .text()));
    inner->setObjectName(QStringLiteral("launchedVersions"));
    QWidget* box = adTintedBox(inner, look::adsVersionsFill, look::adsVersionsFill);
    return box;
}

QWidget* LaunchedAdsCard::draftRow(const LaunchedAdEntity& ad) {
    const int step = draftStepOf(ad);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("launchedDraft_%1").arg(ad.id.value_or(0)));
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(launched_card::thumbnail(ad.imageUrl), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* nameLine = new QHBoxLayout;
    QLabel* name = adLabel(inReadingDirection(ad.name.value_or(QString())), std::nullopt, true);
    name->setWordWrap(false);
    nameLine->addWidget(name);
    nameLine->addWidget(launched_card::badge(l10n::InlineText{"Draft", "مسودة"}.text(), look::adsBlueGrey));
    nameLine->addStretch(1);
    column->addLayout(nameLine);
    QStringList pieces;
    pieces << l10n::InlineText{"Stopped at step ", "توقفت عند الخطوة "}.text() + QString::number(step) +
                  l10n::InlineText{" of 4 · ", " من 4 · "}.text() + adStepNames().value(step - 1);
    const std::optional<QDateTime> saved = cardDate(ad.updatedAt ? ad.updatedAt : ad.createdAt);
    if (saved) pieces << l10n::InlineText{"saved", "حُفظت"}.text() + u' ' + cardDateText(*saved);
    pieces
        << l10n::InlineText{"not sent to Meta yet, costs nothing", "لم تُرسل إلى ميتا بعد، بلا تكلفة"}.text();
    QLabel* line = launched_card::greyLine(pieces.join(QStringLiteral(" · ")));
    line->setObjectName(QStringLiteral("draftLine"));
    column->addWidget(line);
    auto* bar = new ProgressLine;
    bar->setObjectName(QStringLiteral("draftBar"));
    bar->setValue(double(step) / 4);
    bar->setFixedSize(look::adsDraftBarWidth, look::adsDraftBarHeight);
    bar->setColours(look::adsBlueGrey, look::adsBarTrack);
    bar->setRadius(look::adsDraftBarHeight / 2);
    column->addWidget(bar);
    auto* buttons = new QHBoxLayout;
    QPushButton* edit = adButton(l10n::InlineText{"Continue editing", "أكمل التعديل"}.text(),
                                 [this, id = ad.id] { openCreator(id); });
    edit->setObjectName(QStringLiteral("draftContinue"));
    buttons->addWidget(edit);
    QPushButton* del = launched_card::redButton(S::current().delete_(),
                                                [this, ad] { QCoro::connect(remove(ad), this, [] {}); });
    del->setObjectName(QStringLiteral("draftDelete"));
    buttons->addWidget(del);
    buttons->addStretch(1);
    column->addLayout(buttons);
    row->addLayout(column, 1);
    QWidget* box = adTintedBox(inner, look::adsDraftFill, look::adsDraftBorder);
    return box;
}

} // namespace velmora::ads

#include "moc_launched_ads_card.cpp"
