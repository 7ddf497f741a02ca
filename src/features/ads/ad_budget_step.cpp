// The creator's last step: the budget per day or in all with its ready amounts and Meta's minimum, the
// chats to expect, the ad account's payment state, whom Meta looks for, and the review of the earlier
// steps with the ad's own name.

#include "api/api_caller.h"
#include "features/ads/ad_creator_view.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "platform/url_opener.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/icon_font.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::ads {

namespace ad_budget {

QFrame* line() {
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(look::css(look::adBarLine)));
    return divider;
}

} // namespace ad_budget

void AdCreatorView::chooseBudgetMode(const QString& mode) {
    if (mode == m_state.budgetMode) return;
    setBudgetMode(m_state, mode);
    redraw();
    changed();
}

void AdCreatorView::choosePreset(const Decimal& perDay) {
    usePreset(m_state, perDay);
    redraw();
    changed();
}

void AdCreatorView::setDays(qint64 days) {
    m_state.days = QString::number(days);
    redraw();
    changed();
}

void AdCreatorView::setGoal(const QString& goal) {
    if (goal == m_state.goal) return;
    m_state.goal = goal;
    redraw();
    changed();
}

QString AdCreatorView::budgetHint() const {
    const QString currency = adCurrency(m_state);
    const Decimal total = totalValue(m_state);
    if (total > Decimal()) {
        if (m_state.budgetMode == QLatin1String("total"))
            return l10n::InlineText{"≈ ", "≈ "}.text() + adMoney(currency, dailyValue(m_state).rounded(2)) +
                   l10n::InlineText{" a day · Meta never charges more than ",
                                    " في اليوم · لا تخصم ميتا أكثر من "}
                       .text() +
                   adMoney(currency, total);
        return l10n::InlineText{"At most ", "بحد أقصى "}.text() + adMoney(currency, total) +
               l10n::InlineText{" in total · Meta never charges more", " إجمالاً · لا تخصم ميتا أكثر"}.text();
    }
    if (minDaily(m_state) > Decimal())
        return l10n::InlineText{"Meta's lowest: ", "أقل ما تقبله ميتا: "}.text() +
               adMoney(currency, minDaily(m_state)) + l10n::InlineText{" a day", " في اليوم"}.text();
    return {};
}

QWidget* AdCreatorView::stepBudget(int width) {
    const bool wide = width >= look::adWideStepWidth;
    const bool total = m_state.budgetMode == QLatin1String("total");
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("adBudgetStep"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxGap);
    column->addWidget(adH1(l10n::InlineText{"Budget & publish", "الميزانية والنشر"}.text(),
                           l10n::InlineText{"How much to spend, then check everything once.",
                                            "كم تصرف، ثم راجع كل شيء مرة واحدة."}
                               .text()));

    auto* budget = new QWidget;
    auto* inner = new QVBoxLayout(budget);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(look::adBoxInnerGap);
    auto* modes = new AdSegments(
        {{QStringLiteral("daily"), l10n::InlineText{"Per day", "في اليوم"}.text()},
         {QStringLiteral("total"), l10n::InlineText{"Total for the whole ad", "إجمالي للإعلان كله"}.text()}},
        m_state.budgetMode, [this](const QString& mode) { chooseBudgetMode(mode); });
    modes->setObjectName(QStringLiteral("adBudgetMode"));
    inner->addWidget(modes);
    inner->addWidget(live([this, width] { return presetCards(width); }));

    auto* fields = new QHBoxLayout;
    AdField* amount = field(total ? &m_state.totalBudget : &m_state.dailyBudget,
                            {.label = total ? l10n::InlineText{"For the whole ad", "للإعلان كله"}.text()
                                            : l10n::InlineText{"Per day", "في اليوم"}.text(),
                             .suffix = adCurrency(m_state),
                             .decimal = true});
    amount->setObjectName(QStringLiteral("adAmount"));
    fields->addWidget(amount, 2);
    AdField* days =
        field(&m_state.days, {.label = l10n::InlineText{"Days", "الأيام"}.text(), .digitsOnly = true});
    days->setObjectName(QStringLiteral("adDays"));
    fields->addWidget(days, 1);
    inner->addLayout(fields);
    QLabel* hint = adLabel(budgetHint(), look::greyText);
    hint->setObjectName(QStringLiteral("adBudgetHint"));
    addLive([this, hint = QPointer<QLabel>(hint)] {
        if (hint) hint->setText(budgetHint());
    });
    inner->addWidget(hint);
    inner->addWidget(live([this] { return budgetWarning(); }));

    auto* boxes = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    boxes->addWidget(live([this] { return expectBox(); }), 1);
    QWidget* pay = payBox();
    if (wide) pay->setFixedWidth(look::adPayBoxWidth);
    boxes->addWidget(pay);
    inner->addLayout(boxes);
    column->addWidget(adBox(budget));
    column->addWidget(goalBox());
    column->addWidget(reviewBox());
    return step;
}

