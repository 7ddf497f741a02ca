#include "ui/list_state_panel.h"

#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

ListStatePanel::ListStatePanel(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
    , m_spinner(new SpinningLines)
    , m_line(new QWidget)
    , m_text(new QLabel(m_line))
    , m_retry(dialogTextButton(QString(), look::infoText, look::dialogNoFont(), true, m_line)) {
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->setContentsMargins(0, look::listStatePadding, 0, look::listStatePadding);
    spinnerColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerBox);

    auto* column = new QVBoxLayout(m_line);
    column->setContentsMargins(look::listStatePadding, look::listStatePadding, look::listStatePadding,
                               look::listStatePadding);
    column->setSpacing(look::listStateGap);
    m_text->setObjectName(QStringLiteral("listStateText"));
    m_text->setFont(look::listStateFont());
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::listStateText)));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    m_retry->setObjectName(QStringLiteral("listStateRetry"));
    column->addWidget(m_retry, 0, Qt::AlignCenter);
    m_stack->addWidget(m_line);
    connect(m_retry, &QPushButton::clicked, this, &ListStatePanel::retryRequested);
    redraw();
}

void ListStatePanel::setTexts(ListStateTexts texts) {
    m_texts = std::move(texts);
    redraw();
}

void ListStatePanel::setEmptyLook(const ListEmptyLook& look, QWidget* action) {
    auto* column = static_cast<QVBoxLayout*>(m_line->layout());
    if (look.padding >= 0)
        column->setContentsMargins(look::listStatePadding, look.padding, look::listStatePadding,
                                   look.padding);
    if (look.gap >= 0) column->setSpacing(look.gap);
    if (look.centred && column->itemAt(0)->widget()) {
        column->insertStretch(0, 1);
        column->addStretch(1);
    }
    if (look.icon.codePoint != 0 && !m_icon) {
        m_icon = new IconView(look.icon, look.iconSize, look.iconColour, m_line);
        m_icon->setObjectName(QStringLiteral("listStateIcon"));
        column->insertWidget(column->indexOf(m_text), m_icon, 0, Qt::AlignHCenter);
    }
    if (!m_heading) {
        m_heading = new QLabel(m_line);
        m_heading->setObjectName(QStringLiteral("listStateHeading"));
        m_heading->setAlignment(Qt::AlignCenter);
        m_heading->setWordWrap(true);
        column->insertWidget(column->indexOf(m_text), m_heading);
    }
    if (look.headingFont) m_heading->setFont(*look.headingFont);
    if (look.headingColour.isValid())
        m_heading->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look.headingColour)));
    if (look.font) m_text->setFont(*look.font);
    if (look.textColour.isValid())
        m_text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look.textColour)));
    if (action && action != m_action) {
        delete m_action;
        m_action = action;
        column->insertWidget(column->indexOf(m_text) + 1, m_action, 0, Qt::AlignHCenter);
    }
    redraw();
}

void ListStatePanel::setState(ListState state) {
    m_state = state;
    redraw();
}

void ListStatePanel::redraw() {
    const bool failed = m_state == ListState::failed;
    const QString text = failed ? m_texts.failed : m_texts.empty;
    m_text->setText(text);
    m_retry->setText(m_texts.retry);
    m_retry->setVisible(failed && !m_texts.retry.isEmpty());
    // The empty state's own parts stand only over an empty list.
    const bool empty = m_state == ListState::empty;
    if (m_icon) m_icon->setVisible(empty);
    if (m_heading) {
        m_heading->setText(m_texts.heading);
        m_heading->setVisible(empty && !m_texts.heading.isEmpty());
    }
    if (m_action) m_action->setVisible(empty);
    const bool loading = m_state == ListState::loading;
    m_stack->setCurrentWidget(loading ? m_spinner->parentWidget() : m_line);
    const bool visible = loading || (m_state != ListState::shown &&
                                     (!text.isEmpty() || !m_retry->isHidden() || (empty && m_action)));
    // Without a parent yet, showing would open a window of its own; the parent shows it.
    if (!visible)
        hide();
    else if (parentWidget())
        show();
}

} // namespace velmora

#include "moc_list_state_panel.cpp"
