#include "navigation/placeholder_page.h"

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
    auto* body = new QLabel(describeRequest(m_request));
    body->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A record or an editor is opened over its list; a back arrow leads there.
    const bool overList = m_request.id.has_value() || m_request.mode.has_value();
    m_frame = new TitleWidget(body, overList, m_request.screen, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
}

} // namespace velmora

#include "moc_placeholder_page.cpp"
