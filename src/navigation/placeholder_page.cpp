#include "navigation/placeholder_page.h"

#include "navigation/router.h"
#include "ui/title_widget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

QString describeRequest(const ScreenRequest& request) {
    QStringList facts;
    if (request.mode) facts << toString(*request.mode);
    if (request.orderId) facts << QString::number(*request.orderId);
    if (request.id) facts << QString::number(*request.id);
    if (request.initialTabIndex) facts << QStringLiteral("tab %1").arg(*request.initialTabIndex);
    for (auto it = request.values.cbegin(); it != request.values.cend(); ++it)
        facts << it.key() + u' ' + it.value().toString();
    if (request.entity.isValid()) facts << QString::fromLatin1(request.entity.typeName());
    return facts.join(QStringLiteral(" · "));
}

PlaceholderPage::PlaceholderPage(ScreenRequest request, QWidget* parent)
    : QWidget(parent)
    , m_request(std::move(request)) {
    setObjectName(m_request.screen);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A record or an editor is opened over its list; a back arrow leads there.
    buildFrame(m_request.id.has_value() || m_request.mode.has_value());
}

void PlaceholderPage::buildFrame(bool showBack) {
    auto* body = new QLabel(describeRequest(m_request));
    body->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* frame = new TitleWidget(body, showBack, m_request.screen, this);
    if (m_frame) {
        delete layout()->replaceWidget(m_frame, frame); // the layout hands back the old item
        m_frame->deleteLater();
    } else {
        layout()->addWidget(frame);
    }
    m_frame = frame;
}

void PlaceholderPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_frame->backArrow()) return;
    // Opened over another page (from a menu, a button, a notification), the page leads back to it. A page
    // that is its stack's first, or that stands inside another screen's frame, has nowhere to lead.
    RoutePage* page = nullptr;
    for (QWidget* w = parentWidget(); w && !page; w = w->parentWidget()) {
        if (qobject_cast<TitleWidget*>(w)) return;
        page = qobject_cast<RoutePage*>(w);
    }
    Router* router = nullptr;
    for (QWidget* w = page ? page->parentWidget() : nullptr; w && !router; w = w->parentWidget())
        router = qobject_cast<Router*>(w);
    if (!router || router->pages().indexOf(page) < 1) return;
    buildFrame(true);
    page->adoptFrames();
}

} // namespace velmora

#include "moc_placeholder_page.cpp"
