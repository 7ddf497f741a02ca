#include "features/broadcasts/whatsapp_send_message_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "api/session_endpoints.h"
#include "api/template_endpoints.h"
#include "features/broadcasts/broadcast_rules.h"
#include "features/broadcasts/broadcast_widgets.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/templates/template_health.h"
#include "features/templates/template_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/country_flag.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace velmora::broadcasts {

using net::Result;

namespace send_message {
constexpr IconGlyph warningIcon = solidIcon(0xF071); // triangle-exclamation
constexpr IconGlyph moneyIcon = solidIcon(0xF3D1);   // money-bill-1
constexpr IconGlyph sendIcon = solidIcon(0xF1D8);    // paper-plane
constexpr IconGlyph caretIcon = solidIcon(0xF0D7);   // caret-down

QLabel* label(QWidget* parent, const QFont& font, const QColor& color = look::black) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return l;
}

QWidget* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::broadcastDivider)));
    return line;
}

// A text on a bordered ground: the label laid inside a panel of that look, padded inside its outline.
Panel* textBox(QLabel* text, const QColor& fill, const QColor& border, int radius) {
    auto* box = new Panel({.fill = fill, .border = border, .radius = qreal(radius)}, text->parentWidget());
    box->setContentsMargins(look::sendBoxLine, look::sendBoxLine, look::sendBoxLine, look::sendBoxLine);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(look::sendBoxPadding, look::sendBoxPadding, look::sendBoxPadding,
                               look::sendBoxPadding);
    text->setParent(box);
    column->addWidget(text);
    return box;
}

// The warning of a template whose quality is low or medium; empty for any other.
QString qualityWarning(const std::optional<WhatsappTemplateEntity>& chosen) {
    if (!chosen) return {};
    const QString key = templates::whatsappQualityKey(chosen->qualityScore);
    if (key == QLatin1String("red")) return S::current().WHATSAPP_HEALTH_sendWarnLow();
    if (key == QLatin1String("yellow")) return S::current().WHATSAPP_HEALTH_sendWarnMedium();
    return {};
}

QIcon flagIcon(const std::optional<QString>& code) {
    const QString c = code.value_or(QString());
    if (c.size() != 2 || !isFlagCode(c)) return {};
    return QIcon(countryFlag(c));
}

// The confirmation: true for "Send".
QCoro::Task<bool> confirmSend(QWidget* context, QString templateName, QString phone, QString cost,
                              QString preview, QString warning, QColor warningColor) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::sendRowGap);
    auto* name = label(body, look::broadcastBodyFont());
    // The name and the number are Latin runs: isolated, an Arabic line keeps "+968…" with its plus in front.
    name->setText(
        S::current().WSEND_confirmTemplate({.templateName = l10n::isolate(templateName, Qt::LeftToRight)}));
    auto* to = label(body, look::broadcastBodyFont());
    to->setObjectName(QStringLiteral("confirmPhone"));
    to->setText(S::current().WSEND_confirmPhone({.recipient = l10n::isolate(phone, Qt::LeftToRight)}));
    auto* costRow = new QHBoxLayout;
    auto* costLabel = label(body, look::broadcastBodyFont());
    costLabel->setWordWrap(false);
    costLabel->setText(S::current().WSEND_costLabel());
    auto* costValue = label(body, look::broadcastConfirmCostFont());
    costValue->setObjectName(QStringLiteral("confirmCost"));
    costValue->setWordWrap(false);
    costValue->setText(cost);
    costRow->addWidget(costLabel);
    costRow->addWidget(costValue);
    costRow->addStretch(1);
    auto* previewLabel = label(body, look::broadcastLineBoldFont());
    previewLabel->setText(S::current().WSEND_previewLabel());
    auto* previewBox = label(body, look::broadcastBodyFont());
    previewBox->setText(preview);
    column->addWidget(name);
    column->addWidget(to);
    column->addLayout(costRow);
    column->addWidget(previewLabel);
    column->addWidget(textBox(previewBox, look::sendConfirmFill, look::sendBoxBorder, look::sendBoxRadius));
    if (!warning.isEmpty()) {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(body);
        icon->setPixmap(iconPixmap(warningIcon, look::broadcastIcon, warningColor));
        auto* text = label(body, look::sendConfirmWarningFont(), warningColor);
        text->setText(warning);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    const QuestionAnswer answer =
        co_await ask(context, {.icon = sendIcon,
                               .title = S::current().WSEND_confirmTitle(),
                               .words = {.yes = S::current().WSEND_send(),
                                         .no = S::current().cancel(),
                                         .yesFill = AppTheme::palette().color1,
                                         .noColour = AppTheme::palette().color1},
                               .body = body,
                               .width = look::broadcastDialogWidth,
                               .maxHeight = context ? context->window()->height() : 0});
    co_return answer.yes;
}
} // namespace send_message

