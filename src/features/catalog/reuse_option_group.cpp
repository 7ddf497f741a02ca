#include "features/catalog/reuse_option_group.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/option_groups.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <qcoro/qcorosignal.h>

namespace velmora::catalog {

namespace reuse_option_group {
constexpr IconGlyph linkIcon = solidIcon(0xF0C1);
constexpr IconGlyph magnifier = solidIcon(0xF002);
} // namespace reuse_option_group

QString reuseGroupSummary(const ProductOptionEntity& group, const S& s) {
    QString line = isCheckboxGroup(group) ? s.PRODUCTOPTIONS_multiChoice() : s.PRODUCTOPTIONS_singleChoice();
    QStringList names;
    for (const ProductOptionValueEntity& v : group.values.value_or(QList<ProductOptionValueEntity>{}))
        if (const QString name = v.localizedName(); !name.isEmpty()) names.append(name);
    if (!names.isEmpty()) line += QStringLiteral(" — ") + names.join(QStringLiteral(" · "));
    return line;
}

ReuseOptionGroupPicker::ReuseOptionGroupPicker(QSet<qint64> excludedIds,
                                               std::function<void(const ProductOptionEntity&)> onPicked,
                                               QWidget* parent)
    : QWidget(parent)
    , m_excluded(std::move(excludedIds))
    , m_onPicked(std::move(onPicked)) {
    setFixedSize(look::reuseBodyWidth, look::reuseBodyHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("groupSearch"));
    m_search->addAction(iconPixmap(reuse_option_group::magnifier, look::pickerIconSize, look::greyText),
                        QLineEdit::TrailingPosition);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { QCoro::connect(load(), this, [] {}); });
    column->addWidget(m_search);

    // The state panel (the spinner while the groups load, or the empty text), else the groups.
    m_area = new QStackedWidget(this);
    m_state = new ListStatePanel(m_area);
    m_state->setObjectName(QStringLiteral("groupsState"));
    m_state->setEmptyLook({.textColour = look::greyText, .centred = true});
    m_area->addWidget(m_state);
    auto* scroll = new QScrollArea(m_area);
    // The rows' buttons take the focus; the scroll area around them is no stop of its own (it still
    // scrolls the focused button into view).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    scroll->setWidget(list);
    m_area->addWidget(scroll);
    column->addWidget(m_area, 1);

    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    QCoro::connect(load(), this, [] {});
}

void ReuseOptionGroupPicker::retranslate() {
    m_search->setPlaceholderText(S::current().PRODUCTOPTIONS_search());
    m_state->setTexts({.empty = S::current().PRODUCTOPTIONS_noGroupsYet()});
    redraw();
}

QCoro::Task<> ReuseOptionGroupPicker::load() {
    QPointer<ReuseOptionGroupPicker> self(this);
    const quint64 serial = ++m_serial;
    m_loading = true;
    redraw();
    const std::optional<QString> search = m_search->text();
    const auto answer = co_await api::APICaller::instance().products().getMerchantOptionGroups(search);
    if (!self || serial != m_serial) co_return; // only the latest search is shown
    m_groups.clear();
    if (const QList<ProductOptionEntity>* groups = answer.entity())
        for (const ProductOptionEntity& g : *groups)
            if (!m_excluded.contains(g.id.value_or(0))) m_groups.append(g);
    m_loading = false;
    redraw();
}

void ReuseOptionGroupPicker::redraw() {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_loading || m_groups.isEmpty()) {
        m_state->setState(m_loading ? ListState::loading : ListState::empty);
        m_area->setCurrentWidget(m_state);
        return;
    }
    const S s = S::current();
    QWidget* list = m_rows->parentWidget();
    for (int k = 0; k < m_groups.size(); ++k) {
        const ProductOptionEntity& g = m_groups[k];
        if (k > 0) {
            auto* divider = new QFrame(list);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
            m_rows->addWidget(divider);
        }
        auto* row = new QWidget(list);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(look::pickerRowPadding, look::pickerRowPadding, look::pickerRowPadding,
                                 look::pickerRowPadding);
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(g.localizedName(), row);
        title->setFont(look::optionHeadingFont());
        texts->addWidget(title);
        auto* subtitle = new QLabel(reuseGroupSummary(g, s) + u'\n' + optionGroupUsage(g, s), row);
        subtitle->setObjectName(QStringLiteral("groupSubtitle"));
        subtitle->setFont(look::optionSmallFont());
        subtitle->setWordWrap(true);
        subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        texts->addWidget(subtitle);
        line->addLayout(texts, 1);
        auto* add = new QPushButton(s.PRODUCTOPTIONS_select(), row);
        add->setObjectName(QStringLiteral("addGroup"));
        add->setCursor(Qt::PointingHandCursor);
        const ProductOptionEntity group = g;
        connect(add, &QPushButton::clicked, this, [this, group] {
            if (m_onPicked) m_onPicked(group);
            emit picked();
        });
        line->addWidget(add, 0, Qt::AlignVCenter);
        m_rows->addWidget(row);
    }
    m_rows->addStretch();
    m_area->setCurrentIndex(1);
}

QCoro::Task<> showReuseOptionGroupDialog(QWidget* context, QSet<qint64> excludedIds,
                                         std::function<void(const ProductOptionEntity&)> onPicked) {
    auto* picker = new ReuseOptionGroupPicker(std::move(excludedIds), std::move(onPicked));
    AlertDialog* dialog = customAlertDialog({picker}, context, reuse_option_group::linkIcon,
                                            S::current().PRODUCTOPTIONS_reuseGroup());
    if (!dialog) {
        delete picker;
        co_return;
    }
    QObject::connect(picker, &ReuseOptionGroupPicker::picked, dialog, &AlertDialog::closeDialog);
    picker->searchField()->setFocus();
    co_await untilClosed(dialog);
}

} // namespace velmora::catalog

#include "moc_reuse_option_group.cpp"
