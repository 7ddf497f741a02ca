#include "features/ads/ads_dialogs.h"

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "features/ads/ad_creator_rules.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "features/inbox/sales_stages.h"
#include "l10n/inline_text.h"
#include "ui/icon_font.h"
#include "ui/switch_knob.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::ads {

namespace ads_dialogs {

QPixmap dot(const QColor& colour) {
    QPixmap pixmap(look::adsStatDot * 2, look::adsStatDot * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(pixmap.rect()).adjusted(2, 2, -2, -2));
    return pixmap;
}

// Shows what a refused save said; a request that got no answer was reported by the request layer.
template <class R> bool reportFailure(const R& answer) {
    if (!answer.failed() && answer.success() != false) return false;
    if (!answer.unanswered() && !answer.message().isEmpty()) toastErrorShow(answer.message());
    return true;
}

} // namespace ads_dialogs

ResultsSetupDialog::ResultsSetupDialog(QList<SalesStageEntity> stages, bool automatic, bool needsReconnect,
                                       std::function<void()> onReconnect, QWidget* parent)
    : QWidget(parent)
    , m_stages(std::move(stages))
    , m_automaticInput(automatic)
    , m_automatic(automatic)
    , m_needsReconnect(needsReconnect)
    , m_onReconnect(std::move(onReconnect))
    , m_choice(initialResultsChoice(m_stages)) {
    setObjectName(QStringLiteral("resultsSetup"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->addStretch(1);
    redraw();
}

void ResultsSetupDialog::setOn(const QString& event, bool on) {
    if (on && m_needsReconnect && !m_choice.on.value(event)) return;
    m_choice.on[event] = on;
    const QList<SalesStageEntity> path = stagePath(m_stages);
    if (on && !m_choice.stageFor.value(event) && !path.isEmpty()) m_choice.stageFor[event] = path.last().id;
    redraw();
}

void ResultsSetupDialog::chooseStage(const QString& event, qint64 stageId) {
    m_choice.stageFor[event] = stageId;
    redraw();
}

void ResultsSetupDialog::setAutomatic(bool on) {
    if (on && m_needsReconnect && !m_automatic) return;
    m_automatic = on;
    redraw();
}

Checked<ResultsSave> ResultsSetupDialog::check() const {
    const Checked<QList<api::SalesStageRequest>> plan = planResultsSave(m_stages, m_choice);
    if (!plan) return plan.problem();
    return ResultsSave{.stages = plan.request(),
                       .automatic =
                           m_automatic != m_automaticInput ? std::optional(m_automatic) : std::nullopt};
}

QCoro::Task<bool> sendResultsSave(ResultsSave plan) {
    for (const api::SalesStageRequest& stage : plan.stages) {
        const auto answer = co_await api::APICaller::instance().inbox().saveSalesStage(stage);
        if (ads_dialogs::reportFailure(answer)) co_return false;
    }
    if (plan.automatic) {
        const auto answer =
            co_await api::APICaller::instance().ads().setReportAutomaticEvents(*plan.automatic);
        if (ads_dialogs::reportFailure(answer)) co_return false;
    }
    toastSuccessShow(l10n::InlineText{"Saved", "تم الحفظ"}.text());
    co_return true;
}

void ResultsSetupDialog::redraw() {
    // The keyboard stays on the control it was on when the boxes are built again.
    const QString focusName = adFocusName(this);
    if (m_content) {
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxInnerGap);
    column->addWidget(adLabel(
        l10n::InlineText{"We tell Meta, so your ads learn who really buys. Only for chats that came from "
                         "an ad, within 7 days of the click.",
                         "نخبر ميتا بالنتيجة لتتعلّم إعلاناتك من يشتري فعلاً. يعمل فقط للمحادثات القادمة "
                         "من إعلان خلال 7 أيام."}
            .text(),
        look::greyText));
    if (m_needsReconnect) column->addWidget(reconnectBox());
    if (!stagePath(m_stages).isEmpty()) {
        for (const QString& event : metaEvents())
            column->addWidget(eventBox(event));
    } else {
        QLabel* text = adLabel(
            l10n::InlineText{"Set up your sales stages first — a result is a stage that a chat from an ad "
                             "reaches.",
                             "جهّز مراحل البيع أولاً — النتيجة هي مرحلة تصل إليها محادثة قادمة من إعلان."}
                .text());
        text->setObjectName(QStringLiteral("resultsNoStages"));
        QWidget* none = adTintedBox(text, look::adsNoteFill, look::adsCardBorder);
        column->addWidget(none);
    }
    column->addWidget(automaticRow());
    m_column->insertWidget(0, m_content);
    adRestoreFocus(this, focusName);
}

QWidget* ResultsSetupDialog::eventBox(const QString& event) {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(adLabel(eventLabel(event), std::nullopt, true));
    QLabel* code = adLabel(QStringLiteral("  (") + event + u')', look::greyText);
    code->setFont(look::adsSmallFont());
    header->addWidget(code, 1);
    const bool on = m_choice.on.value(event);
    auto* toggle = new SwitchKnob;
    toggle->setObjectName(QStringLiteral("resultsSwitch_") + event);
    toggle->setAccessibleName(eventLabel(event));
    toggle->setChecked(on);
    toggle->setEnabled(!m_needsReconnect || on);
    connect(toggle, &QAbstractButton::clicked, this, [this, event](bool value) { setOn(event, value); });
    header->addWidget(toggle);
    column->addLayout(header);
    if (on) {
        auto* line = new QHBoxLayout;
        line->addWidget(
            adLabel(l10n::InlineText{"When the chat reaches", "عندما تصل المحادثة إلى مرحلة"}.text()));
        auto* stages = new WizardDropdown(QString(), false);
        stages->setOutlined();
        stages->setObjectName(QStringLiteral("resultsStage_") + event);
        stages->setAccessibleName(
            l10n::InlineText{"When the chat reaches", "عندما تصل المحادثة إلى مرحلة"}.text());
        const QList<SalesStageEntity> path = stagePath(m_stages);
        const std::optional<qint64> chosen = m_choice.stageFor.value(event);
        QList<DropdownItem> items;
        int shown = -1;
        for (const SalesStageEntity& stage : path) {
            if (chosen && stage.id == chosen) shown = int(items.size());
            items.append({.text = stage.name.value_or(QString()),
                          .icon = QIcon(ads_dialogs::dot(inbox::salesStageColor(stage.color)))});
        }
        stages->setItems(std::move(items));
        stages->setSelectedIndex(shown);
        connect(stages, &WizardDropdown::picked, this, [this, event, path](int index) {
            const qint64 id = path.at(index).id.value_or(0);
            QMetaObject::invokeMethod(
                this, [this, event, id] { chooseStage(event, id); }, Qt::QueuedConnection);
        });
        line->addWidget(stages, 1);
        column->addLayout(line);
        if (event == QStringLiteral("Purchase")) {
            auto* valueLine = new QHBoxLayout;
            valueLine->addWidget(adLabel(l10n::InlineText{"Order value", "قيمة الطلب"}.text()));
            auto* value = new AdField(m_choice.value, {.hint = QStringLiteral("25")});
            value->setObjectName(QStringLiteral("resultsValue"));
            connect(value, &AdField::edited, this, [this](const QString& text) { m_choice.value = text; });
            valueLine->addWidget(value, 1);
            auto* currency = new AdField(m_choice.currency, {.maxLength = 3});
            currency->setObjectName(QStringLiteral("resultsCurrency"));
            currency->setFixedWidth(look::adsCurrencyWidth);
            if (QLineEdit* edit = currency->lineEdit()) {
                connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                    const int at = edit->cursorPosition();
                    edit->setText(text.toUpper());
                    edit->setCursorPosition(at);
                });
            }
            connect(currency, &AdField::edited, this,
                    [this](const QString& text) { m_choice.currency = text.toUpper(); });
            valueLine->addWidget(currency);
            column->addLayout(valueLine);
            QLabel* hint = adLabel(l10n::InlineText{"your average order", "متوسط قيمة الطلب عندك"}.text(),
                                   look::greyText);
            hint->setFont(look::adsSmallFont());
            column->addWidget(hint);
        }
    }
    inner->setObjectName(QStringLiteral("resultsEvent_") + event);
    QWidget* box = adBox(inner);
    return box;
}

