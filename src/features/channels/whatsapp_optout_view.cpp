#include "features/channels/whatsapp_optout_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "core/graphemes.h"
#include "features/channels/channels_look.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/list_page.h"
#include "navigation/permissions.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/confirmed_call.h"
#include "ui/custom_text_field.h"
#include "ui/elided_label.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/letter_avatar.h"
#include "ui/list_state_panel.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/responsive_table.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::channels {

namespace optout_view {
using l10n::InlineText;
constexpr InlineText title{.en = "Stop promotions", .ar = "إيقاف العروض"};
constexpr InlineText wordsTab{.en = "Words & replies", .ar = "الكلمات والردود"};
constexpr InlineText resumeTitle{.en = "Back to promotions", .ar = "العودة للعروض"};
constexpr InlineText stopText{.en =
                                  "If a customer sends one of these words, we stop sending them promotions.",
                              .ar = "إذا أرسل العميل إحدى هذه الكلمات، نوقف عنه رسائل العروض."};
constexpr InlineText resumeText{.en =
                                    "If a customer sends one of these words, they receive promotions again.",
                                .ar = "إذا أرسل العميل إحدى هذه الكلمات، تعود إليه العروض."};
constexpr InlineText buttonChip{.en = "\"Stop promotions\" button", .ar = "زر «إيقاف العروض»"};
constexpr InlineText addWord{.en = "+ Add a word", .ar = "+ أضف كلمة"};
constexpr InlineText confirmation{.en = "Confirmation message", .ar = "رسالة التأكيد"};
constexpr InlineText confirmationHelp{
    .en = "Empty = the message shown in the box is sent. In your own text, {business} becomes your WhatsApp "
          "name.",
    .ar = "فارغة = تُرسل الرسالة الظاهرة في الخانة. وفي نصك الخاص تُستبدل {business} باسمك في واتساب."};
constexpr InlineText note{.en = "We match the whole message only — \"cancel the order\" or \"stop the "
                                "order\" doesn't stop promotions. "
                                "Words with 🔒 always work and can't be removed. The confirmation goes in the "
                                "language the customer wrote "
                                "in.",
                          .ar = "نطابق الرسالة كاملة فقط — «الغاء الطلب» أو «stop the order» لا توقف العروض. "
                                "الكلمات 🔒 تعمل دائماً ولا يمكن "
                                "حذفها. ورسالة التأكيد تُرسل بلغة الكلمة التي كتبها العميل."};
constexpr InlineText restoreDefaults{.en = "Restore defaults", .ar = "استعادة الافتراضي"};
constexpr InlineText saved{.en = "Saved", .ar = "تم الحفظ"};
constexpr InlineText restoreTitle{.en = "Restore defaults?", .ar = "استعادة الإعدادات الافتراضية؟"};
constexpr InlineText restoreText{
    .en = "Your words and confirmation messages will be replaced by Velmora's defaults.",
    .ar = "ستُستبدل كلماتك ورسائل التأكيد بالإعدادات الافتراضية من فيلمورا."};
constexpr InlineText restore{.en = "Restore", .ar = "استعادة"};
constexpr InlineText restored{.en = "Defaults restored", .ar = "تمت استعادة الإعدادات الافتراضية"};
constexpr InlineText notDone{.en = "Failed", .ar = "فشل"};
constexpr IconGlyph bellOffIcon = solidIcon(0xF1F6); // bell-slash
constexpr IconGlyph bellIcon = solidIcon(0xF0F3);    // bell
constexpr IconGlyph checkIcon = solidIcon(0xF00C);   // check
constexpr IconGlyph infoIcon = solidIcon(0xF05A);    // circle-info
constexpr IconGlyph restartIcon = solidIcon(0xF2F9); // rotate-right

QString countedTab(qint64 count) {
    return l10n::arabicInterface() ? QStringLiteral("العملاء الذين أوقفوا العروض (%1)").arg(count)
                                   : QStringLiteral("Customers who stopped (%1)").arg(count);
}
QString countedLink(qint64 count) {
    return l10n::arabicInterface() ? QStringLiteral("العملاء الذين أوقفوا العروض (%1) ←").arg(count)
                                   : QStringLiteral("Customers who stopped promotions (%1) ›").arg(count);
}

QLabel* label(const QString& value, const QFont& font, const QColor& color) {
    auto* text = new QLabel(value);
    text->setFont(font);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return text;
}

// A word of the list: a rounded frame around it, as tall as a card's padding twice.
ChipStyle wordChipStyle(const QColor& fill, const QColor& border) {
    return {.font = look::interfaceFont(),
            .paddingX = look::settingsRowGap,
            .radius = look::settingsCardRadius,
            .gap = look::settingsRowGap / 2,
            .mark = look::settingsButtonIcon,
            .fill = fill,
            .border = border,
            .text = look::black,
            .crossColor = look::settingsGreyText};
}

// A chip that acts (the add chip, the language segments): the words' frame on white.
ButtonLook chipLook(const QColor& border, const QColor& text) {
    ButtonLook chip = outlinedButtonLook(text, border);
    chip.radius = look::settingsCardRadius;
    chip.paddingX = look::settingsRowGap;
    return chip;
}

QPushButton* flatButton(const QString& text, const QString& name) {
    ButtonLook flat = flatButtonLook(AppTheme::palette().color1);
    flat.paddingX = look::flatButtonPadX;
    flat.paddingY = look::flatButtonPadY;
    flat.disabledText = look::inactiveGrey;
    QPushButton* button = lookButton(text, flat);
    button->setObjectName(name);
    button->setFlat(true);
    return button;
}
} // namespace optout_view