// ---- The country picker

CountryPicker::CountryPicker(QWidget* parent)
    : QAbstractButton(parent) {
    using namespace send_message;
    setObjectName(QStringLiteral("sendCountry"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

CountryPicker::~CountryPicker() {
    delete m_menu;
}

void CountryPicker::setCountries(QList<CountryEntity> countries) {
    using namespace send_message;
    m_countries = std::move(countries);
}

void CountryPicker::setCurrent(const std::optional<CountryEntity>& country) {
    using namespace send_message;
    m_current = country;
    setAccessibleName(country ? plusCode(country->countryPhoneCode) : QString());
    update();
}

QSize CountryPicker::sizeHint() const {
    using namespace send_message;
    return {look::countryFlagWidth + 90, look::broadcastButtonHeight};
}

void CountryPicker::paintEvent(QPaintEvent*) {
    using namespace send_message;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(
        QPen(hasFocus() ? AppTheme::palette().color1 : look::contactEditorFieldBorder, hasFocus() ? 2 : 1));
    p.setBrush(look::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::contactEditorFieldRadius,
                      look::contactEditorFieldRadius);
    // Always left to right, as a dialling code reads.
    int x = look::contactEditorFieldPadding * 2;
    if (m_current) {
        const QString code = m_current->countryCode.value_or(QString());
        if (code.size() == 2 && isFlagCode(code)) {
            const QPixmap flag =
                countryFlag(code, {look::countryFlagWidth, look::countryFlagHeight}, devicePixelRatioF());
            p.drawPixmap(x, (height() - look::countryFlagHeight) / 2, flag);
            x += look::countryFlagWidth + 6;
        }
        p.setPen(look::black);
        p.setFont(look::broadcastBodyFont());
        const QRect text(x, 0, width() - x - 20, height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   elidedToFit(p.fontMetrics(),
                               l10n::isolate(plusCode(m_current->countryPhoneCode), Qt::LeftToRight),
                               Qt::ElideRight, text.width()));
    }
    paintIcon(p, QRectF(width() - 20, 0, 14, height()), caretIcon, look::broadcastIcon, look::greyText);
}

void CountryPicker::openMenu() {
    using namespace send_message;
    if (m_menu) return;
    m_menu = new QFrame(this, Qt::Popup);
    m_menu->setObjectName(QStringLiteral("sendCountryMenu"));
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(m_menu);
    column->setContentsMargins(4, 4, 4, 4);
    m_search = new QLineEdit(m_menu);
    m_search->setObjectName(QStringLiteral("sendCountrySearch"));
    m_search->setPlaceholderText(S::current().CUSTOMDROPDOWN_search());
    m_search->addAction(QIcon(iconPixmap(solidIcon(0xF002), look::broadcastIcon, look::greyText)),
                        QLineEdit::LeadingPosition);
    m_list = new QListWidget(m_menu);
    m_list->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_search);
    column->addWidget(m_list);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { fill(text); });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseIndex(item->data(Qt::UserRole).toInt()); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseIndex(item->data(Qt::UserRole).toInt()); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_list->count() > 0)
            chooseIndex(m_list->item(std::max(0, m_list->currentRow()))->data(Qt::UserRole).toInt());
    });
    connect(m_menu, &QObject::destroyed, this, [this] {
        m_menu = nullptr;
        m_search = nullptr;
        m_list = nullptr;
    });
    fill(QString());
    m_menu->resize(std::max(width(), 260), look::sendMenuMaxHeight);
    m_menu->move(mapToGlobal(QPoint(0, height())));
    m_menu->show();
    m_search->setFocus();
}

