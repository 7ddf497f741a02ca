#include "features/ai/ai_console_shared.h"

#include "features/ai/ai_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "net/result.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/page_access.h"
#include "ui/toasts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::ai {

namespace ai_shared {

constexpr IconGlyph pencilIcon = solidIcon(0xF303);
constexpr IconGlyph binIcon = solidIcon(0xF1F8);
constexpr IconGlyph trashQuestionIcon = solidIcon(0xF071); // triangle-exclamation

struct ErrorText {
    const char* code;
    l10n::InlineText text;
};

const ErrorText kErrorTexts[] = {
    {"insufficient_balance",
     {.en = "Your wallet balance is not enough to run the AI. Please top up.",
      .ar = "رصيد محفظتك غير كافٍ لتشغيل الذكاء الاصطناعي. يرجى شحن المحفظة."}},
    {"messaging_not_activated",
     {.en = "The AI assistant is part of the Messaging service.",
      .ar = "مساعد الذكاء الاصطناعي جزء من خدمة المراسلة."}},
    {"no_wallet",
     {.en = "No wallet was found for your account. Please contact support.",
      .ar = "لا توجد محفظة لحسابك. يرجى التواصل مع الدعم."}},
    {"session_expired",
     {.en = "Your session expired. Please sign in again.", .ar = "انتهت جلستك. يرجى تسجيل الدخول مرة أخرى."}},
    {"not_permitted", {.en = "You are not allowed to do that.", .ar = "غير مسموح لك بذلك."}},
    {"unavailable",
     {.en = "The AI is unavailable right now. Please try again.",
      .ar = "الذكاء الاصطناعي غير متاح حاليًا. يرجى المحاولة مرة أخرى."}},
};
constexpr l10n::InlineText kSomethingWrong{.en = "Something went wrong.", .ar = "حدث خطأ ما."};
constexpr l10n::InlineText kPlatform{.en = "Velmora", .ar = "فيلمورا"};

ButtonLook raisedLook(const QColor& fill) {
    ButtonLook raised = filledButtonLook(fill);
    raised.radius = look::aiRaisedButtonRadius;
    raised.paddingX = look::aiRaisedButtonPaddingX;
    raised.paddingY = look::aiRaisedButtonPaddingY;
    raised.hoverFill = AppTheme::stateShade(fill, false, true);
    raised.pressedFill = AppTheme::stateShade(fill, true, true);
    raised.focusBorder = look::accentBlue;
    raised.disabledFill = look::inactiveGrey;
    raised.font = look::aiRaisedButtonFont();
    raised.enterPresses = true;
    return raised;
}

// A flat icon button of a row: keyboard focus, tooltip, the read-only rule of the page.
class RowIconButton : public QPushButton {
public:
    RowIconButton(IconGlyph icon, const QColor& color, QWidget* parent)
        : QPushButton(parent) {
        setIcon(iconPixmap(icon, look::aiRowActionIconSize, color));
        setIconSize(QSize(int(look::aiRowActionIconSize), int(look::aiRowActionIconSize)));
        setFixedSize(look::aiRowActionSide, look::aiRowActionSide);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setEnabled(!PageAccess::currentPageIsReadOnly());
    }
};

} // namespace ai_shared

QString aiErrorText(const std::optional<QString>& code) {
    if (code)
        for (const ai_shared::ErrorText& entry : ai_shared::kErrorTexts)
            if (*code == QLatin1String(entry.code)) return entry.text.text();
    return ai_shared::kSomethingWrong.text();
}

ConfirmWords aiDeleteWords(std::optional<QString> confirmLabel) {
    return {.yes = confirmLabel.value_or(S::current().delete_()), .no = S::current().cancel()};
}

IconGlyph aiDeleteQuestionIcon() {
    return ai_shared::trashQuestionIcon;
}

bool aiSucceeded(const net::ResultState& response, const QString& message) {
    if (response.failed()) return false;
    toastSuccessShow(message);
    return true;
}