// ---- the word chips

WordChipsField::WordChipsField(QStringList locked, const QStringList* words, QString addLabel, int maxLength,
                               std::function<bool(const QString&)> onAdd,
                               std::function<void(const QString&)> onRemove, QWidget* parent)
    : QWidget(parent)
    , m_locked(std::move(locked))
    , m_words(words)
    , m_addLabel(std::move(addLabel))
    , m_onAdd(std::move(onAdd))
    , m_onRemove(std::move(onRemove)) {
    using namespace optout_view;
    setObjectName(QStringLiteral("wordChips"));
    auto* outline = new Panel({.fill = look::transparent,
                               .border = look::settingsCardBorder,
                               .radius = qreal(look::settingsBoxRadius)},
                              this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(outline);
    m_flow = new WrapLayout(outline, look::optOutChipGap, look::optOutChipGap);
    m_flow->setContentsMargins(look::settingsBoxPadding, look::settingsBoxPadding, look::settingsBoxPadding,
                               look::settingsBoxPadding);
    QColor border = AppTheme::palette().color1;
    border.setAlphaF(0.5);
    m_add = new QPushButton(m_addLabel, this);
    applyButtonLook(m_add, chipLook(border, AppTheme::palette().color1));
    m_add->setObjectName(QStringLiteral("addWordChip"));
    connect(m_add, &QPushButton::clicked, this, [this] { startEditing(); });
    m_inputRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_inputRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* box = new CustomTextField(outlinedField(), m_inputRow);
    box->setFixedWidth(look::optOutInputWidth);
    m_input = box->input();
    m_input->setObjectName(QStringLiteral("newWord"));
    m_input->setMaxLength(maxLength);
    row->addWidget(box);
    auto* check = new QToolButton(m_inputRow);
    check->setObjectName(QStringLiteral("addWord"));
    check->setIcon(QIcon(iconPixmap(checkIcon, look::settingsButtonIcon, AppTheme::palette().color1)));
    check->setAutoRaise(true);
    row->addWidget(check);
    connect(check, &QToolButton::clicked, this, [this] { submit(); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { submit(); });
    m_inputRow->hide();
    refresh();
}

void WordChipsField::setLocked(QStringList locked, int maxLength) {
    using namespace optout_view;
    m_locked = std::move(locked);
    m_input->setMaxLength(maxLength);
    refresh();
}

void WordChipsField::startEditing() {
    using namespace optout_view;
    m_editing = true;
    refresh();
    m_input->setFocus();
}

void WordChipsField::submit() {
    using namespace optout_view;
    if (!m_onAdd(m_input->text())) return; // a refused word stays to be corrected
    m_input->clear();
    m_input->setFocus();
}

void WordChipsField::refresh() {
    using namespace optout_view;
    // The add chip and the input stay; the word chips are made again.
    while (QLayoutItem* item = m_flow->takeAt(0)) {
        QWidget* widget = item->widget();
        delete item;
        if (widget && widget != m_add && widget != m_inputRow) widget->deleteLater();
    }
    for (const QString& word : m_locked) {
        auto* chip = new DisplayChip(QStringLiteral("🔒 ") + word,
                                     wordChipStyle(look::lockedChipFill, look::lockedChipBorder), this);
        chip->setObjectName(QStringLiteral("lockedWord"));
        chip->setMinimumHeight(look::settingsCardPadding * 2);
        m_flow->addWidget(chip);
    }
    for (const QString& word : *m_words) {
        // Only its cross is a button: it removes the word.
        auto* chip = new velmora::Chip(word, wordChipStyle(look::white, look::settingsCardBorder), this);
        chip->setObjectName(QStringLiteral("ownWord"));
        chip->setRemovable(true);
        chip->setMinimumHeight(look::settingsCardPadding * 2);
        connect(chip, &velmora::Chip::removeRequested, this, [this, word] { m_onRemove(word); });
        m_flow->addWidget(chip);
    }
    m_flow->addWidget(m_editing ? m_inputRow : m_add);
    m_add->setVisible(!m_editing);
    m_inputRow->setVisible(m_editing);
}

// ---- the screen

WhatsappOptOutView::WhatsappOptOutView(QWidget* parent)
    : QWidget(parent) {
    using namespace optout_view;
    setObjectName(QStringLiteral("whatsappOptOut"));
    const bool arabic = l10n::arabicInterface();
    m_out.arabicShown = arabic;
    m_in.arabicShown = arabic;

    auto* tabs = new TabStrip({.text = look::settingsGreyText,
                               .indicator = look::optOutTabIndicator,
                               .paddingX = look::settingsCardPadding,
                               .paddingY = look::settingsRowGap},
                              this);
    tabs->setTabCount(2);
    m_tabs = tabs;
    m_tabs->setObjectName(QStringLiteral("optOutTabs"));
    m_pages = new QStackedWidget;
    m_pages->installEventFilter(this); // the cards follow the tab's own width
    buildWordsTab();
    m_pages->addWidget(m_wordsTab);
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) {
        if (index == 1 && !m_list) {
            m_list = new OptedOutList; // it loads its own rows when it is first shown
            m_pages->addWidget(m_list);
            // The tab and the link count the customer no longer, as the list does.
            connect(m_list, &OptedOutList::customerResubscribed, this, [this] {
                if (m_settings && m_settings->optedOutCount)
                    m_settings->optedOutCount = std::max<qint64>(0, *m_settings->optedOutCount - 1);
                redrawTabs();
            });
        }
        m_pages->setCurrentWidget(index == 1 ? static_cast<QWidget*>(m_list) : m_wordsTab);
    });

    m_frame =
        new TitleWidget(m_pages, false, QString(), {.loadingBoolToCheck = true, .topChild = m_tabs}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    redrawTabs();
    m_page = new EditorPage<OptOutEdits, MarketingOptoutSettingsEntity>(
        this, edits(), [this] { return edits(); },
        [](const OptOutEdits& typed) -> Checked<MarketingOptoutSettingsEntity> {
            return optOutSaveRecord(typed);
        });
    m_page->leaveWithoutAsking(); // what was not saved is dropped as the page is left
    l10n::onLanguageChanged(this, [this] {
        // The cards are built again with their texts; the words and the typed confirmations stay.
        const OptOutEdits kept = edits();
        QWidget* old = m_wordsTab;
        buildWordsTab();
        m_pages->insertWidget(0, m_wordsTab);
        if (m_pages->currentWidget() == old || m_tabs->currentIndex() == 0)
            m_pages->setCurrentWidget(m_wordsTab);
        m_pages->removeWidget(old);
        old->deleteLater();
        m_out.arField->setPlainText(kept.confirmOutAr);
        m_out.enField->setPlainText(kept.confirmOutEn);
        m_in.arField->setPlainText(kept.confirmInAr);
        m_in.enField->setPlainText(kept.confirmInEn);
        redrawTabs();
    });
    QCoro::connect(load(), this, [] {});
}

WhatsappOptOutView::~WhatsappOptOutView() = default;

OptOutEdits WhatsappOptOutView::edits() const {
    return {.outWords = m_outWords,
            .inWords = m_inWords,
            .confirmOutAr = m_out.arField->toPlainText(),
            .confirmOutEn = m_out.enField->toPlainText(),
            .confirmInAr = m_in.arField->toPlainText(),
            .confirmInEn = m_in.enField->toPlainText()};
}

bool WhatsappOptOutView::hasChanges() const {
    return m_page->dirty();
}

QCoro::Task<> WhatsappOptOutView::load() {
    using namespace optout_view;
    QPointer<WhatsappOptOutView> self(this);
    m_loading = true;
    redrawTabs();
    const auto answer = co_await api::APICaller::instance().channels().getMarketingOptOutSettings();
    if (!self) co_return;
    apply(!answer.failed() && answer.entity() ? std::optional(*answer.entity()) : std::nullopt);
    m_loading = false;
    redrawTabs();
}

void WhatsappOptOutView::apply(const std::optional<MarketingOptoutSettingsEntity>& settings) {
    using namespace optout_view;
    if (!settings) return;
    m_settings = settings;
    const OptOutEdits edits = optOutEdits(*settings);
    m_outWords = edits.outWords;
    m_inWords = edits.inWords;
    m_out.arField->setPlainText(edits.confirmOutAr);
    m_out.enField->setPlainText(edits.confirmOutEn);
    m_in.arField->setPlainText(edits.confirmInAr);
    m_in.enField->setPlainText(edits.confirmInEn);
    redrawCard(true);
    redrawCard(false);
    m_page->setLoaded(edits);
}

void WhatsappOptOutView::redrawTabs() {
    using namespace optout_view;
    const qint64 count = m_settings ? m_settings->optedOutCount.value_or(0) : 0;
    m_frame->titleLabel()->setText(optout_view::title.text());
    m_frame->setLoading(m_loading && !m_settings);
    // A tab reads "&" as the mark of its shortcut letter; the title means the sign itself.
    m_tabs->setTabText(0, literalAmpersands(wordsTab.text()));
    m_tabs->setTabText(1, countedTab(count));
    m_customersLink->setText(countedLink(count));
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    m_save->setEnabled(!readOnly);
    m_reset->setEnabled(!readOnly);
    // Nothing of the words shows before the settings came.
    static_cast<QScrollArea*>(m_wordsTab)->widget()->setVisible(m_settings.has_value());
}

void WhatsappOptOutView::buildWordsTab() {
    using namespace optout_view;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("wordsTab"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, look::settingsRowGap, 0, look::settingsPageGap);
    column->setSpacing(look::settingsPageGap);
    m_cards = new QBoxLayout(QBoxLayout::LeftToRight);
    m_cards->addWidget(directionCard(true), 1);
    m_cards->addWidget(directionCard(false), 1);
    column->addLayout(m_cards);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new IconView(infoIcon, look::settingsIcon, look::settingsGreyText), 0, Qt::AlignTop);
    QLabel* noteText = label(note.text(), look::settingsSmallFont(), look::settingsGreyText);
    noteText->setObjectName(QStringLiteral("optOutNote"));
    noteRow->addWidget(noteText, 1);
    column->addLayout(noteRow);
    auto* bar = new QWidget;
    auto* barRow = new WrapLayout(bar, look::settingsRowGap, look::settingsRowGap);
    m_customersLink = flatButton(QString(), QStringLiteral("customersLink"));
    connect(m_customersLink, &QPushButton::clicked, this, [this] { showCustomers(); });
    barRow->addWidget(m_customersLink);
    m_reset = flatButton(restoreDefaults.text(), QStringLiteral("restoreDefaults"));
    m_reset->setIcon(QIcon(iconPixmap(restartIcon, look::settingsButtonIcon, look::settingsGreyText)));
    connect(m_reset, &QPushButton::clicked, this, [this] { QCoro::connect(reset(), this, [] {}); });
    barRow->addWidget(m_reset);
    m_save = new QPushButton(S::current().save());
    ButtonLook saveLook = look::settingsFilledButton(AppTheme::palette().color1);
    saveLook.disabledFill = look::inactiveGrey;
    applyButtonLook(m_save, saveLook);
    m_save->setObjectName(QStringLiteral("saveOptOut"));
    connect(m_save, &QPushButton::clicked, this, [this] { QCoro::connect(save(), this, [] {}); });
    barRow->addWidget(m_save);
    column->addWidget(bar);
    column->addStretch(1);
    scroll->setWidget(content);
    // The page frame's light background shows between the cards.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false); // the scroll area turns it on
    m_wordsTab = scroll;
    placeCards();
    redrawCard(true);
    redrawCard(false);
}

