#include "navigation/template_detail_by_id.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "navigation/route_guards.h"
#include "navigation/screen_catalog.h"
#include "ui/custom_loading.h"

#include <QStackedLayout>

namespace velmora {

TemplateDetailById::TemplateDetailById(qint64 templateId, QWidget* parent)
    : QWidget(parent)
    , m_templateId(templateId)
    , m_stack(new QStackedLayout(this)) {
    auto* spinner = new SpinningLines(this);
    auto* centred = new QWidget(this);
    auto* column = new QVBoxLayout(centred);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(centred);
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> TemplateDetailById::load() {
    QPointer<TemplateDetailById> self(this);
    const auto response = co_await api::APICaller::instance().templates().getWhatsAppTemplate(m_templateId);
    if (!self) co_return;
    m_loading = false;
    const bool found = !response.failed() && response.entity();
    if (!found) {
        // A failed request has shown its own error; only a template that is not there says so here.
        bounceToParentNotFound(QStringLiteral("/whatsapp/templates"), !response.failed());
        co_return;
    }
    m_detail = ScreenCatalog::create({.screen = QStringLiteral("WhatsappTemplateDetailView"),
                                      .module = RouteModule::messaging,
                                      .id = m_templateId,
                                      .entity = QVariant::fromValue(*response.entity())});
    m_stack->addWidget(m_detail);
    m_stack->setCurrentWidget(m_detail);
}

} // namespace velmora

#include "moc_template_detail_by_id.cpp"