QWidget* AdCreatorView::presetCards(int width) {
    const QList<Decimal> presets = budgetPresets(m_state);
    if (presets.isEmpty()) return nullptr;
    const bool total = m_state.budgetMode == QLatin1String("total");
    const Decimal days(std::max<qint64>(1, dayCount(m_state)));
    const Decimal current = total ? totalValue(m_state) : dailyValue(m_state);
    const QStringList labels = {l10n::InlineText{"Try it", "جرّب"}.text(),
                                l10n::InlineText{"Recommended", "موصى به"}.text(),
                                l10n::InlineText{"Grow", "توسّع"}.text()};
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("adPresets"));
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    const bool wide = width >= look::adWideStepWidth;
    const int perRow = wide ? 3 : std::max(1, width / (look::adPresetNarrowWidth + 8));
    for (int i = 0; i < presets.size(); ++i) {
        const Decimal shown = total ? presets[i] * days : presets[i];
        Decimal difference = current - shown;
        if (difference.isNegative()) difference = -difference;
        const bool chosen = difference < *Decimal::parse(u"0.005");
        auto* card = new QPushButton;
        card->setObjectName(QStringLiteral("adPreset%1").arg(i));
        card->setCursor(Qt::PointingHandCursor);
        card->setCheckable(true);
        card->setChecked(chosen);
        card->setAccessibleName(labels[i] + u' ' + adMoney(adCurrency(m_state), shown));
        ButtonLook cardLook{.fill = chosen ? look::adPresetOnFill : look::white,
                            .border = chosen ? look::adPresetOnBorder : look::adBoxBorder,
                            .radius = look::adFieldRadius};
        cardLook.focusBorder = look::adFieldFocus;
        cardLook.focusBorderWidth = 1;
        applyButtonLook(card, cardLook);
        auto* texts = new QVBoxLayout(card);
        texts->setContentsMargins(10, 8, 10, 8);
        QLabel* label = adLabel(labels[i], i == kRecommendedPreset ? look::adRecommended : look::greyText,
                                i == kRecommendedPreset);
        QLabel* money = adLabel(adMoney(adCurrency(m_state), shown));
        money->setFont(look::adPresetAmountFont());
        QLabel* unit = adLabel(total ? l10n::InlineText{"in total", "إجمالاً"}.text()
                                     : l10n::InlineText{"a day", "في اليوم"}.text(),
                               look::greyText);
        for (QLabel* text : {label, money, unit}) {
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(text);
        }
        card->setMinimumHeight(texts->sizeHint().height());
        if (!wide) card->setFixedWidth(look::adPresetNarrowWidth);
        const Decimal perDay = presets[i];
        connect(card, &QPushButton::clicked, this, [this, perDay] { choosePreset(perDay); });
        grid->addWidget(card, i / perRow, i % perRow);
    }
    if (!wide) grid->setColumnStretch(perRow, 1);
    return strip;
}

QWidget* AdCreatorView::budgetWarning() {
    const BudgetCheck check = budgetCheck(m_state);
    if (!check.tooLow) return nullptr;
    const QString currency = adCurrency(m_state);
    const Decimal minimum = minDaily(m_state);
    static constexpr l10n::CountedText needs{
        .en = {.text = "Meta needs at least %2 for %1 days (%3 a day).",
               .one = "Meta needs at least %2 for %1 day (%3 a day)."},
        .ar = {.text = "تحتاج ميتا %2 على الأقل لمدة %1 يوم (%3 في اليوم).",
               .one = "تحتاج ميتا %2 على الأقل لمدة يوم واحد (%3 في اليوم).",
               .two = "تحتاج ميتا %2 على الأقل لمدة يومين (%3 في اليوم).",
               .few = "تحتاج ميتا %2 على الأقل لمدة %1 أيام (%3 في اليوم).",
               .many = "تحتاج ميتا %2 على الأقل لمدة %1 يومًا (%3 في اليوم)."}};
    const QString text =
        needs.text(dayCount(m_state)).arg(adMoney(currency, check.needed), adMoney(currency, minimum));
    QPushButton* action = nullptr;
    if (m_state.budgetMode == QLatin1String("total") && check.daysItPays >= 1) {
        const qint64 days = check.daysItPays;
        static constexpr l10n::CountedText runFor{
            .en = {.text = "Run it for %1 days", .one = "Run it for %1 day"},
            .ar = {.text = "شغّله لمدة %1 يوم",
                   .one = "شغّله لمدة يوم واحد",
                   .two = "شغّله لمدة يومين",
                   .few = "شغّله لمدة %1 أيام",
                   .many = "شغّله لمدة %1 يومًا"}};
        action = adButton(
            runFor.text(days), [this, days] { setDays(days); }, AdButtonKind::text);
    } else {
        Decimal whole = minimum.rounded(0);
        if (whole < minimum) whole += Decimal(1);
        action = adButton(
            l10n::InlineText{"Use ", "استخدم "}.text() + adMoney(currency, whole) +
                l10n::InlineText{" a day", " في اليوم"}.text(),
            [this, whole] { choosePreset(whole); }, AdButtonKind::text);
    }
    action->setObjectName(QStringLiteral("adWarnAction"));
    QWidget* strip = adWarn(text, action);
    strip->setObjectName(QStringLiteral("adBudgetWarning"));
    return strip;
}