QWidget* WhatsappOptOutView::directionCard(bool stopCard) {
    using namespace optout_view;
    Card& c = card(stopCard);
    c.box = new Panel({.border = look::settingsCardBorder, .radius = qreal(look::settingsCardRadius)});
    c.box->setObjectName(stopCard ? QStringLiteral("stopCard") : QStringLiteral("resumeCard"));
    auto* column = new QVBoxLayout(c.box);
    column->setContentsMargins(look::settingsCardPadding, look::settingsCardPadding,
                               look::settingsCardPadding, look::settingsCardPadding);
    column->setSpacing(look::settingsRowGap);
    auto* header = new QHBoxLayout;
    auto* tile = new Panel({.fill = stopCard ? look::optOutStopTile : look::optOutResumeTile,
                            .border = QColor(),
                            .radius = qreal(look::settingsBoxRadius),
                            .padding = 0});
    tile->setFixedSize(look::optOutIconTile, look::optOutIconTile);
    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(iconPixmap(stopCard ? bellOffIcon : bellIcon, look::settingsIcon,
                               stopCard ? look::optOutStopIcon : look::optOutResumeIcon));
    tile->body()->addWidget(icon);
    header->addWidget(tile, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->addWidget(label(stopCard ? optout_view::title.text() : resumeTitle.text(),
                           look::settingsTitleFont(), look::black));
    words->addWidget(label(stopCard ? stopText.text() : resumeText.text(), look::settingsSmallFont(),
                           look::settingsGreyText));
    header->addLayout(words, 1);
    column->addLayout(header);
    const OptOutLimits limits = optOutLimits(m_settings);
    c.chips = new WordChipsField(
        {}, stopCard ? &m_outWords : &m_inWords, optout_view::addWord.text(), limits.maxWordLength,
        [this, stopCard](const QString& text) { return addWord(stopCard, text); },
        [this, stopCard](const QString& word) { removeWord(stopCard, word); });
    column->addWidget(c.chips);
    auto* switchRow = new QHBoxLayout;
    switchRow->addWidget(label(confirmation.text(), look::settingsBoldFont(), look::black), 1);
    // The two segments read the same in both interface languages.
    c.arabic = new QPushButton(QStringLiteral("العربية"));
    c.arabic->setObjectName(QStringLiteral("confirmArabic"));
    c.english = new QPushButton(QStringLiteral("English"));
    c.english->setObjectName(QStringLiteral("confirmEnglish"));
    ButtonLook segmentLook = chipLook(look::settingsCardBorder, look::black);
    segmentLook.checkedFill = AppTheme::palette().color1;
    segmentLook.checkedText = look::white;
    for (QPushButton* segment : {c.arabic, c.english}) {
        segment->setCheckable(true);
        segment->setAutoExclusive(true);
        applyButtonLook(segment, segmentLook);
        switchRow->addWidget(segment);
    }
    connect(c.arabic, &QPushButton::clicked, this, [this, stopCard] { chooseLanguage(stopCard, true); });
    connect(c.english, &QPushButton::clicked, this, [this, stopCard] { chooseLanguage(stopCard, false); });
    column->addLayout(switchRow);
    for (QPlainTextEdit** field : {&c.arField, &c.enField}) {
        auto* edit = new QPlainTextEdit;
        const bool arabicField = field == &c.arField;
        edit->setObjectName(arabicField ? QStringLiteral("confirmationAr")
                                        : QStringLiteral("confirmationEn"));
        edit->setLayoutDirection(arabicField ? Qt::RightToLeft : Qt::LeftToRight);
        QTextOption option = edit->document()->defaultTextOption();
        option.setTextDirection(arabicField ? Qt::RightToLeft : Qt::LeftToRight);
        edit->document()->setDefaultTextOption(option);
        edit->setTabChangesFocus(true);
        edit->setStyleSheet(
            QStringLiteral("QPlainTextEdit { background: %1; border: none; border-radius: %2px; }")
                .arg(look::css(look::confirmationFill))
                .arg(look::settingsBoxRadius));
        const int line = edit->fontMetrics().lineSpacing();
        edit->setMinimumHeight(line * look::optOutFieldMinLines + look::settingsCardPadding);
        edit->setMaximumHeight(line * look::optOutFieldMaxLines + look::settingsCardPadding);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { limitConfirmation(edit); });
        column->addWidget(edit);
        *field = edit;
    }
    c.counter = label(QString(), look::settingsSmallFont(), look::settingsGreyText);
    c.counter->setAlignment(Qt::AlignTrailing);
    column->addWidget(c.counter);
    column->addWidget(label(confirmationHelp.text(), look::settingsSmallFont(), look::settingsGreyText));
    return c.box;
}