void CountryPicker::fill(const QString& filter) {
    using namespace send_message;
    if (!m_list) return;
    m_list->clear();
    for (int i = 0; i < m_countries.size(); ++i) {
        const CountryEntity& c = m_countries[i];
        if (!filter.isEmpty() && !countrySearchText(c).contains(filter, Qt::CaseInsensitive)) continue;
        auto* item = new QListWidgetItem(flagIcon(c.countryCode), plusCode(c.countryPhoneCode), m_list);
        item->setData(Qt::UserRole, i);
        item->setToolTip(c.localizedName.value_or(c.countryNameEn.value_or(QString())));
    }
    if (m_list->count() > 0) m_list->setCurrentRow(0);
}

QList<int> CountryPicker::shownIndexes() const {
    using namespace send_message;
    QList<int> out;
    if (!m_list) return out;
    for (int row = 0; row < m_list->count(); ++row)
        out.append(m_list->item(row)->data(Qt::UserRole).toInt());
    return out;
}

void CountryPicker::chooseIndex(int index) {
    using namespace send_message;
    if (index < 0 || index >= m_countries.size()) return;
    if (m_menu) m_menu->close();
    setCurrent(m_countries[index]);
    emit picked(index);
}

// ---- The screen

WhatsappSendMessageView::WhatsappSendMessageView(QWidget* parent)
    : QWidget(parent) {
    using namespace send_message;
    setObjectName(QStringLiteral("sendMessage"));
    auto* page = new QWidget;
    auto* card = new QWidget(page);
    card->setMaximumWidth(look::sendFormMaxWidth);
    auto* pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addWidget(card, 1, Qt::AlignTop);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(look::broadcastCardPadding, 0, look::broadcastCardPadding,
                               look::broadcastCardPadding);
    column->setSpacing(look::sendFormGap);

    m_numberPart = new QWidget(card);
    auto* numberColumn = new QVBoxLayout(m_numberPart);
    numberColumn->setContentsMargins(0, 0, 0, 0);
    m_sendFrom = label(m_numberPart, look::sendHeadingFont());
    m_number = new WizardDropdown(QString(), false, m_numberPart);
    m_number->setOutlined(S::current().WSEND_chooseNumber());
    m_number->setObjectName(QStringLiteral("sendNumber"));
    connect(m_number, &WizardDropdown::picked, this, [this](int index) {
        if (index >= 0 && index < m_numbers.size()) m_entries.numberId = m_numbers[index].id;
    });
    numberColumn->addWidget(m_sendFrom);
    numberColumn->addWidget(m_number);
    numberColumn->addWidget(divider(m_numberPart));
    column->addWidget(m_numberPart);

    m_recipient = label(card, look::sendHeadingFont());
    column->addWidget(m_recipient);
    auto* recipientRow = new QWidget(card);
    recipientRow->setLayoutDirection(Qt::LeftToRight); // the dialling code stands before the number
    auto* row = new QHBoxLayout(recipientRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::sendRowGap);
    m_country = new CountryPicker(recipientRow);
    connect(m_country, &CountryPicker::picked, this, [this](int index) { chooseCountry(index); });
    CustomTextField::Options phoneOptions = outlinedField();
    phoneOptions.height = look::broadcastButtonHeight;
    auto* phoneBox = new CustomTextField(std::move(phoneOptions), recipientRow);
    m_phone = phoneBox->input();
    m_phone->setObjectName(QStringLiteral("sendPhone"));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(m_phone, &QLineEdit::textEdited, this, [this](const QString& text) { typeRecipient(text); });
    row->addWidget(m_country, 1);
    row->addWidget(phoneBox, 4);
    column->addWidget(recipientRow);
    m_match = label(card, look::sendMatchFont());
    m_match->setObjectName(QStringLiteral("sendMatch"));
    column->addWidget(m_match);
    column->addWidget(divider(card));

    m_selectTemplate = label(card, look::sendHeadingFont());
    m_template = new WizardDropdown(QString(), false, card);
    m_template->setOutlined(S::current().WSEND_chooseTemplate());
    m_template->setObjectName(QStringLiteral("sendTemplate"));
    connect(m_template, &WizardDropdown::picked, this, [this](int index) { chooseTemplate(index); });
    column->addWidget(m_selectTemplate);
    column->addWidget(m_template);

    m_previewPart = new QWidget(card);
    auto* previewColumn = new QVBoxLayout(m_previewPart);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    m_previewHeading = label(m_previewPart, look::sendHeadingFont());
    m_preview = label(m_previewPart, look::broadcastBodyFont());
    m_preview->setObjectName(QStringLiteral("sendPreview"));
    m_warning = label(m_previewPart, look::sendWarningFont());
    m_warning->setObjectName(QStringLiteral("sendWarning"));
    m_warningBox = textBox(m_warning, Qt::transparent, QColor(), look::sendWarningRadius);
    previewColumn->addWidget(m_previewHeading);
    previewColumn->addWidget(
        textBox(m_preview, look::sendPreviewFill, look::sendBoxBorder, look::sendBoxRadius));
    previewColumn->addWidget(m_warningBox);
    column->addWidget(m_previewPart);

    m_paramsPart = new QWidget(card);
    m_params = new QVBoxLayout(m_paramsPart);
    m_params->setContentsMargins(0, 0, 0, 0);
    m_paramsHeading = label(m_paramsPart, look::sendHeadingFont());
    column->addWidget(m_paramsPart);

    m_costPart = new QWidget(card);
    auto* costColumn = new QVBoxLayout(m_costPart);
    costColumn->setContentsMargins(0, 0, 0, 0);
    costColumn->addWidget(divider(m_costPart));
    QColor tint = AppTheme::palette().color1;
    tint.setAlphaF(look::sendCostTint);
    auto* costBox =
        new Panel({.fill = tint, .border = QColor(), .radius = qreal(look::sendBoxRadius)}, m_costPart);
    costBox->setObjectName(QStringLiteral("sendCostBox"));
    auto* costRow = new QHBoxLayout(costBox);
    costRow->setContentsMargins(look::sendBoxPadding, look::sendBoxPadding, look::sendBoxPadding,
                                look::sendBoxPadding);
    auto* money = new QLabel(costBox);
    money->setPixmap(iconPixmap(moneyIcon, look::broadcastTitleButtonIcon, AppTheme::palette().color1));
    auto* costTexts = new QVBoxLayout;
    m_costHeading = label(costBox, look::broadcastLineFont());
    m_costText = label(costBox, look::broadcastBigCostFont());
    m_costText->setObjectName(QStringLiteral("sendCost"));
    // As wide as the amount and at the line's start: a label's Latin text ("0.0500 OMR") keeps to its left
    // edge, away from the caption on an Arabic page.
    m_costText->setWordWrap(false);
    costTexts->addWidget(m_costHeading);
    costTexts->addWidget(m_costText, 0, Qt::AlignLeading);
    costRow->addWidget(money);
    costRow->addLayout(costTexts, 1);
    costColumn->addWidget(costBox);
    column->addWidget(m_costPart);

    m_auth = label(card, look::broadcastBodyFont(), look::sendAuthText);
    m_auth->setObjectName(QStringLiteral("sendAuthNotice"));
    m_authBox = textBox(m_auth, look::sendAuthFill, look::sendAuthBorder, look::sendBoxRadius);
    column->addWidget(m_authBox);
    m_send = new SubmitButton(
        QString(), [this] { QCoro::connect(sendMessage(), this, [] {}); }, true, &DashboardPalette::color1,
        card);
    m_send->setObjectName(QStringLiteral("sendSubmit"));
    column->addWidget(m_send);
    column->addStretch(1);

    auto* scroll = transparentScroll();
    scroll->setWidget(page);
    page->setAutoFillBackground(false);
    m_frame = new TitleWidget(scroll, false, QString(), {.loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    redraw();
    QCoro::connect(loadTemplates(), this, [] {});
    QCoro::connect(loadCustomers(), this, [] {});
    QCoro::connect(loadNumbers(), this, [] {});
    QCoro::connect(loadCountries(), this, [] {});
}

void WhatsappSendMessageView::retranslate() {
    using namespace send_message;
    m_frame->titleLabel()->setText(S::current().WSEND_title());
    m_sendFrom->setText(S::current().WSEND_sendFrom());
    m_number->setOutlined(S::current().WSEND_chooseNumber());
    m_recipient->setText(S::current().WSEND_recipient());
    m_phone->setPlaceholderText(S::current().WSEND_recipientHint());
    m_selectTemplate->setText(S::current().WSEND_selectTemplate());
    m_template->setOutlined(S::current().WSEND_chooseTemplate());
    m_previewHeading->setText(S::current().WSEND_templatePreview());
    m_paramsHeading->setText(S::current().WSEND_templateParams());
    m_costHeading->setText(S::current().WSEND_estimatedCost());
    m_auth->setText(S::current().WSEND_authInfo());
    m_send->label()->setText(S::current().WSEND_sendMessage());
    m_send->setAccessibleName(S::current().WSEND_sendMessage());
    m_send->setText(S::current().WSEND_sendMessage());
    rebuildParameters();
    redraw();
}

QList<QLineEdit*> WhatsappSendMessageView::parameterFields() const {
    using namespace send_message;
    return m_paramsPart->findChildren<QLineEdit*>();
}

void WhatsappSendMessageView::redraw() {
    using namespace send_message;
    m_frame->setLoading(m_pendingLoads > 0);
    m_numberPart->setVisible(!m_numbers.isEmpty());
    const bool recipient = hasRecipient(m_entries);
    m_match->setVisible(recipient);
    if (m_entries.matched) {
        m_match->setText(
            S::current().WSEND_matchedCustomer({.customer = m_entries.matched->name.value_or(QString())}));
        m_match->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::broadcastDarkGreen)));
    } else {
        m_match->setText(S::current().WSEND_newNumber());
        m_match->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::broadcastBlueGrey)));
    }
    const bool chosen = m_entries.chosen.has_value();
    m_previewPart->setVisible(chosen);
    m_preview->setText(singlePreview(m_entries));
    const QString warning = qualityWarning(m_entries.chosen);
    m_warning->setVisible(!warning.isEmpty());
    m_warningBox->setVisible(!warning.isEmpty());
    if (!warning.isEmpty()) {
        const QColor color = templates::whatsappQualityColor(m_entries.chosen->qualityScore);
        QColor fill = color;
        fill.setAlphaF(look::sendWarningTint);
        m_warning->setText(warning);
        m_warningBox->setStyle({.fill = fill, .border = color, .radius = qreal(look::sendWarningRadius)});
        m_warning->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    }
    m_paramsPart->setVisible(!m_entries.parameters.isEmpty());
    m_costPart->setVisible(chosen && recipient);
    if (m_calculating)
        m_costText->setText(S::current().WSEND_calculating());
    else if (!m_cost)
        m_costText->setText(S::current().WSEND_costNotAvailable());
    else
        m_costText->setText(messageCostText(*m_cost));
    const bool auth = isAuthenticationTemplate(m_entries.chosen);
    m_authBox->setVisible(auth);
    m_send->setVisible(!auth);
}