QWidget* AdCreatorView::expectBox() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("adExpect"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const QString currency = adCurrency(m_state);
    if (m_state.checkingAccount && !m_state.accountCheck) {
        column->addWidget(
            adLabel(l10n::InlineText{"Reading your ad account…", "جارٍ قراءة حسابك الإعلاني…"}.text(),
                    look::greyText));
    } else if (const auto expected = expectedChats(m_state)) {
        auto* row = new QHBoxLayout;
        row->addWidget(adLabel(l10n::InlineText{"About ", "حوالي "}.text()));
        QLabel* number = adLabel(QString::number(expected->chats));
        number->setFont(look::adExpectNumberFont());
        row->addWidget(number);
        // The number stands apart, larger: the words after it take its form.
        static constexpr l10n::CountedText chatsFor{
            .en = {.text = " WhatsApp chats for this budget", .one = " WhatsApp chat for this budget"},
            .ar = {.text = " محادثة واتساب لهذه الميزانية", .few = " محادثات واتساب لهذه الميزانية"}};
        row->addWidget(adLabel(chatsFor.text(expected->chats)), 1);
        column->addLayout(row);
        column->addWidget(adLabel(
            l10n::InlineText{"From your ad account's last 90 days: ", "من آخر 90 يوماً في حسابك الإعلاني: "}
                    .text() +
                adMoney(currency, expected->costPerChat.rounded(2)) +
                l10n::InlineText{" per chat. A guess, not a promise.", " للمحادثة. تقدير وليس وعداً."}.text(),
            look::greyText));
    } else {
        column->addWidget(adLabel(
            l10n::InlineText{"How many chats to expect shows here once this ad account has some results — "
                             "Meta no longer estimates it before an ad runs.",
                             "يظهر هنا عدد المحادثات المتوقع بعد أن يحقق هذا الحساب الإعلاني بعض النتائج — "
                             "لم تعد ميتا تقدّره قبل تشغيل الإعلان."}
                .text(),
            look::greyText));
    }
    if (m_state.estimate && m_state.estimate->lower) {
        QLabel* reach = adLabel(
            l10n::InlineText{"Can reach ", "يمكن أن يصل إلى "}.text() +
            l10n::range(compactCount(m_state.estimate->lower), compactCount(m_state.estimate->upper)) +
            l10n::InlineText{" people (Meta's estimate)", " شخص (تقدير ميتا)"}.text());
        reach->setObjectName(QStringLiteral("adReach"));
        column->addWidget(reach);
    }
    return adTintedBox(content, look::adExpectFill, look::adExpectFill);
}