void WhatsappOptOutView::limitConfirmation(QPlainTextEdit* field) {
    using namespace optout_view;
    const int limit = optOutLimits(m_settings).maxConfirmLength;
    const QString text = field->toPlainText();
    // The limit counts characters as a person sees them.
    if (graphemeCount(text) > limit) {
        const QSignalBlocker quiet(field);
        field->setPlainText(leftGraphemes(text, limit));
        field->moveCursor(QTextCursor::End);
    }
    for (const bool stopCard : {true, false}) {
        const Card& c = card(stopCard);
        if (c.arField == field || c.enField == field)
            c.counter->setText(QStringLiteral("%1/%2").arg(graphemeCount(field->toPlainText())).arg(limit));
    }
}

void WhatsappOptOutView::redrawCard(bool stopCard) {
    using namespace optout_view;
    Card& c = card(stopCard);
    if (!c.box) return;
    const MarketingOptoutSettingsEntity settings = m_settings.value_or(MarketingOptoutSettingsEntity{});
    QStringList locked;
    if (stopCard) locked << buttonChip.text();
    for (const QString& w :
         (stopCard ? settings.coreOptOutWords : settings.coreOptInWords).value_or(QStringList()))
        locked << displayWord(w);
    const OptOutLimits limits = optOutLimits(m_settings);
    c.chips->setLocked(locked, limits.maxWordLength);
    c.arabic->setChecked(c.arabicShown);
    c.english->setChecked(!c.arabicShown);
    c.arField->setVisible(c.arabicShown);
    c.enField->setVisible(!c.arabicShown);
    const std::optional<QString>& arDefault =
        stopCard ? settings.defaultConfirmOptOutAr : settings.defaultConfirmOptInAr;
    const std::optional<QString>& enDefault =
        stopCard ? settings.defaultConfirmOptOutEn : settings.defaultConfirmOptInEn;
    c.arField->setPlaceholderText(renderedConfirmation(arDefault, true, settings).value_or(QString()));
    c.enField->setPlaceholderText(renderedConfirmation(enDefault, false, settings).value_or(QString()));
    limitConfirmation(c.arabicShown ? c.arField : c.enField);
}

