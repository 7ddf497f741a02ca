#include "features/ai/ai_list_tab.h"

#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "features/ai/ai_widgets.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "net/layer_hooks.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/switch_knob.h"
#include "ui/text_area.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::ai {

bool aiMerchantKnown() {
    const auto& source = net::layerHooks().currentMerchantId;
    // A write without its merchant would be scoped to nobody ("merchantId": null).
    if (source && source()) return true;
    toastErrorShow(aiErrorText(std::nullopt));
    return false;
}

bool aiWriteSucceeded(const net::ResultState& result, const QString& success) {
    return aiSucceeded(result, success);
}

QLabel* aiText(const QString& value, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

FitTextLabel* aiLines(const QString& value, const QFont& font, const QColor& color, int count,
                      QWidget* parent) {
    auto* label = new FitTextLabel(value, parent);
    label->setFont(font);
    label->setMinimumFontSize(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize());
    label->setMaxLines(count);
    label->setColor(color);
    return label;
}

QFont aiMonoFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

CustomTextField* addAiLine(QVBoxLayout* column, const char* objectName, const QString& text,
                           AiFieldTexts texts) {
    QWidget* parent = column->parentWidget();
    const QString label = texts.fixedLabel.isEmpty() ? texts.label.text() : texts.fixedLabel;
    auto* field = new CustomTextField(
        {.label = label,
         .hint = texts.hint ? texts.hint->text() : QString(),
         .icon = std::nullopt,
         .enabled = texts.enabled,
         .textDirection = texts.leftToRight ? std::optional(Qt::LeftToRight) : std::nullopt,
         .text = text},
        parent);
    field->setObjectName(QLatin1String(objectName));
    column->addWidget(field);
    QLabel* help = texts.help ? fieldHelpText(texts.help->text(), look::aiFieldHelpFont(),
                                              look::aiFieldHelpLines, parent)
                              : nullptr;
    if (help) column->addWidget(help);
    column->addSpacing(look::aiFieldGap);
    l10n::onLanguageChanged(field, [field, help, texts] {
        field->setLabel(texts.fixedLabel.isEmpty() ? texts.label.text() : texts.fixedLabel);
        if (texts.hint) field->input()->setPlaceholderText(texts.hint->text());
        if (help) help->setText(texts.help->text());
    });
    return field;
}

TextArea* addAiText(QVBoxLayout* column, const char* objectName, const QString& text, AiFieldTexts texts) {
    auto* field = new TextArea({.label = texts.fixedLabel.isEmpty() ? texts.label.text() : texts.fixedLabel,
                                .hint = texts.hint ? texts.hint->text() : QString(),
                                .help = texts.help ? texts.help->text() : QString(),
                                .text = text,
                                .lines = texts.lines,
                                .enabled = texts.enabled,
                                .forceLtr = texts.leftToRight,
                                .helpFont = look::aiFieldHelpFont(),
                                .helpLines = look::aiFieldHelpLines},
                               column->parentWidget());
    field->setObjectName(QLatin1String(objectName));
    column->addWidget(field);
    column->addSpacing(look::aiFieldGap);
    l10n::onLanguageChanged(field, [field, texts] {
        field->setTexts(texts.fixedLabel.isEmpty() ? texts.label.text() : texts.fixedLabel,
                        texts.hint ? texts.hint->text() : QString(),
                        texts.help ? texts.help->text() : QString());
    });
    return field;
}

SwitchKnob* addAiSwitchRow(QVBoxLayout* column, const QString& label, bool checked,
                           std::optional<l10n::InlineText> line) {
    QWidget* parent = column->parentWidget();
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(aiText(label, look::aiCardTitleFont(), look::aiBubbleText, parent));
    if (line) texts->addWidget(aiText(line->text(), look::aiCardSummaryFont(), look::greyText, parent));
    row->addLayout(texts, 1);
    auto* toggle = new SwitchKnob(parent);
    toggle->setChecked(checked);
    toggle->setAccessibleName(label);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    column->addLayout(row);
    return toggle;
}

WizardDropdown* addAiDropDown(QVBoxLayout* column, const l10n::InlineText& label,
                              const QList<AiChoice>& choices, const QString& current) {
    auto* box = new WizardDropdown(label.text(), false, column->parentWidget());
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const auto texts = [choices] {
        QList<DropdownItem> items;
        for (const AiChoice& choice : choices)
            items.append({.text = choice.text.text()});
        return items;
    };
    box->setItems(texts());
    int shown = 0;
    for (int k = 0; k < choices.size(); ++k)
        if (choices[k].value == current) shown = k;
    box->setSelectedIndex(choices.isEmpty() ? -1 : shown);
    column->addWidget(box);
    column->addSpacing(look::aiFieldGap);
    l10n::onLanguageChanged(box, [box, label, texts] {
        const int chosen = box->selectedIndex();
        box->setLabel(label.text());
        box->setItems(texts());
        box->setSelectedIndex(chosen);
    });
    return box;
}

QString aiChosenValue(const WizardDropdown* box, const QList<AiChoice>& choices) {
    const int chosen = box->selectedIndex();
    if (chosen >= 0 && chosen < choices.size()) return choices[chosen].value;
    return choices.isEmpty() ? QString() : choices.first().value;
}

QWidget* aiNamedCard(const AiNamedCard& card) {
    Card* frame = aiCard();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(look::aiChipPaddingX, look::aiChipPaddingY, 0, look::aiChipPaddingY);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(look::aiChipGap);
    auto* top = new QHBoxLayout;
    top->setSpacing(look::aiChipGap * 2);
    QFont nameFont = aiMonoFont(look::aiToolNameSize);
    nameFont.setWeight(QFont::DemiBold);
    nameFont.setStrikeOut(!card.active);
    QLabel* name = aiText(card.name, nameFont, card.active ? look::aiBubbleText : look::inactiveGrey, frame);
    name->setWordWrap(false);
    // The name is Latin whatever the interface reads.
    name->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(name);
    if (card.platform) top->addWidget(new AiPlatformChip(frame), 0, Qt::AlignVCenter);
    top->addStretch(1);
    texts->addLayout(top);
    texts->addWidget(aiText(card.description, look::aiCardSummaryFont(), look::greyText, frame));
    for (const AiNamedCard::Line& line : card.lines) {
        if (line.oneLine) {
            FitTextLabel* label = aiLines(line.text, line.font, line.color, 1, frame);
            label->setToolTip(line.text);
            texts->addWidget(label);
        } else {
            texts->addWidget(aiText(line.text, line.font, line.color, frame));
        }
    }
    row->addLayout(texts, 1);
    if (!card.platform) row->addWidget(new AiRowActions(card.onEdit, card.onDelete, frame), 0, Qt::AlignTop);
    frame->body()->addLayout(row);
    return frame;
}

std::optional<QString> aiOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

bool aiIsJson(const QString& text) {
    return !parseJson(text.trimmed().toUtf8()).is_discarded();
}

QString aiDeleteNamedTitle(const QString& name) {
    return l10n::InlineText{"Delete \"%1\"?", "حذف \"%1\"؟"}.text().arg(name);
}

namespace ai_list {

// The header of a collapsible card: a button holding the card's own header widget and the chevron.
class HeaderButton : public QAbstractButton {
public:
    explicit HeaderButton(QWidget* parent)
        : QAbstractButton(parent) {
        // A button keeps the width and the height of its contents on one line by default; the header of a
        // long question or answer takes the card's width instead, as tall as its lines need there.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    [[nodiscard]] QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QSize();
    }
    [[nodiscard]] bool hasHeightForWidth() const override {
        return layout() && layout()->hasHeightForWidth();
    }
    [[nodiscard]] int heightForWidth(int width) const override {
        return layout() ? layout()->totalHeightForWidth(width) : -1;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(look::accentBlue, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::aiChipRadius,
                                look::aiChipRadius);
    }
};

} // namespace ai_list

CardStyle aiCardStyle() {
    return {.radius = look::aiCardRadius,
            .shadow = 0,
            .border = look::aiCardBorder,
            .padding = QMargins(look::aiChipPaddingX, look::aiChipPaddingY, look::aiChipPaddingX,
                                look::aiChipPaddingY),
            .gap = 0};
}

Card* aiCard(QWidget* parent) {
    return new Card(aiCardStyle(), parent);
}

AiCollapsible::AiCollapsible(QWidget* header, QWidget* body, QWidget* parent)
    : Card(aiCardStyle(), parent)
    , m_header(new ai_list::HeaderButton(this))
    , m_body(body) {
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(look::aiChipPaddingX, look::aiChipPaddingX, look::aiChipPaddingX,
                            look::aiChipPaddingX);
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(header, 1);
    auto* chevron = new IconView(icons::chevronDown, look::aiRowIconSize, look::greyText, m_header);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chevron = chevron;
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    Card::body()->addWidget(m_header);
    body->setParent(this);
    Card::body()->addWidget(body);
    body->hide();
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
}

void AiCollapsible::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_body->setVisible(expanded);
    static_cast<IconView*>(m_chevron)->setGlyph(expanded ? icons::chevronUp : icons::chevronDown);
}