QWidget* AdCreatorView::payBox() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("adPay"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_state.accountCheck) {
        column->addWidget(adLabel(
            m_state.checkingAccount
                ? l10n::InlineText{"Checking the ad account…", "جارٍ فحص الحساب الإعلاني…"}.text()
                : l10n::InlineText{"Couldn't check the ad account.", "تعذّر فحص الحساب الإعلاني."}.text(),
            look::greyText));
        return adBox(content);
    }
    const AdAccountCheckEntity& check = *m_state.accountCheck;
    if (check.canPay != true) {
        QLabel* problem = adLabel(payProblemText(check.payProblem), look::adWarnText, true);
        problem->setObjectName(QStringLiteral("adPayProblem"));
        column->addWidget(problem);
        column->addWidget(adLabel(
            l10n::InlineText{
                "You can still create it paused now, and publish it once Meta can charge the account.",
                "يمكنك إنشاؤه متوقفاً الآن، ونشره عندما تستطيع ميتا الخصم من الحساب."}
                .text(),
            look::adWarnText));
        auto* buttons = new QHBoxLayout;
        const QString billing = check.billingUrl.value_or(QString());
        if (!billing.isEmpty()) {
            // Only a web address goes to the browser.
            QPushButton* open =
                adButton(l10n::InlineText{"Open Meta billing", "افتح الفوترة في ميتا"}.text(), [billing] {
                    const bool opened = platform::UrlOpener::current().open(QUrl(billing));
                    Q_UNUSED(opened);
                });
            open->setObjectName(QStringLiteral("adOpenBilling"));
            buttons->addWidget(open);
        }
        QPushButton* again = adButton(l10n::InlineText{"Check again", "افحص مجدداً"}.text(),
                                      [this] { QCoro::connect(loadCheck(), this, [] {}); });
        again->setObjectName(QStringLiteral("adCheckAgain"));
        again->setEnabled(!m_state.checkingAccount);
        buttons->addWidget(again);
        buttons->addStretch(1);
        column->addLayout(buttons);
        return adTintedBox(content, look::adWarnFill, look::adWarnBorder);
    }
    const QString name = accountName(m_state);
    QLabel* ok = adLabel(QStringLiteral("✓ ") + l10n::InlineText{"", "يمكن لـ "}.text() + name +
                             l10n::InlineText{" can pay", " الدفع"}.text(),
                         look::adPayOkText, true);
    ok->setObjectName(QStringLiteral("adCanPay"));
    column->addWidget(ok);
    column->addWidget(
        adLabel(check.paymentMethod && !check.paymentMethod->isEmpty()
                    ? *check.paymentMethod
                    : l10n::InlineText{"A payment method is set in Meta", "وسيلة دفع مضافة في ميتا"}.text(),
                look::adPayOkText));
    return adTintedBox(content, look::adPayOkFill, look::adPayOkFill);
}

QWidget* AdCreatorView::goalBox() {
    const std::optional<AdAccountCheckEntity>& check = m_state.accountCheck;
    const qint64 needed = check ? check->aimAtBuyersMinPurchases.value_or(10) : 10;
    const qint64 reported = check ? check->purchasesReported7d.value_or(0) : 0;
    const bool buyersAllowed = check && check->canAimAtBuyers == true;
    const bool buyers = m_state.goal == QLatin1String("buyers");
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* goals = new AdSegments(
        {{QStringLiteral("chats"), l10n::InlineText{"People likely to chat", "من يُرجّح أن يراسلك"}.text(),
          solidIcon(0xF086)},
         {QStringLiteral("buyers"), l10n::InlineText{"People likely to buy", "من يُرجّح أن يشتري"}.text(),
          solidIcon(0xF290), buyersAllowed || buyers}},
        m_state.goal, [this](const QString& goal) { setGoal(goal); });
    goals->setObjectName(QStringLiteral("adGoal"));
    column->addWidget(goals);
    column->addWidget(adLabel(
        buyers
            ? l10n::InlineText{"Meta shows the ad to people like your past buyers. Meta says it costs about "
                               "10% less per sale than aiming at chats; you may get fewer chats.",
                               "تعرض ميتا الإعلان لأشخاص يشبهون من اشتروا منك. تقول ميتا إن تكلفة البيعة أقل "
                               "بحوالي 10% من استهداف المحادثات؛ قد تقل المحادثات."}
                  .text()
            : l10n::InlineText{"Meta shows the ad to people likely to start a WhatsApp chat (most chats "
                               "for the money).",
                               "تعرض ميتا الإعلان لمن يُرجّح أن يبدأ محادثة واتساب (أكثر محادثات مقابل المال)."}
                  .text()));
    QString status;
    if (!check)
        status = l10n::InlineText{"Checking your sales results…", "جارٍ فحص نتائج مبيعاتك…"}.text();
    else if (check->hasDataset != true)
        status =
            l10n::InlineText{
                "Needs your sales results going to Meta first (Ads page → Results sent to Meta).",
                "يحتاج أولاً إلى إرسال نتائج مبيعاتك إلى ميتا (صفحة الإعلانات ← النتائج المرسلة إلى ميتا)."}
                .text();
    else if (buyersAllowed)
        status =
            l10n::CountedText{
                .en =
                    {.text =
                         "%1 sales reported to Meta in the last 7 days — enough for Meta to learn who buys.",
                     .one =
                         "%1 sale reported to Meta in the last 7 days — enough for Meta to learn who buys."},
                .ar = {.text = "أُرسلت %1 عملية بيع إلى ميتا في آخر 7 أيام — تكفي لتتعلم ميتا من يشتري.",
                       .one = "أُرسلت عملية بيع واحدة إلى ميتا في آخر 7 أيام — تكفي لتتعلم ميتا من يشتري.",
                       .two = "أُرسلت عمليتا بيع إلى ميتا في آخر 7 أيام — تكفي لتتعلم ميتا من يشتري.",
                       .few = "أُرسلت %1 عمليات بيع إلى ميتا في آخر 7 أيام — تكفي لتتعلم ميتا من يشتري."}}
                .text(reported);
    else
        status =
            l10n::CountedText{
                .en =
                    {.text =
                         "Needs about %1 sales a week reported to Meta (the last 7 days: %2). Mark sales in "
                         "your chats with the sales stages.",
                     .one =
                         "Needs about %1 sale a week reported to Meta (the last 7 days: %2). Mark sales in "
                         "your chats with the sales stages."},
                .ar = {.text = "يحتاج إلى حوالي %1 عملية بيع أسبوعياً مُرسلة إلى ميتا (آخر 7 أيام: %2). علّم "
                               "المبيعات في محادثاتك بمراحل البيع.",
                       .one = "يحتاج إلى حوالي عملية بيع واحدة أسبوعياً مُرسلة إلى ميتا (آخر 7 أيام: %2). علّم "
                              "المبيعات في محادثاتك بمراحل البيع.",
                       .two =
                           "يحتاج إلى حوالي عمليتي بيع أسبوعياً مُرسلة إلى ميتا (آخر 7 أيام: %2). علّم المبيعات "
                           "في محادثاتك بمراحل البيع.",
                       .few = "يحتاج إلى حوالي %1 عمليات بيع أسبوعياً مُرسلة إلى ميتا (آخر 7 أيام: %2). علّم "
                              "المبيعات في محادثاتك بمراحل البيع."}}
                .text(needed)
                .arg(reported);
    QLabel* line = adLabel(status, buyersAllowed ? look::adPayOkText : look::greyText);
    line->setObjectName(QStringLiteral("adGoalStatus"));
    column->addWidget(line);
    return adBox(content, l10n::InlineText{"Who Meta looks for", "من تبحث عنه ميتا"}.text());
}