QPlainTextEdit* WhatsappOptOutView::confirmationField(bool stopCard) const {
    using namespace optout_view;
    const Card& c = card(stopCard);
    return c.arabicShown ? c.arField : c.enField;
}

QPushButton* WhatsappOptOutView::languageButton(bool stopCard, bool arabic) const {
    using namespace optout_view;
    return arabic ? card(stopCard).arabic : card(stopCard).english;
}

void WhatsappOptOutView::chooseLanguage(bool stopCard, bool arabic) {
    using namespace optout_view;
    card(stopCard).arabicShown = arabic;
    redrawCard(stopCard);
}

bool WhatsappOptOutView::addWord(bool stopCard, const QString& text) {
    using namespace optout_view;
    QStringList& words = stopCard ? m_outWords : m_inWords;
    const Checked<QString> check = checkNewWord(
        words, text, m_settings.value_or(MarketingOptoutSettingsEntity{}), optOutLimits(m_settings));
    if (!check) {
        showFieldProblem(card(stopCard).chips, check.problem());
        return false;
    }
    words.append(check.request());
    card(stopCard).chips->refresh();
    return true;
}

void WhatsappOptOutView::removeWord(bool stopCard, const QString& word) {
    using namespace optout_view;
    QStringList& words = stopCard ? m_outWords : m_inWords;
    words.removeOne(word);
    card(stopCard).chips->refresh();
}

void WhatsappOptOutView::showCustomers() {
    using namespace optout_view;
    m_tabs->setCurrentIndex(1);
}