QWidget* ResultsSetupDialog::automaticRow() {
    const QString text =
        l10n::InlineText{"Also send what Meta detects by itself (orders and interested customers)",
                         "أرسل أيضاً ما يكتشفه ميتا تلقائياً من طلبات وعملاء مهتمين"}
            .text() +
        u'\n' +
        l10n::InlineText{"Meta's guesses can be wrong, and a result sent to Meta can't be taken back. We "
                         "recommend sales stages: "
                         "you, or Velmora AI, decide what counts.",
                         "قد تخطئ تقديرات ميتا، والنتيجة التي تُرسل إلى ميتا لا يمكن استرجاعها. ننصح "
                         "بمراحل البيع: أنت أو فيلمورا "
                         "AI تحددان ما يُحتسب."}
            .text();
    QWidget* row = adCheckRow(text, m_automatic, [this](bool on) { setAutomatic(on); });
    row->setObjectName(QStringLiteral("resultsAutomatic"));
    if (auto* box = row->findChild<QCheckBox*>()) box->setObjectName(QStringLiteral("resultsAutomaticBox"));
    row->setEnabled(!m_needsReconnect || m_automatic);
    return adBox(row);
}

QWidget* ResultsSetupDialog::reconnectBox() {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        adLabel(l10n::InlineText{"Sending results to Meta this way needs WhatsApp to be connected again.",
                                 "إرسال النتائج إلى ميتا بهذه الطريقة يحتاج إلى إعادة ربط واتساب."}
                    .text(),
                std::nullopt, true));
    column->addWidget(adLabel(
        l10n::InlineText{"Sales stages still work without this option, and your number and chats stay the "
                         "same.",
                         "مراحل البيع ما تزال تعمل بدون هذا الخيار، ورقمك ومحادثاتك تبقى كما هي."}
            .text()));
    QPushButton* again = adButton(
        l10n::InlineText{"Reconnect WhatsApp", "إعادة ربط واتساب"}.text(),
        [this] {
            const std::function<void()> reconnect = m_onReconnect;
            emit leave();
            if (reconnect) reconnect();
        },
        AdButtonKind::filled, solidIcon(0xF0C1));
    again->setObjectName(QStringLiteral("resultsReconnect"));
    column->addWidget(again, 0, Qt::AlignLeading);
    inner->setObjectName(QStringLiteral("resultsReconnectBox"));
    QWidget* box = adTintedBox(inner, look::adsOrangeFill, look::adsOrangeBorder);
    return box;
}