void WhatsappSendMessageView::rebuildParameters() {
    using namespace send_message;
    while (QLayoutItem* item = m_params->takeAt(0)) {
        if (item->widget() != m_paramsHeading) delete item->widget();
        delete item;
    }
    m_params->addWidget(divider(m_paramsPart));
    m_params->addWidget(m_paramsHeading);
    // The fields are made after the send button: the keyboard goes from the template to each field in
    // turn and then to the button, where a field made later stood at the end of the window's order.
    QWidget* previous = m_template;
    for (int i = 0; i < m_entries.parameters.size(); ++i) {
        CustomTextField::Options options = outlinedField(QStringLiteral("{{%1}}").arg(i + 1),
                                                         S::current().WSEND_paramHint({.variable = i + 1}));
        options.text = m_entries.parameters[i];
        auto* box = new CustomTextField(std::move(options), m_paramsPart);
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("sendParameter%1").arg(i + 1));
        connect(field, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { setParameter(i, text); });
        m_params->addWidget(box);
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    QWidget::setTabOrder(previous, m_send);
}

QCoro::Task<> WhatsappSendMessageView::loadTemplates() {
    using namespace send_message;
    QPointer<WhatsappSendMessageView> self(this);
    const Result<QList<WhatsappTemplateEntity>> answer =
        co_await api::APICaller::instance().templates().getWhatsAppApprovedTemplates();
    if (!self) co_return;
    m_templates = !answer.failed() && answer.entity() ? *answer.entity() : QList<WhatsappTemplateEntity>{};
    // The category in the page's language; a template without one has no dangling dot.
    QList<DropdownItem> items;
    for (const WhatsappTemplateEntity& t : m_templates) {
        const QString category = templates::templateCategoryLabel(t.categoryName);
        items.append({.text = t.templateName.value_or(QString()) +
                              (category.isEmpty() ? QString() : QStringLiteral("  ·  ") + category)});
    }
    m_template->setItems(std::move(items));
    m_template->setSelectedIndex(-1);
    --m_pendingLoads;
    redraw();
}