bool WhatsappOptOutView::cardsSideBySide() const {
    using namespace optout_view;
    return m_cards && m_cards->direction() == QBoxLayout::LeftToRight;
}

void WhatsappOptOutView::placeCards() {
    using namespace optout_view;
    if (!m_cards) return;
    const bool wide = m_pages->width() >= look::optOutSideBySideFrom;
    m_cards->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_cards->setSpacing(wide ? look::optOutCardsGapWide : look::optOutCardsGapStacked);
}

bool WhatsappOptOutView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pages && event->type() == QEvent::Resize) placeCards();
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> WhatsappOptOutView::save() {
    using namespace optout_view;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappOptOutView> self(this);
    // A problem of the words shows in its field; a refusal keeps the edits for another try.
    const auto answer = co_await m_page->saveInPlace(
        [](const MarketingOptoutSettingsEntity& record) {
            return api::APICaller::instance().channels().saveMarketingOptOutSettings(record);
        },
        saved.text(), {.refusedText = notDone.text()});
    if (!self || !answer) co_return;
    if (answer->entity()) apply(*answer->entity());
    redrawTabs();
}

QCoro::Task<> WhatsappOptOutView::reset() {
    using namespace optout_view;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappOptOutView> self(this);
    const ConfirmWords words{.yes = restore.text(),
                             .no = S::current().cancel(),
                             .yesFill = AppTheme::palette().color1,
                             .refusedText = notDone.text()};
    const auto resetting = [] {
        return api::APICaller::instance().channels().resetMarketingOptOutSettings();
    };
    const auto done = co_await confirmedReply(this, restartIcon, restoreText.text(), restoreTitle.text(),
                                              resetting, restored.text(), words);
    if (!self || !done) co_return;
    if (done->entity()) apply(*done->entity());
    redrawTabs();
}

// ---- the customers who stopped

namespace opted_out_list {
using l10n::InlineText;
constexpr InlineText explanation{
    .en = "They don't receive promotions in campaigns. Order and service messages still reach them.",
    .ar = "لا تصلهم رسائل العروض في الحملات. رسائل الطلبات والخدمة تصلهم عادي."};
constexpr InlineText searchHint{.en = "Search by name or number", .ar = "ابحث بالاسم أو الرقم"};
constexpr InlineText noMatch{.en = "No match.", .ar = "لا توجد نتائج."};
constexpr InlineText nobody{.en = "No customer has stopped promotions.", .ar = "لم يوقف أي عميل العروض."};
constexpr InlineText showMoreText{.en = "Show more", .ar = "عرض المزيد"};
constexpr InlineText headers[] = {{.en = "Customer", .ar = "العميل"},
                                  {.en = "Number", .ar = "الرقم"},
                                  {.en = "How they stopped", .ar = "كيف أوقفها"},
                                  {.en = "Since", .ar = "منذ"},
                                  {.en = "", .ar = ""}};
constexpr InlineText resubscribeText{.en = "Resubscribe", .ar = "إعادة الاشتراك"};
constexpr InlineText onlyCustomer{.en = "Can't be undone — only the customer can, from WhatsApp",
                                  .ar = "لا يمكن إعادتها — العميل وحده يعيدها من واتساب"};
constexpr InlineText askTitle{.en = "Did the customer ask to receive offers again?",
                              .ar = "هل طلب العميل استلام العروض مجدداً؟"};
constexpr InlineText yesAsked{.en = "Yes, they asked", .ar = "نعم، طلب ذلك"};
constexpr InlineText resubscribed{.en = "Resubscribed", .ar = "تمت إعادة الاشتراك"};
constexpr IconGlyph searchIcon = solidIcon(0xF002);   // magnifying-glass
constexpr IconGlyph bubbleIcon = solidIcon(0xF075);   // comment
constexpr IconGlyph buttonIcon = solidIcon(0xF0A6);   // hand-point-up
constexpr IconGlyph phoneIcon = solidIcon(0xF3CD);    // mobile-screen-button
constexpr IconGlyph personIcon = solidIcon(0xF007);   // user
constexpr IconGlyph questionIcon = solidIcon(0xF128); // question
constexpr IconGlyph replayIcon = solidIcon(0xF2EA);   // rotate-left
const int kShares[] = {22, 16, 24, 12, 22};           // tenths of the columns' shares

QWidget* avatar(const OptedOutContactEntity& row) {
    return new LetterAvatar(optedOutInitial(row), 2 * look::optedOutAvatarRadius);
}

QWidget* sourceChip(const OptedOutContactEntity& row) {
    const QString source = row.source.value_or(QString());
    IconGlyph icon = questionIcon;
    QColor text = look::sourceUnknownText;
    QColor fill = look::sourceGreyFill;
    if (source == QLatin1String("keyword")) {
        icon = bubbleIcon;
        text = look::sourceKeywordText;
        fill = look::sourceKeywordFill;
    } else if (source == QLatin1String("button")) {
        icon = buttonIcon;
        text = look::sourceButtonText;
        fill = look::sourceButtonFill;
    } else if (source == QLatin1String("whatsapp")) {
        icon = phoneIcon;
        text = look::sourceWhatsappText;
    } else if (source == QLatin1String("staff")) {
        icon = personIcon;
        text = look::sourceStaffText;
        fill = look::sourceStaffFill;
    }
    auto* chip = new DisplayChip(optedOutSource(row), {.font = look::interfaceFont(),
                                                       .paddingX = look::settingsRowGap,
                                                       .paddingY = look::settingsRowGap / 2,
                                                       .radius = look::settingsCardRadius,
                                                       .gap = look::settingsRowGap / 2,
                                                       .mark = look::settingsButtonIcon,
                                                       .fill = fill,
                                                       .text = text});
    chip->setObjectName(QStringLiteral("sourceChip"));
    chip->setLeadingIcon(icon);
    return chip;
}
// A page of the opted-out customers (the server counts pages from 1), and their total when it comes.
QCoro::Task<ListAnswer<OptedOutContactEntity>> loadOptedOut(ListRequest<NoListFilter> request,
                                                            std::function<void(qint64)> setTotal) {
    const auto answer = co_await api::APICaller::instance().channels().getOptedOutContacts(
        request.pageIndex + 1, request.search.trimmed());
    const OptedOutPageEntity* found = answer.failed() ? nullptr : answer.entity();
    if (!found) co_return {};
    const std::optional<qint64> total = found->total;
    co_return ListAnswer<OptedOutContactEntity>(found->items.value_or(QList<OptedOutContactEntity>{}),
                                                [setTotal, total] {
                                                    if (total) setTotal(*total);
                                                });
}
} // namespace opted_out_list

