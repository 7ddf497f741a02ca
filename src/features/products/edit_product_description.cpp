#include "features/products/edit_product_description.h"

#include "features/products/html_editor_pane.h"
#include "features/products/products_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora::products {

EditProductDescription::EditProductDescription(std::function<QString()> title, QString initialHtml, bool rtl,
                                               std::function<void(const QString&)> onReturn, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_initialHtml(std::move(initialHtml))
    , m_onReturn(std::move(onReturn)) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new FullPageEditorTopBar(
        m_title ? m_title() : QString(), [this] { QCoro::connect(saveAndReturn(), this, [] {}); }, this);
    column->addWidget(m_bar);
    m_pane = new HtmlEditorPane(m_initialHtml, rtl, this);
    column->addWidget(m_pane, 1);
    auto* bottom = new QWidget(this);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(look::productEditorPadding, look::productEditorRowGap,
                                  look::productEditorPadding, look::productEditorRowGap);
    auto* confirm = new SubmitButton(
        S::current().confirm(), [this] { QCoro::connect(saveAndReturn(), this, [] {}); }, true, std::nullopt,
        bottom);
    confirm->setObjectName(QStringLiteral("confirmDescription"));
    m_confirm = confirm;
    bottomRow->addWidget(confirm);
    column->addWidget(bottom);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

void EditProductDescription::retranslate() {
    if (m_title) m_bar->title()->setText(m_title());
    auto* confirm = static_cast<SubmitButton*>(m_confirm);
    confirm->setText(S::current().confirm());
    confirm->label()->setText(S::current().confirm());
}

bool EditProductDescription::open(std::function<QString()> title, QString initialHtml, bool rtl,
                                  std::function<void(const QString&)> onReturn) {
    Router* router = Router::root();
    if (!router) return false;
    auto* page =
        new EditProductDescription(std::move(title), std::move(initialHtml), rtl, std::move(onReturn));
    router->pushBuilt(page);
    page->m_pane->setFocus();
    return true;
}

QCoro::Task<> EditProductDescription::saveAndReturn() {
    QPointer<EditProductDescription> self(this);
    if (m_returning) co_return;
    m_returning = true;
    QPointer<HtmlEditorPane> pane(m_pane);
    QString html = m_initialHtml;
    if (pane) html = co_await pane->getHtml();
    if (!self) co_return;
    Router* router = Router::root();
    const RoutePage* top = router ? router->currentPage() : nullptr;
    if (!top || !top->isAncestorOf(this)) co_return;
    // The form takes the text before the page goes.
    if (m_onReturn) m_onReturn(html);
    router->back(QVariant(html));
}

void EditProductDescription::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        QCoro::connect(saveAndReturn(), this, [] {});
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velmora::products

#include "moc_edit_product_description.cpp"