AiTabBody::AiTabBody(QWidget* tab, ListQueryBase& query, std::function<void()> fill)
    : QObject(tab)
    , m_tab(tab)
    , m_query(query)
    , m_fill(std::move(fill))
    , m_waiting(new QWidget(tab))
    , m_panel(new ListStatePanel(m_waiting))
    , m_scroll(new QScrollArea(tab)) {
    setObjectName(QStringLiteral("aiTabBody"));
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* waiting = new QVBoxLayout(m_waiting);
    waiting->addStretch(1);
    waiting->addWidget(m_panel);
    waiting->addStretch(1);
    outer->addWidget(m_waiting, 1);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(m_scroll, 1);
    m_scroll->hide();
    connect(&m_query, &ListQueryBase::changed, this, [this] { follow(); });
    l10n::onLanguageChanged(this, [this] {
        if (!loading()) refill();
    });
}

void AiTabBody::start() {
    QCoro::connect(m_query.reload(), this, [] {});
}

void AiTabBody::setFooter(QWidget* footer) {
    m_footer = footer;
    m_tab->layout()->addWidget(footer);
    footer->setVisible(!loading());
}

void AiTabBody::follow() {
    const bool waiting = loading();
    // Every load shows the spinner alone, a reload after a write as much as the first.
    m_panel->setState(waiting ? ListState::loading : m_query.state());
    m_waiting->setVisible(waiting);
    m_scroll->setVisible(!waiting);
    if (m_footer) m_footer->setVisible(!waiting);
    if (waiting) return;
    refill();
    emit reloaded();
}

void AiTabBody::refill() {
    // A new body each time: what a row's button was pressed in may still be on the stack.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(look::aiPageSide, look::aiPageGap, look::aiPageSide, look::aiPageGap);
    m_column->setSpacing(look::aiPageGap);
    m_fill();
    m_column->addStretch(1);
    m_scroll->setWidget(body);
}

QCoro::Task<> AiTabBody::removeNamedTool(QString name, std::function<net::Reply<Json>()> call) {
    const QString message = l10n::InlineText{"Your assistant will stop being able to use it.",
                                             "سيتوقف مساعدك عن القدرة على استخدامها."}
                                .text();
    const QString deleted = l10n::InlineText{"Deleted.", "تم الحذف."}.text();
    co_await confirmedWrite<Json>(message, aiDeleteNamedTitle(name), call, deleted);
}

} // namespace velmora::ai

#include "moc_ai_list_tab.cpp"