namespace opted_out_list {
enum Column { kWho, kNumber, kStopped, kSince, kAction };

// The customer's avatar and name (the number for a customer without one, on the card's line).
QWidget* who(const OptedOutContactEntity& row) {
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(avatar(row));
    const QString name = optedOutName(row);
    // At the start side beside the avatar whatever its letters: a plain label puts a dash, which has no
    // direction of its own, at the left of an Arabic row.
    auto* nameLabel = new ElidedLabel(name.isEmpty() ? QStringLiteral("—") : name);
    nameLabel->setObjectName(QStringLiteral("optedOutName"));
    line->addWidget(nameLabel, 1);
    return box;
}
} // namespace opted_out_list

QList<RecordColumn<OptedOutContactEntity>> OptedOutList::columns() {
    using namespace optout_view;
    using namespace opted_out_list;
    const auto header = [](int column) { return [column] { return headers[column].text(); }; };
    const auto share = [](int column) { return ColumnWidth{.share = kShares[column]}; };
    return {
        {.header = header(kWho),
         .cell = [](const OptedOutContactEntity& row) { return optedOutName(row); },
         .width = share(kWho),
         .mark = [](const OptedOutContactEntity& row) -> QWidget* { return who(row); },
         .markFills = true},
        {.header = header(kNumber),
         // Left to right inside a right-to-left row.
         .cell =
             [](const OptedOutContactEntity& row) {
                 return QChar(0x2066) + row.phone.value_or(QString()) + QChar(0x2069);
             },
         .width = share(kNumber)},
        {.header = header(kStopped),
         .cell = [](const OptedOutContactEntity& row) { return optedOutSource(row); },
         .width = share(kStopped),
         .mark = [](const OptedOutContactEntity& row) -> QWidget* { return sourceChip(row); }},
        {.header = header(kSince),
         .cell =
             [](const OptedOutContactEntity& row) { return optedOutSince(row.since, QDate::currentDate()); },
         .alignment = Qt::AlignCenter,
         .width = share(kSince)},
        {.header = header(kAction),
         .width = share(kAction),
         .mark = [this](const OptedOutContactEntity& row) { return action(row); }},
    };
}

OptedOutList::OptedOutList(QWidget* parent)
    : QWidget(parent)
    , m_list(
          [this](ListRequest<NoListFilter> request) {
              return opted_out_list::loadOptedOut(request, [this](qint64 total) { m_total = total; });
          },
          {.clearOnFailure = true})
    , m_model(new RecordTableModel<OptedOutContactEntity>(columns(), this)) {
    using namespace optout_view;
    using namespace opted_out_list;
    setObjectName(QStringLiteral("optedOutList"));
    auto* bar = new QWidget;
    auto* barRow = new WrapLayout(bar, look::settingsRowGap, look::settingsRowGap);
    barRow->setContentsMargins(0, look::settingsRowGap, 0, look::settingsRowGap);
    m_note = optout_view::label(explanation.text(), look::settingsSmallFont(), look::settingsGreyText);
    barRow->addWidget(m_note);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("optedOutSearch"));
    m_search->setFixedWidth(look::optedOutSearchWidth);
    m_search->setPlaceholderText(searchHint.text());
    m_search->addAction(QIcon(iconPixmap(searchIcon, look::settingsButtonIcon, look::settingsGreyText)),
                        QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { submitSearch(); });
    barRow->addWidget(m_search);
    // Fifty at a time: "Show more" under the rows while the server holds more of them.
    m_page =
        new ListPage(this, m_list, m_model,
                     {.empty = [this] { return m_list.search().isEmpty() ? nobody.text() : noMatch.text(); },
                      .filterRow = bar,
                      .more = [this] { return m_list.rows().size() < m_total; },
                      .moreText = [] { return showMoreText.text(); },
                      .cardColumns = {kWho, kAction},
                      .card = {.expanded = true, .flexValues = {1, 1}},
                      .framed = false,
                      .retranslate =
                          [this] {
                              m_note->setText(explanation.text());
                              m_search->setPlaceholderText(searchHint.text());
                          }});
    m_page->statePanel()->setObjectName(QStringLiteral("optedOutState"));
    m_page->statePanel()->setEmptyLook(
        {.font = look::settingsTextFont(), .textColour = look::settingsGreyText});
    m_page->reload();
}

