#include "ui/tooltips.h"

#include "core/color.h"
#include "core/preferences.h"
#include "l10n/s.h"
#include "platform/url_opener.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora {
namespace {

QList<QPointer<WidgetTooltip>>& openTooltips() {
    static QList<QPointer<WidgetTooltip>> list;
    return list;
}

// Plus 204 and then less 26 per channel: the lighten and darken steps of 80 and 10 percent.
QColor deriveTitleColor(const QColor& main) {
    const Argb lifted = AppTheme::lighten(main.rgba(), 80);
    return QColor::fromRgba(AppTheme::darken(lifted, 10));
}

// The description wraps at the panel's width and reads as white text with the tooltip's text shadow.
void prepareDescription(QWidget* description) {
    if (auto* label = qobject_cast<QLabel*>(description)) {
        label->setWordWrap(true);
        if (!label->testAttribute(Qt::WA_SetFont)) label->setFont(look::tooltipDescriptionFont());
    }
    if (auto* text = qobject_cast<FitTextLabel*>(description)) {
        text->setMaxLines(0);
        text->setColor(look::white);
    }
    description->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(look::css(look::white)));
    if (!description->graphicsEffect()) {
        const Shadow& shadow = AppTheme::tooltipTextShadow();
        auto* effect = new QGraphicsDropShadowEffect(description);
        effect->setColor(shadow.color);
        effect->setOffset(shadow.offset);
        effect->setBlurRadius(shadow.blurRadius);
        description->setGraphicsEffect(effect);
    }
}

} // namespace

WidgetTooltip::WidgetTooltip(QWidget* description, const QString& title, Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_titleColor(deriveTitleColor(AppTheme::palette().color1))
    , m_panel(new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)) {
    setCursor(Qt::PointingHandCursor);
    m_panel->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: %2px; }")
                               .arg(look::css(look::tooltipPanel))
                               .arg(look::tooltipPanelRadius));
    auto* column = new QVBoxLayout(m_panel);
    const int side = isLandscape(parent) ? look::tooltipSide : look::tooltipSidePortrait;
    // The content is `width` wide; the sides come on top of it.
    m_panel->setFixedWidth(m_options.width + 2 * side);
    column->setContentsMargins(side, look::tooltipTop, side, look::tooltipBottom);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    auto* titleLabel = new FitTextLabel(title, m_panel);
    m_title = titleLabel;
    titleLabel->setFont(look::tooltipTitleFont());
    titleLabel->setMinimumFontSize(look::tooltipTitleMinimumSize);
    titleLabel->setColor(m_titleColor);
    titleLabel->setTextShadow(look::softShadow, {0, look::tooltipTitleShadowOffsetY},
                              look::tooltipTitleShadowBlur);
    row->addWidget(titleLabel, 1);
    row->addSpacing(look::tooltipTitleGap);
    row->addWidget(
        new IconView(icons::circleQuestion, look::tooltipTitleIconSize, look::tooltipTitleIcon, m_panel));
    column->addLayout(row);
    auto* line = new QFrame(m_panel);
    line->setFixedHeight(look::dividerThickness);
    line->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 0;").arg(look::css(look::tooltipDivider)));
    column->addSpacing((look::tooltipDividerRoom - look::dividerThickness) / 2);
    column->addWidget(line);
    column->addSpacing((look::tooltipDividerRoom - look::dividerThickness) / 2);
    if (description) {
        description->setParent(m_panel);
        prepareDescription(description);
        m_description = description;
        column->addWidget(description);
    }
    m_panel->installEventFilter(this);
    if (m_options.child) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_options.child->setParent(this);
        layout->addWidget(m_options.child);
        m_options.child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    onWindowResized(this, [this] {
        updateGeometry();
        update();
    });
}

WidgetTooltip::~WidgetTooltip() {
    openTooltips().removeAll(this);
    delete m_panel; // a window of its own, without a parent
}

QWidget* WidgetTooltip::panel() const {
    return m_panel;
}

QColor WidgetTooltip::iconColor() const {
    if (m_options.iconColor) return *m_options.iconColor;
    return m_options.warning ? look::tooltipWarningIcon : look::tooltipIcon;
}

QSize WidgetTooltip::sizeHint() const {
    if (m_options.child) return m_options.child->sizeHint();
    const int pad = isLandscape(this) ? 0 : m_options.mobilePadding;
    return {m_options.widgetSize + 2 * pad, m_options.widgetSize + 2 * pad};
}

void WidgetTooltip::paintEvent(QPaintEvent*) {
    if (m_options.child) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, rect().translated(0, look::tooltipIconShadowOffsetY),
              m_options.warning ? icons::circleWarning : icons::circleQuestion, m_options.widgetSize,
              look::faintShadow);
    paintIcon(painter, rect(), m_options.warning ? icons::circleWarning : icons::circleQuestion,
              m_options.widgetSize, iconColor());
}