QCoro::Task<> WhatsappSendMessageView::loadCustomers() {
    using namespace send_message;
    QPointer<WhatsappSendMessageView> self(this);
    const Result<QList<WhatsappCustomerEntity>> answer =
        co_await api::APICaller::instance().templates().getWhatsAppCustomers();
    if (!self) co_return;
    m_customers = !answer.failed() && answer.entity() ? *answer.entity() : QList<WhatsappCustomerEntity>{};
}

QCoro::Task<> WhatsappSendMessageView::loadNumbers() {
    using namespace send_message;
    QPointer<WhatsappSendMessageView> self(this);
    const Result<QList<MerchantWhatsappNumberEntity>> answer =
        co_await api::APICaller::instance().channels().getWhatsAppNumbers();
    if (!self) co_return;
    m_numbers =
        !answer.failed() && answer.entity() ? *answer.entity() : QList<MerchantWhatsappNumberEntity>{};
    QList<DropdownItem> items;
    int chosen = -1;
    for (int i = 0; i < m_numbers.size(); ++i) {
        items.append(
            {.text = l10n::isolate(m_numbers[i].displayPhoneNumber.value_or(QString()), Qt::LeftToRight)});
        if (m_numbers[i].isDefault == true && chosen < 0) chosen = i;
    }
    if (chosen < 0 && !m_numbers.isEmpty()) chosen = 0;
    m_number->setItems(std::move(items));
    m_number->setSelectedIndex(chosen);
    if (chosen >= 0) m_entries.numberId = m_numbers[chosen].id;
    --m_pendingLoads;
    redraw();
}