QAbstractButton* aiRaisedButton(const QString& label, const QColor& fill, std::optional<IconGlyph> icon,
                                QWidget* parent) {
    ButtonLook raised = ai_shared::raisedLook(fill);
    raised.icon = icon;
    raised.iconSize = look::aiRowActionIconSize;
    QPushButton* button = lookButton(label, raised, parent);
    if (icon) button->setIconSize(QSize(int(look::aiRowActionIconSize), int(look::aiRowActionIconSize)));
    return button;
}

// ---- AiIntroCard

AiIntroCard::AiIntroCard(IconGlyph icon, l10n::InlineText text, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_color(color.value_or(look::accentBlue))
    , m_label(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::aiIntroPadding, look::aiIntroPadding, look::aiIntroPadding,
                            look::aiIntroPadding);
    row->setSpacing(look::aiIntroPadding);
    row->addWidget(new IconView(icon, look::aiIntroIconSize, m_color, this), 0, Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(look::aiIntroFont());
    m_label->setText(text.text());
    row->addWidget(m_label, 1);
    l10n::onLanguageChanged(this, [this, text] { m_label->setText(text.text()); });
}

void AiIntroCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color;
    fill.setAlpha(look::aiIntroFillAlpha);
    QColor border = m_color;
    border.setAlpha(look::aiIntroBorderAlpha);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::aiIntroRadius,
                            look::aiIntroRadius);
}

// ---- the empty state

QWidget* aiEmptyState(IconGlyph icon, l10n::InlineText text, QWidget* parent) {
    auto* panel = new ListStatePanel(parent);
    panel->setEmptyLook({.icon = icon,
                         .iconSize = look::aiEmptyIconSize,
                         .iconColour = look::aiEmptyGrey,
                         .font = look::aiEmptyFont(),
                         .textColour = look::greyText,
                         .padding = look::aiEmptySpace,
                         .gap = look::aiPageGap});
    const auto texts = [panel, text] { panel->setTexts({.empty = text.text()}); };
    texts();
    panel->setState(ListState::empty);
    l10n::onLanguageChanged(panel, texts);
    return panel;
}

// ---- AiRowActions

AiRowActions::AiRowActions(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent)
    , m_edit(new ai_shared::RowIconButton(ai_shared::pencilIcon, AppTheme::dashEditButtonColor, this))
    , m_delete(new ai_shared::RowIconButton(ai_shared::binIcon, AppTheme::dashDeleteButtonColor, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    connect(m_edit, &QAbstractButton::clicked, this, [onEdit = std::move(onEdit)] {
        if (onEdit) onEdit();
    });
    connect(m_delete, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete) onDelete();
    });
    const auto retranslate = [this] {
        m_edit->setToolTip(S::current().edit());
        m_delete->setToolTip(S::current().delete_());
    };
    retranslate();
    l10n::onLanguageChanged(this, retranslate);
}

// ---- AiAddButton

AiAddButton::AiAddButton(l10n::InlineText label, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_button(aiRaisedButton(label.text(), AppTheme::dashButtonsColor, icons::plus, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    m_button->setEnabled(!PageAccess::currentPageIsReadOnly());
    connect(m_button, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    l10n::onLanguageChanged(this, [this, label] { m_button->setText(label.text()); });
}

// ---- AiPlatformChip

AiPlatformChip::AiPlatformChip(QWidget* parent)
    : DisplayChip(
          ai_shared::kPlatform.text(),
          {.font = look::aiPlatformChipFont(),
           .paddingX = look::aiPlatformChipPaddingX,
           .paddingY = look::aiPlatformChipPaddingY,
           // Round ends: half its height.
           .radius =
               (QFontMetrics(look::aiPlatformChipFont()).height() + 2 * look::aiPlatformChipPaddingY) / 2,
           .fill = look::aiPlatformChipFill,
           .text = look::aiPlatformChipText},
          parent) {
    l10n::onLanguageChanged(this, [this] { setText(ai_shared::kPlatform.text()); });
}

} // namespace velmora::ai