AdAiSettings::AdAiSettings(WhatsappAdEntity ad, QWidget* parent)
    : QWidget(parent)
    , m_ad(std::move(ad))
    , m_useAdText(m_ad.aiUseAdText.value_or(true)) {
    setObjectName(QStringLiteral("adAiSettings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString text =
        l10n::InlineText{"Give the AI the ad's text", "أعطِ المساعد نص الإعلان"}.text() + u'\n' +
        l10n::InlineText{
            "So it knows what \"this\" means. Untick it if the ad has details you don't want the AI "
            "to repeat.",
            "ليعرف المقصود بـ\"هذا\". أزل العلامة إذا كان في الإعلان تفاصيل لا تريد أن يكررها "
            "المساعد."}
            .text();
    QWidget* check = adCheckRow(text, m_useAdText, [this](bool on) { setUseAdText(on); });
    check->setObjectName(QStringLiteral("adAiUseText"));
    column->addWidget(check);
    m_instructions = new AdField(
        m_ad.aiInstructions.value_or(QString()),
        {.label = l10n::InlineText{"Instructions for chats from this ad",
                                   "تعليمات للمحادثات القادمة من هذا الإعلان"}
                      .text(),
         .hint = l10n::InlineText{"e.g. Customers ask about headache treatment. Explain the session briefly, "
                                  "the price is 15 OMR, and ask which day suits them.",
                                  "مثال: العملاء يسألون عن علاج الصداع. اشرح الجلسة باختصار، السعر 15 "
                                  "ريال، واسأل عن اليوم المناسب للموعد."}
                     .text(),
         .maxLength = look::adInstructionsMax,
         .lines = 3,
         .showCounter = true});
    m_instructions->setObjectName(QStringLiteral("adAiInstructions"));
    connect(m_instructions, &AdField::edited, this, [this] { refresh(); });
    column->addWidget(m_instructions);
    column->addStretch(1);
}

bool AdAiSettings::dirty() const {
    return adAiDirty(m_ad, m_useAdText, m_instructions->text());
}

void AdAiSettings::setUseAdText(bool on) {
    m_useAdText = on;
    refresh();
}

api::WhatsAppAdRequest AdAiSettings::request() const {
    return adAiRequest(m_ad, m_useAdText, m_instructions->text());
}

void AdAiSettings::setSaveButton(QAbstractButton* save) {
    m_save = save;
    refresh();
}

void AdAiSettings::refresh() {
    if (m_save) m_save->setEnabled(dirty());
}

} // namespace velmora::ads

#include "moc_ads_dialogs.cpp"