void WidgetTooltip::open() {
    closeAll();
    // The height follows the wrapped description at the panel's fixed width.
    QLayout* layout = m_panel->layout();
    layout->activate();
    const int panelWidth = m_panel->maximumWidth(); // fixed
    const int panelHeight = layout->hasHeightForWidth() ? layout->totalHeightForWidth(panelWidth)
                                                        : layout->totalSizeHint().height();
    m_panel->resize(panelWidth, panelHeight);
    // Above the target when the screen has room there, else below it; never beyond the edges of the screen
    // nor of the window it explains (the window may not fill its screen).
    QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    if (const QWidget* host = window(); host && host->isVisible()) {
        const QRect inside = screen.isEmpty() ? host->frameGeometry() : screen & host->frameGeometry();
        if (inside.width() >= panelWidth + 2 * look::tooltipScreenMargin) screen = inside;
    }
    const QPoint target = mapToGlobal(QPoint(width() / 2, 0));
    int x = target.x() - panelWidth / 2;
    int y = target.y() - panelHeight - look::tooltipGapToTarget;
    if (!screen.isEmpty()) {
        if (y < screen.top()) y = mapToGlobal(QPoint(0, height())).y() + look::tooltipGapToTarget;
        const int margin = look::tooltipScreenMargin;
        x = std::clamp(x, screen.left() + margin,
                       std::max(screen.left() + margin, screen.right() + 1 - margin - panelWidth));
        y = std::clamp(y, screen.top() + margin,
                       std::max(screen.top() + margin, screen.bottom() + 1 - margin - panelHeight));
    }
    m_panel->move(x, y);
    m_panel->show();
    m_open = true;
    m_closedByUser = false;
    openTooltips().append(this);
    // While open, Escape and a press anywhere else close it.
    qApp->installEventFilter(this);
}

void WidgetTooltip::close() {
    m_closedByUser = true;
    m_panel->hide();
    m_open = false;
    openTooltips().removeAll(this);
    qApp->removeEventFilter(this);
}

void WidgetTooltip::hideEvent(QHideEvent* event) {
    // The panel is a window of its own: it would stay over whatever replaced its target.
    if (m_open) close();
    QWidget::hideEvent(event);
}

void WidgetTooltip::closeAll() {
    const auto open = openTooltips();
    for (const auto& tooltip : open)
        if (tooltip) tooltip->close();
    openTooltips().clear();
}

void WidgetTooltip::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (m_open)
        close();
    else
        open();
}

bool WidgetTooltip::eventFilter(QObject* watched, QEvent* event) {
    // A tap on the panel closes it.
    if (watched == m_panel && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    if (!m_open) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // A press elsewhere closes it and still does what it does there; the target's own press toggles it.
    if (m_options.tapToDismiss && event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        watched != this) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != m_panel && !m_panel->isAncestorOf(widget) && !isAncestorOf(widget)) close();
    }
    return QWidget::eventFilter(watched, event);
}

QUrl tutorialVideosAddress() {
    return QUrl(Preferences::current()
                    .value(QStringLiteral("installation/tutorialsUrl"),
                           QStringLiteral("https://www.youtube.com/@velmora/playlists"))
                    .toString());
}

HowToUseTooltip::HowToUseTooltip(const QString& text, bool justify, QList<QWidget*> children,
                                 std::optional<QUrl> tutorial, int width, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!text.isEmpty()) {
        auto* label = new QLabel(text, body);
        label->setWordWrap(true);
        label->setFont(look::howToUseTextFont());
        label->setAlignment(justify ? Qt::AlignJustify : Qt::AlignLeading);
        column->addWidget(label);
        m_instructions = label;
    }
    m_justify = justify;
    m_body = column;
    for (QWidget* child : children)
        column->addWidget(child);
    if (tutorial) {
        column->addSpacing(isLandscape(parent) ? look::howToUseTutorialGap
                                               : look::howToUseTutorialGapPortrait);
        auto* button = new QPushButton(s.HOWTO_clickToWatchTutorial(), body);
        button->setFont(look::howToUseButtonFont());
        button->setIcon(iconPixmap(icons::youtube, look::howToUseButtonIconSize, look::white));
        button->setIconSize(QSize(look::howToUseButtonIconSize, look::howToUseButtonIconSize));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: %3px; "
                                             "padding: %4px %5px; }")
                                  .arg(look::css(look::dangerText), look::css(look::white))
                                  .arg(look::howToUseButtonRadius)
                                  .arg(look::howToUseButtonPaddingY)
                                  .arg(look::howToUseButtonPaddingX));
        const QUrl link = *tutorial;
        connect(button, &QPushButton::clicked, button, [link] {
            if (!platform::UrlOpener::current().open(link))
                toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
        });
        column->addWidget(button, 0, Qt::AlignHCenter);
        m_tutorial = button;
    }
    column->addSpacing(look::howToUseClosingGap);
    m_marker = new WidgetTooltip(
        body, s.howToUse(), {.width = width, .tapToDismiss = false, .widgetSize = look::howToUseMarkerSize},
        this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* caption = new FitTextLabel(s.howToUse(), this);
    caption->setFont(look::howToUseCaptionFont());
    caption->setAlignment(Qt::AlignCenter);
    m_caption = caption;
    layout->addWidget(caption);
    layout->addSpacing(look::howToUseCaptionGap);
    layout->addWidget(m_marker, 0, Qt::AlignHCenter);
    onWindowResized(this, [this] {
        const bool landscape = isLandscape(this);
        m_caption->setVisible(landscape);
        setContentsMargins(0, 0, landscape ? look::howToUseEnd : 0, 0);
    });
}

void WidgetTooltip::setTitle(const QString& title) {
    m_title->setText(title);
}

void HowToUseTooltip::setText(const QString& text) {
    const S s = S::current();
    if (auto* label = qobject_cast<QLabel*>(m_instructions)) {
        label->setText(text);
        label->setVisible(!text.isEmpty());
    } else if (!text.isEmpty()) {
        auto* fresh = new QLabel(text);
        fresh->setWordWrap(true);
        fresh->setFont(look::howToUseTextFont());
        fresh->setAlignment(m_justify ? Qt::AlignJustify : Qt::AlignLeading);
        m_body->insertWidget(0, fresh);
        m_instructions = fresh;
    }
    static_cast<FitTextLabel*>(m_caption)->setText(s.howToUse());
    m_marker->setTitle(s.howToUse());
    if (auto* button = qobject_cast<QPushButton*>(m_tutorial))
        button->setText(s.HOWTO_clickToWatchTutorial());
}

} // namespace velmora

#include "moc_tooltips.cpp"
