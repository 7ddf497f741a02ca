#include "ui/list_state_panel.h"

#include "ui/buttons.h"
#include "ui/custom_loading.h"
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
    const bool loading = m_state == ListState::loading;
    m_stack->setCurrentWidget(loading ? m_spinner->parentWidget() : m_line);
    const bool visible =
        loading || (m_state != ListState::shown && (!text.isEmpty() || !m_retry->isHidden()));
    // Without a parent yet, showing would open a window of its own; the parent shows it.
    if (!visible)
        hide();
    else if (parentWidget())
        show();
}

} // namespace velmora

#include "moc_list_state_panel.cpp"