QWidget* AdCreatorView::reviewRow(int index, const QString& summary) {
    const Checked<int> step = checkStep(m_state, index);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("adReview%1").arg(index + 1));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto* mark = new DisplayChip(step ? QStringLiteral("✓") : QStringLiteral("!"),
                                 {.font = look::adMarkFont(),
                                  .radius = look::adMarkSide / 2,
                                  .fill = step ? look::adMarkOk : look::adMarkProblem,
                                  .text = look::white});
    mark->setFixedSize(look::adMarkSide, look::adMarkSide);
    line->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(adLabel(adStepNames().value(index), std::nullopt, true));
    QLabel* detail = adLabel(step ? summary : step.error(), step ? look::adGreyBlue : look::adProblemBrown);
    detail->setObjectName(QStringLiteral("adReviewText"));
    texts->addWidget(detail);
    line->addLayout(texts, 1);
    QPushButton* edit = adButton(
        S::current().edit(), [this, index] { goTo(index); }, AdButtonKind::text);
    line->addWidget(edit, 0, Qt::AlignTop);
    return row;
}

QWidget* AdCreatorView::reviewBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(reviewRow(0, adSummary(m_state)));
    column->addWidget(ad_budget::line());
    column->addWidget(reviewRow(1, chatSummary(m_state)));
    column->addWidget(ad_budget::line());
    column->addWidget(reviewRow(2, whoSummary(m_state)));
    column->addWidget(ad_budget::line());
    auto* nameRow = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(solidIcon(0xF304), look::adTileIconSize * 0.7, look::greyText));
    nameRow->addWidget(icon);
    nameRow->addWidget(adLabel(l10n::InlineText{"Ad name", "اسم الإعلان"}.text(), std::nullopt, true));
    AdField* name = field(&m_state.name, {.hint = l10n::InlineText{"Only you see it — empty = the headline",
                                                                   "تراه أنت فقط — فارغ = العنوان"}
                                                      .text(),
                                          .maxLength = look::adNameMax});
    name->setObjectName(QStringLiteral("adName"));
    nameRow->addWidget(name, 1);
    column->addLayout(nameRow);
    return adBox(content);
}

} // namespace velmora::ads