OptedOutList::~OptedOutList() = default;

bool OptedOutList::showsTable() const {
    return !m_page->table()->showsCards();
}

QAbstractButton* OptedOutList::moreButton() const {
    return m_page->moreButton();
}

void OptedOutList::submitSearch() {
    m_list.searchNow(m_search->text().trimmed());
}

QCoro::Task<> OptedOutList::showMore() {
    co_await m_list.loadMore();
}

QWidget* OptedOutList::action(const OptedOutContactEntity& row) {
    using namespace optout_view;
    using namespace opted_out_list;
    if (row.canResubscribe == true) {
        if (!can(QStringLiteral("messaging.campaigns"), PermissionLevel::edit)) return nullptr;
        auto* button = optout_view::flatButton(resubscribeText.text(), QStringLiteral("resubscribe"));
        button->setFont(look::settingsBoldFont());
        button->setIcon(QIcon(iconPixmap(replayIcon, look::settingsButtonIcon, AppTheme::palette().color1)));
        const qint64 id = row.contactId.value_or(0);
        connect(button, &QPushButton::clicked, this, [this, id] {
            for (int i = 0; i < m_list.rows().size(); ++i)
                if (m_list.rows()[i].contactId.value_or(0) == id) {
                    QCoro::connect(resubscribe(i), this, [] {});
                    return;
                }
        });
        return button;
    }
    QLabel* note = optout_view::label(onlyCustomer.text(), look::settingsSmallFont(), look::settingsGreyText);
    note->setObjectName(QStringLiteral("onlyCustomer"));
    // The cell gives the note its own width: the last letter of an Arabic line would be cut at its edge.
    note->setMargin(look::optedOutNoteInkRoom);
    return note;
}

QWidget* OptedOutList::rowAction(int row) const {
    using namespace opted_out_list;
    if (row < 0 || row >= m_model->rowCount()) return nullptr;
    QTableView* view = m_page->table()->table();
    QWidget* cell = view->indexWidget(m_model->index(row, kAction));
    if (!cell) return nullptr;
    if (auto* button = cell->findChild<QPushButton*>(QStringLiteral("resubscribe"))) return button;
    return cell->findChild<QLabel*>(QStringLiteral("onlyCustomer"));
}

QLabel* OptedOutList::emptyText() const {
    return m_page->statePanel()->textLabel();
}

QCoro::Task<> OptedOutList::resubscribe(int row) {
    using namespace optout_view;
    using namespace opted_out_list;
    if (row < 0 || row >= m_list.rows().size() ||
        !can(QStringLiteral("messaging.campaigns"), PermissionLevel::edit))
        co_return;
    QPointer<OptedOutList> self(this);
    const OptedOutContactEntity target = m_list.rows()[row];
    const QString name = optedOutName(target);
    const QString who = name.isEmpty() ? target.phone.value_or(QString()) : name;
    const QString text =
        l10n::arabicInterface()
            ? QStringLiteral("أعد اشتراك %1 فقط إذا طلب ذلك بنفسه (مثلاً بالهاتف أو في المحل). إرسال العروض "
                             "لمن لم يطلبها "
                             "يخالف سياسة واتساب وقد يخفض جودة رقمك. يُسجَّل هذا الإجراء باسمك.")
                  .arg(who)
            : QStringLiteral(
                  "Resubscribe %1 only if they asked for it (for example by phone or in the shop). Sending "
                  "promotions to someone who didn't ask breaks WhatsApp's rules and can lower your number's "
                  "quality. This is recorded with your name.")
                  .arg(who);
    const ConfirmWords words{.yes = yesAsked.text(),
                             .no = S::current().cancel(),
                             .yesFill = AppTheme::palette().color1,
                             .textWidth = look::settingsDialogWidth,
                             .refusedText = optout_view::notDone.text()};
    const auto resubscribing = [id = target.contactId.value_or(0)] {
        return api::APICaller::instance().channels().resubscribeContact(id);
    };
    const bool done = co_await confirmedCall(this, replayIcon, text, askTitle.text(), resubscribing,
                                             resubscribed.text(), words);
    if (!self || !done) co_return;
    m_list.rows().removeIf(
        [&target](const OptedOutContactEntity& r) { return r.contactId == target.contactId; });
    m_total = std::max<qint64>(0, m_total - 1);
    emit m_list.changed(); // the rows shown, and "Show more", without the customer
    emit customerResubscribed();
}

} // namespace velmora::channels

#include "moc_whatsapp_optout_view.cpp"