QCoro::Task<> WhatsappSendMessageView::loadCountries() {
    using namespace send_message;
    QPointer<WhatsappSendMessageView> self(this);
    const Result<QList<CountryEntity>> answer =
        co_await api::APICaller::instance().session().getSystemCountries(CountryTier::all);
    if (!self) co_return;
    m_countries = !answer.failed() && answer.entity() ? *answer.entity() : QList<CountryEntity>{};
    m_country->setCountries(m_countries);
    if (!m_countries.isEmpty() && !m_entries.country) {
        m_entries.country = m_countries.first();
        for (const CountryEntity& c : m_countries)
            if (c.countryCode.value_or(QString()).toUpper() == QLatin1String("OM")) {
                m_entries.country = c;
                break;
            }
        m_country->setCurrent(m_entries.country);
    }
    --m_pendingLoads;
    redraw();
}

void WhatsappSendMessageView::chooseCountry(int index) {
    using namespace send_message;
    if (index < 0 || index >= m_countries.size()) return;
    m_entries.country = m_countries[index];
    m_country->setCurrent(m_entries.country);
    recipientChanged();
}

void WhatsappSendMessageView::typeRecipient(const QString& text) {
    using namespace send_message;
    if (m_phone->text() != text) m_phone->setText(text);
    m_entries.typed = text;
    recipientChanged();
}

