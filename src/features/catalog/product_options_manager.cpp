#include "features/catalog/product_options_manager.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/option_group_editor.h"
#include "features/catalog/option_groups.h"
#include "features/catalog/reuse_option_group.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/progress_line.h"
#include "ui/section_header.h"
#include "ui/toasts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace product_options_manager {
constexpr IconGlyph listIcon = solidIcon(0xF0CA);
constexpr IconGlyph linkIcon = solidIcon(0xF0C1);
} // namespace product_options_manager

ProductOptionsManager::ProductOptionsManager(ProductOptionsManagerController& controller,
                                             std::optional<qint64> productId, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_productId(productId) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::optionGap);
    m_header = new Header(QString(), product_options_manager::listIcon, this);
    column->addWidget(m_header);
    m_help = new QLabel(this);
    m_help->setWordWrap(true);
    m_help->setFont(look::optionSmallFont());
    m_help->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(m_help);
    auto* buttons = new QHBoxLayout;
    auto* newGroup = new QPushButton(this);
    newGroup->setObjectName(QStringLiteral("newGroup"));
    newGroup->setIcon(iconPixmap(icons::plus, look::optionIconSize, look::greyText));
    newGroup->setCursor(Qt::PointingHandCursor);
    connect(newGroup, &QPushButton::clicked, this, [this] { addNewGroup(); });
    m_newGroup = newGroup;
    auto* reuse = new QPushButton(this);
    reuse->setObjectName(QStringLiteral("reuseGroup"));
    reuse->setIcon(iconPixmap(product_options_manager::linkIcon, look::optionIconSize, look::greyText));
    reuse->setCursor(Qt::PointingHandCursor);
    connect(reuse, &QPushButton::clicked, this, [this] { QCoro::connect(reuseExisting(), this, [] {}); });
    m_reuse = reuse;
    buttons->addWidget(newGroup);
    buttons->addWidget(reuse);
    buttons->addStretch();
    column->addLayout(buttons);
    m_progress = new ProgressLine(this);
    m_progress->setBusy(true);
    m_progress->setFixedHeight(look::optionGap / 2);
    column->addWidget(m_progress);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("noOptions"));
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(m_empty);
    m_groups = new QVBoxLayout;
    m_groups->setSpacing(look::optionGap);
    column->addLayout(m_groups);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

void ProductOptionsManager::retranslate() {
    const S s = S::current();
    m_header->title()->setText(s.PRODUCTOPTIONS_title());
    m_help->setText(s.PRODUCTOPTIONS_help());
    m_newGroup->setText(s.PRODUCTOPTIONS_newGroup());
    m_reuse->setText(s.PRODUCTOPTIONS_reuseGroup());
    m_empty->setText(s.PRODUCTOPTIONS_noOptionsOnProduct());
}

void ProductOptionsManager::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_started) return;
    m_started = true;
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> ProductOptionsManager::load() {
    if (!m_productId) {
        m_controller.loaded = true;
        redraw();
        m_controller.markUnchanged();
        co_return;
    }
    QPointer<ProductOptionsManager> self(this);
    m_loading = true;
    redraw();
    const qint64 productId = *m_productId;
    const auto answer = co_await api::APICaller::instance().products().getProductOptions(productId);
    if (!self) co_return;
    if (!answer.failed()) {
        m_controller.groups = answer.entity() ? *answer.entity() : QList<ProductOptionEntity>{};
        m_controller.loaded = true;
    }
    m_loading = false;
    redraw();
    // As drawn: what the group editors make of the answer is no change of the merchant's.
    if (!answer.failed()) m_controller.markUnchanged();
}

bool ProductOptionsManager::refuseIfNotLoaded() {
    if (m_controller.loaded) return false;
    toastErrorShow(S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
    if (!m_loading) QCoro::connect(load(), this, [] {});
    return true;
}

void ProductOptionsManager::redraw() {
    m_progress->setVisible(m_loading);
    // Additions while the list is on its way would be replaced by it.
    m_newGroup->setEnabled(!m_loading);
    m_reuse->setEnabled(!m_loading);
    m_empty->setVisible(!m_loading && m_controller.groups.isEmpty());

    QList<qint64> ids;
    for (const ProductOptionEntity& g : m_controller.groups)
        ids.append(g.id.value_or(0));
    for (auto it = m_editors.begin(); it != m_editors.end();) {
        if (!ids.contains(it.key())) {
            // Its own button may be the one that removed it: it goes once that press is over.
            m_groups->removeWidget(it.value());
            it.value()->hide();
            it.value()->deleteLater();
            it = m_editors.erase(it);
        } else {
            ++it;
        }
    }
    for (int k = 0; k < ids.size(); ++k) {
        const qint64 id = ids[k];
        ProductOptionGroupEditor* editor = m_editors.value(id);
        if (!editor) {
            ProductOptionGroupEditor::Options options;
            options.onRemove = [this, id] { unlink(id); };
            options.onMoveUp = [this, id] { move(id, -1); };
            options.onMoveDown = [this, id] { move(id, +1); };
            options.showUsage = true;
            editor = new ProductOptionGroupEditor(m_controller, id, options, this);
            m_editors.insert(id, editor);
        }
        if (m_groups->indexOf(editor) != k) {
            m_groups->removeWidget(editor);
            m_groups->insertWidget(k, editor);
        }
        editor->redraw();
    }
}

void ProductOptionsManager::addNewGroup() {
    if (refuseIfNotLoaded()) return;
    ProductOptionEntity group;
    group.id = m_controller.nextTemporaryID();
    group.nameEn = QString();
    group.nameAr = QString();
    group.selectionType = 0;
    group.displaySlot = 1;
    group.minSelections = 0;
    group.values = QList<ProductOptionValueEntity>{};
    group.displayOrder = m_controller.groups.size();
    m_controller.groups.append(group);
    redraw();
}

QCoro::Task<> ProductOptionsManager::reuseExisting() {
    if (refuseIfNotLoaded()) co_return;
    QSet<qint64> excluded;
    for (const ProductOptionEntity& g : m_controller.groups)
        excluded.insert(g.id.value_or(0));
    QPointer<ProductOptionsManager> self(this);
    const std::function<void(const ProductOptionEntity&)> receive =
        [self](const ProductOptionEntity& picked) {
            if (!self) return;
            ProductOptionEntity group = picked;
            group.displayOrder = self->m_controller.groups.size();
            self->m_controller.groups.append(group);
            self->redraw();
        };
    co_await showReuseOptionGroupDialog(this, excluded, receive);
}

void ProductOptionsManager::move(qint64 groupId, int delta) {
    QList<ProductOptionEntity>& groups = m_controller.groups;
    qsizetype index = -1;
    for (qsizetype k = 0; k < groups.size(); ++k)
        if (groups[k].id.value_or(0) == groupId) index = k;
    if (index < 0) return;
    const qsizetype target = index + delta;
    if (target < 0 || target >= groups.size()) return;
    groups.move(index, target);
    for (qsizetype k = 0; k < groups.size(); ++k)
        groups[k].displayOrder = k;
    redraw();
}

void ProductOptionsManager::unlink(qint64 groupId) {
    QList<ProductOptionEntity>& groups = m_controller.groups;
    for (qsizetype k = 0; k < groups.size(); ++k)
        if (groups[k].id.value_or(0) == groupId) {
            groups.removeAt(k);
            break;
        }
    redraw();
}

} // namespace velmora::catalog

#include "moc_product_options_manager.cpp"
