#include "ui/tooltips.h"

#include "core/color.h"
#include "l10n/s.h"
#include "platform/url_opener.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

QList<QPointer<WidgetTooltip>>& openTooltips() {
    static QList<QPointer<WidgetTooltip>> list;
    return list;
}

QColor deriveTitleColor(const QColor& main) {
    const Argb lifted = AppTheme::lighten(main.rgba(), 80);
    return QColor::fromRgba(AppTheme::darken(lifted, 10));
}

} // namespace

WidgetTooltip::WidgetTooltip(QWidget* description, const QString& title, Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_titleColor(deriveTitleColor(AppTheme::palette().color1))
    , m_panel(new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)) {
    setCursor(Qt::PointingHandCursor);
    m_panel->setStyleSheet(QStringLiteral("QFrame { background: rgba(97,97,97,230); border-radius: 4px; }"));
    m_panel->setFixedWidth(m_options.width);
    auto* column = new QVBoxLayout(m_panel);
    const int side = isLandscape(parent) ? 16 : 8;
    column->setContentsMargins(side, 4, side, 6);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    auto* titleLabel = new FitTextLabel(title, m_panel);
    titleLabel->setFont(uiFont(18));
    titleLabel->setMinimumFontSize(12);
    titleLabel->setColor(m_titleColor);
    row->addWidget(titleLabel, 1);
    row->addSpacing(10);
    row->addWidget(new IconView(icons::circleQuestion, 18, QColor::fromRgba(0x3DFFFFFF), m_panel));
    column->addLayout(row);
    auto* line = new QFrame(m_panel);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,120); border-radius: 0;"));
    column->addSpacing(5);
    column->addWidget(line);
    column->addSpacing(4);
    if (description) {
        description->setParent(m_panel);
        description->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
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
    return m_options.warning ? QColor(0xFFE53935) : QColor(0xFFFF5722);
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
    paintIcon(painter, rect().translated(0, 2), m_options.warning ? icons::circleWarning : icons::circleQuestion,
              m_options.widgetSize, QColor::fromRgba(0x1F000000));
    paintIcon(painter, rect(), m_options.warning ? icons::circleWarning : icons::circleQuestion, m_options.widgetSize,
              iconColor());
}

void WidgetTooltip::open() {
    closeAll();
    m_panel->adjustSize();
    const QPoint above = mapToGlobal(QPoint(width() / 2 - m_panel->width() / 2, -m_panel->height() - 4));
    const QPoint below = mapToGlobal(QPoint(width() / 2 - m_panel->width() / 2, height() + 4));
    m_panel->move(above.y() >= 0 ? above : below);
    m_panel->show();
    m_open = true;
    m_closedByUser = false;
    openTooltips().append(this);
}

void WidgetTooltip::close() {
    m_closedByUser = true;
    m_panel->hide();
    m_open = false;
    openTooltips().removeAll(this);
}

void WidgetTooltip::closeAll() {
    const auto open = openTooltips();
    for (const auto& tooltip : open)
        if (tooltip) tooltip->close();
    openTooltips().clear();
}

void WidgetTooltip::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (m_open) close();
    else open();
}

bool WidgetTooltip::eventFilter(QObject* watched, QEvent* event) {
    // A tap on the panel closes it.
    if (watched == m_panel && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

HowToUseTooltip::HowToUseTooltip(const QString& text, bool justify, QList<QWidget*> children,
                                 std::optional<QUrl> tutorial, int width, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (!text.isEmpty()) {
        auto* label = new QLabel(text, body);
        label->setWordWrap(true);
        label->setFont(uiFont(14));
        label->setAlignment(justify ? Qt::AlignJustify : Qt::AlignLeading);
        column->addWidget(label);
    }
    for (QWidget* child : children) column->addWidget(child);
    if (tutorial) {
        column->addSpacing(isLandscape(parent) ? 17 : 10);
        auto* button = new QPushButton(QStringLiteral("\u25B6  ") + s.HOWTO_clickToWatchTutorial(), body);
        button->setFont(uiFont(13));
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: #F44336; color: white; border-radius: 10px; padding: 8px 14px; }"));
        const QUrl link = *tutorial;
        connect(button, &QPushButton::clicked, button, [link] {
            if (!platform::UrlOpener::current().open(link))
                toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
        });
        column->addWidget(button, 0, Qt::AlignHCenter);
        m_tutorial = button;
    }
    column->addSpacing(5);
    m_marker = new WidgetTooltip(body, s.howToUse(), {.width = width, .tapToDismiss = false, .widgetSize = 20}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* caption = new FitTextLabel(s.howToUse(), this);
    caption->setFont(uiFont(10));
    caption->setAlignment(Qt::AlignCenter);
    m_caption = caption;
    layout->addWidget(caption);
    layout->addSpacing(5);
    layout->addWidget(m_marker, 0, Qt::AlignHCenter);
    onWindowResized(this, [this] {
        const bool landscape = isLandscape(this);
        m_caption->setVisible(landscape);
        setContentsMargins(0, 0, landscape ? 20 : 0, 0);
    });
}

} // namespace velmora