void WhatsappSendMessageView::recipientChanged() {
    using namespace send_message;
    m_entries.matched = matchCustomer(m_customers, dialDigits(m_entries), recipientDigits(m_entries));
    m_cost.reset();
    redraw();
    if (m_entries.chosen && hasRecipient(m_entries)) QCoro::connect(calculateCost(), this, [] {});
}

void WhatsappSendMessageView::chooseTemplate(int index) {
    using namespace send_message;
    m_entries.chosen =
        index >= 0 && index < m_templates.size() ? std::optional(m_templates[index]) : std::nullopt;
    if (m_template->selectedIndex() != index) m_template->setSelectedIndex(index);
    m_cost.reset();
    m_entries.parameters = QStringList(
        templates::countTemplateParameters(m_entries.chosen ? m_entries.chosen->bodyContent : std::nullopt),
        QString());
    rebuildParameters();
    redraw();
    if (m_entries.chosen && hasRecipient(m_entries)) QCoro::connect(calculateCost(), this, [] {});
}

void WhatsappSendMessageView::setParameter(int index, const QString& text) {
    using namespace send_message;
    if (index < 0 || index >= m_entries.parameters.size()) return;
    m_entries.parameters[index] = text;
    m_preview->setText(singlePreview(m_entries));
}

QCoro::Task<> WhatsappSendMessageView::calculateCost() {
    using namespace send_message;
    if (!m_entries.chosen || !hasRecipient(m_entries)) co_return;
    QPointer<WhatsappSendMessageView> self(this);
    const int generation = ++m_costGeneration;
    m_calculating = true;
    m_cost.reset();
    redraw();
    const std::optional<qint64> customerId =
        m_entries.matched ? m_entries.matched->userId : std::optional<qint64>();
    const std::optional<QString> countryCode =
        m_entries.matched || !m_entries.country ? std::optional<QString>() : m_entries.country->countryCode;
    const qint64 templateId = m_entries.chosen->id.value_or(0);
    const Result<WhatsappMessageCostEntity> answer =
        co_await api::APICaller::instance().templates().calculateWhatsAppMessageCost(customerId, countryCode,
                                                                                     templateId);
    // A later change asked again: only that newest answer is this recipient's and template's price.
    if (!self || generation != m_costGeneration) co_return;
    m_calculating = false;
    if (!answer.failed() && answer.success() == true && answer.entity()) m_cost = *answer.entity();
    redraw();
}

QCoro::Task<> WhatsappSendMessageView::sendMessage() {
    using namespace send_message;
    QPointer<WhatsappSendMessageView> self(this);
    const Checked<api::WhatsAppMessageRequest> checked = checkSingleSend(m_entries, m_cost.has_value());
    if (!checked) {
        showFieldProblem(this, checked.problem());
        co_return;
    }
    const QString templateName = m_entries.chosen->templateName.value_or(QString());
    const QString phone = recipientLabel(m_entries);
    const QString cost = messageCostText(*m_cost);
    const QString preview = singlePreview(m_entries);
    const QString warning = qualityWarning(m_entries.chosen);
    const QColor warningColor = templates::whatsappQualityColor(m_entries.chosen->qualityScore);
    const bool yes = co_await confirmSend(this, templateName, phone, cost, preview, warning, warningColor);
    if (!yes || !self) co_return;
    const api::WhatsAppMessageRequest request = *checked;
    bool sent = false;
    {
        LoadingHold hold(this);
        LoadingOverlay::instance().show(S::current().WSEND_sending());
        const Result<WhatsappSentMessageCostEntity> answer =
            co_await api::APICaller::instance().templates().sendWhatsAppMessage(request);
        sent = !answer.failed() && answer.success() == true;
    }
    if (!self || !sent) co_return;
    toastSuccessShow(S::current().WSEND_sentSuccess());
    m_entries.chosen.reset();
    m_entries.matched.reset();
    m_entries.typed.clear();
    m_entries.parameters.clear();
    m_cost.reset();
    ++m_costGeneration; // a price still on its way belongs to the message just sent
    m_calculating = false;
    m_phone->clear();
    m_template->setSelectedIndex(-1);
    rebuildParameters();
    redraw();
}

} // namespace velmora::broadcasts

#include "moc_whatsapp_send_message_view.cpp"
