#include "features/catalog/variant_groups.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_lists.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/product_search.h"
#include "features/catalog/variant_screens.h"
#include "features/media/product_picking.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "net/remote_picture.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"
#include "ui/wrap_layout.h"

#include <QCoroCore>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace variant_groups {

constexpr IconGlyph kCubeIcon = solidIcon(0xF1B2);        // cube
constexpr IconGlyph kCheckCircleIcon = solidIcon(0xF058); // circle-check

QString searchKey(const VariantGroupEntity& group, int position) {
    return QStringLiteral("group_search_%1_%2").arg(group.groupID.value_or(0)).arg(position);
}

QWidget* panel(const QColor& fill, QWidget* parent) {
    auto* box =
        new Panel({.fill = fill, .border = QColor(), .radius = qreal(look::variantChipRadius)}, parent);
    box->setObjectName(QStringLiteral("slotPanel"));
    return box;
}

QLabel* text(const QString& value, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(value, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(colour)));
    return l;
}

// The card's coloured stripe along its start edge.
class Stripe : public QWidget {
public:
    explicit Stripe(QColor colour)
        : m_colour(colour) {
        setFixedWidth(look::groupStripeWidth);
        setObjectName(QStringLiteral("stripe"));
    }
    [[nodiscard]] QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

} // namespace variant_groups

std::optional<QList<QList<VariantAttributeEntity>>> resolveGroupAttributes(const FullVariantEntity& full) {
    QList<VariantAttributeEntity> all;
    for (const VariantEntity& v : full.variantsDTOs.value_or(QList<VariantEntity>{}))
        all.append(v.attributeDTOs.value_or(QList<VariantAttributeEntity>{}));
    QList<QList<VariantAttributeEntity>> out;
    for (const VariantGroupEntity& group : full.attributeGroupsDTOs.value_or(QList<VariantGroupEntity>{})) {
        QList<VariantAttributeEntity> named;
        for (qint64 id : group.attributesIDs.value_or(QList<qint64>{})) {
            const auto found = std::find_if(all.begin(), all.end(),
                                            [id](const VariantAttributeEntity& a) { return a.id == id; });
            if (found == all.end()) return std::nullopt;
            named.append(*found);
        }
        out.append(named);
    }
    return out;
}

QList<int> visibleGroupIndices(const QList<VariantGroupEntity>& groups, bool unassignedOnly) {
    QList<int> shown;
    for (int i = 0; i < groups.size(); ++i)
        if (!unassignedOnly || !groups[i].targetProductID) shown << i;
    return shown;
}

QColor groupStripeColour(const VariantGroupEntity& group) {
    return group.targetProductID ? look::groupAssigned : look::groupUnassigned;
}

std::optional<QString> secondName(const std::optional<QString>& en, const std::optional<QString>& ar) {
    if (StoreLanguages::isSingle()) return std::nullopt;
    const QString locale = SessionFacts::currentLocale();
    const QString shown = StoreLanguages::pick(en, ar, locale).trimmed();
    const QString other = (locale == u"ar" ? en : ar).value_or(QString()).trimmed();
    if (other.isEmpty() || other == shown) return std::nullopt;
    return other;
}

EditVariantGroups::EditVariantGroups(std::function<QString()> title, VariantCollectionEntity collection,
                                     QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_collection(std::move(collection)) {
    m_unassigned = new CustomSwitch([this](bool on) { setUnassignedOnly(on); }, false,
                                    {.title = S::current().EDITVARIANTGROUPS_showUnassignedOnly()});
    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addStretch(1);
    topRow->addWidget(m_unassigned);

    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(look::editorPadding, look::editorPadding, look::editorPadding,
                               look::editorPadding);
    column->setSpacing(look::editorGap);
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(look::editorGap);
    column->addLayout(m_cards);
    m_empty = new QWidget(m_body);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    auto* check = new IconView(variant_groups::kCheckCircleIcon, look::groupEmptyIconSize,
                               look::groupAssigned, m_empty);
    emptyColumn->addWidget(check, 0, Qt::AlignHCenter);
    auto* done = new QLabel(m_empty);
    done->setObjectName(QStringLiteral("allAssigned"));
    done->setAlignment(Qt::AlignCenter);
    done->setFont(look::listEmptyFont());
    emptyColumn->addWidget(done);
    column->addWidget(m_empty);
    column->addStretch(1);
    auto* scroll = transparentScroll(m_body);
    m_body->setAutoFillBackground(false);

    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame = new TitleWidget(scroll, true, m_title(),
                              {.botChild = m_submit, .loadingBoolToCheck = true, .topChild = top}, this);
    m_frame->setLoading(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    onWindowResized(this, [this] {
        if (m_loaded && isLandscape(this) != m_wide) redraw();
    });
    if (m_collection.id) QCoro::connect(load(), this, [] {});
}

void EditVariantGroups::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(m_title());
    m_unassigned->title()->setText(s.EDITVARIANTGROUPS_showUnassignedOnly());
    m_empty->findChild<QLabel*>(QStringLiteral("allAssigned"))->setText(s.EDITVARIANTGROUPS_allAssigned());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
}

QCoro::Task<> EditVariantGroups::load() {
    QPointer<EditVariantGroups> self(this);
    const auto response =
        co_await api::APICaller::instance().products().getVariantCollectionGroups(*m_collection.id);
    if (!self || response.failed()) co_return; // no card, no switch, no Submit: the page keeps its loader
    const FullVariantEntity full = response.entity() ? *response.entity() : FullVariantEntity{};
    const auto attributes = resolveGroupAttributes(full);
    if (!attributes) {
        toastErrorShow(S::current().EDITVARIANTGROUPS_anErrorOccurredPleaseContactCustomerService());
        co_return;
    }
    m_groups = full.attributeGroupsDTOs.value_or(QList<VariantGroupEntity>{});
    m_attributes = *attributes;
    m_loaded = true;
    m_frame->setLoading(false);
    redraw();
}

QList<int> EditVariantGroups::shownCards() const {
    return m_cardOf.keys();
}

void EditVariantGroups::setUnassignedOnly(bool on) {
    m_unassignedOnly = on;
    m_unassigned->setValue(on);
    redraw();
}

void EditVariantGroups::assign(int group, const ProductEntity& product) {
    if (group < 0 || group >= m_groups.size()) return;
    m_groups[group].targetProduct = product;
    m_groups[group].targetProductID = product.id;
    redraw();
}

void EditVariantGroups::clear(int group) {
    if (group < 0 || group >= m_groups.size()) return;
    m_groups[group].targetProduct.reset();
    m_groups[group].targetProductID.reset();
    redraw();
}

QCoro::Task<> EditVariantGroups::pickProduct(int group) {
    QPointer<EditVariantGroups> self(this);
    const std::optional<ProductEntity> none;
    const QString suffix = QStringLiteral("home");
    const std::optional<ProductEntity> picked = co_await media::pickProduct(none, suffix);
    if (self && picked) assign(group, *picked);
}

void EditVariantGroups::redraw() {
    if (!m_loaded) return;
    m_wide = isLandscape(this);
    // The typed texts survive the new cards.
    for (QWidget* card : m_cardOf)
        for (auto* field : card->findChildren<CustomProductSearch*>())
            m_typed.insert(field->objectName(), field->input()->text());
    // A card may be the one whose button asked for this: it goes once its handler has returned.
    for (QWidget* card : m_cardOf) {
        card->hide();
        card->deleteLater();
    }
    m_cardOf.clear();
    m_unassigned->parentWidget()->setVisible(!m_groups.isEmpty());
    const QList<int> shown = visibleGroupIndices(m_groups, m_unassignedOnly);
    for (int group : shown) {
        QWidget* card = buildCard(group, m_wide);
        m_cards->addWidget(card);
        m_cardOf.insert(group, card);
    }
    m_empty->setVisible(m_unassignedOnly && !m_groups.isEmpty() && shown.isEmpty());
}

QWidget* EditVariantGroups::buildCard(int group, bool wide) {
    using namespace variant_groups;
    const VariantGroupEntity& g = m_groups[group];
    auto* card = new Panel({.border = QColor(), .radius = qreal(look::variantChipRadius)});
    card->setObjectName(QStringLiteral("combinationCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, look::variantCellPadding, 0);
    row->addWidget(new Stripe(groupStripeColour(g)));
    auto* content = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    content->setContentsMargins(look::variantCellPadding, look::variantCellPadding, 0,
                                look::variantCellPadding);
    auto* pills = new QWidget(card);
    auto* flow = new WrapLayout(pills, look::variantChipGap, look::variantChipGap);
    const QList<VariantAttributeEntity>& attributes = m_attributes.value(group);
    for (int k = 0; k < attributes.size(); ++k) {
        if (k > 0) flow->addWidget(new IconView(icons::xmark, look::groupCrossSize, look::greyText, pills));
        flow->addWidget(namePill(attributes[k].attributeNameEn.value_or(QString()),
                                 attributes[k].attributeNameAr.value_or(QString()), look::variantChipFill,
                                 pills));
    }
    if (g.targetProductID) {
        auto* badge = text(QStringLiteral("\u2713 ") + S::current().EDITVARIANTGROUPS_assigned(),
                           look::variantChipFont(), look::groupAssigned, pills);
        badge->setObjectName(QStringLiteral("assignedBadge"));
        flow->addWidget(badge);
    }
    content->addWidget(pills, wide ? 3 : 0);
    content->addWidget(productSlot(group, wide), wide ? 5 : 0);
    row->addLayout(content, 1);
    return card;
}

QWidget* EditVariantGroups::productSlot(int group, bool wide) {
    using namespace variant_groups;
    const S s = S::current();
    const VariantGroupEntity& g = m_groups[group];
    if (g.targetProduct) {
        const ProductEntity& p = *g.targetProduct;
        auto* box = panel(look::groupAssignedPanel, nullptr);
        box->setObjectName(QStringLiteral("assignedTile"));
        auto* row = new QHBoxLayout(box);
        row->addWidget(squarePicture(firstPhotoAddress(p), look::groupPhotoSide, 2 * look::groupPhotoSide,
                                     true, look::tagThumbMissingSize));
        auto* names = new QVBoxLayout;
        names->addWidget(
            text(StoreLanguages::pick(p.productNameEn, p.productNameAr, SessionFacts::currentLocale()),
                 look::variantNameFont(), look::variantNameText, box));
        if (const auto second = secondName(p.productNameEn, p.productNameAr))
            names->addWidget(text(*second, look::variantChipSecondFont(), look::greyText, box));
        row->addLayout(names, 1);
        auto* remove = new ActionButton(look::accentRed, icons::xmark, [this, group] { clear(group); },
                                        {.title = s.EDITVARIANTGROUPS_removeProduct(),
                                         .size = look::variantSmallButton,
                                         .iconSize = look::variantSmallIcon});
        remove->setObjectName(QStringLiteral("removeProduct"));
        row->addWidget(remove);
        return box;
    }
    auto* box = panel(look::groupUnassignedPanel, nullptr);
    auto* picker = new ActionButton(&DashboardPalette::color1, kCubeIcon,
                                    [this, group] { QCoro::connect(pickProduct(group), this, [] {}); },
                                    {.title = s.EDITVARIANTGROUPS_assignProduct(),
                                     .size = look::listActionSize,
                                     .iconSize = look::listActionIconSize});
    picker->setObjectName(QStringLiteral("assignProduct"));
    auto* search =
        new CustomProductSearch({.onSelected = [this, group](const std::optional<ProductEntity>& product) {
            // Cleared, the field calls with nothing: the group keeps what it has.
            if (!product) return;
            const ProductEntity chosen = *product;
            QMetaObject::invokeMethod(
                this, [this, group, chosen] { assign(group, chosen); }, Qt::QueuedConnection);
        }});
    const QString key = searchKey(g, group);
    search->setObjectName(key);
    if (m_typed.contains(key)) search->input()->setText(m_typed.value(key));
    if (wide) {
        auto* row = new QHBoxLayout(box);
        row->addWidget(search, 1);
        row->addWidget(picker);
    } else {
        auto* column = new QVBoxLayout(box);
        auto* line = new QHBoxLayout;
        line->addWidget(text(s.EDITVARIANTGROUPS_noProductAssigned(), look::variantChipFont(),
                             look::groupUnassignedText, box),
                        1);
        line->addWidget(picker);
        column->addLayout(line);
        column->addWidget(search);
    }
    return box;
}

QCoro::Task<> EditVariantGroups::save() {
    QPointer<EditVariantGroups> self(this);
    if (!m_loaded) co_return;
    if (!m_collection.id) {
        toastErrorShow(S::current().EDITVARIANTGROUPS_collectionIdNull());
        co_return;
    }
    LoadingHold hold(this);
    // A copy goes: the cards keep their products.
    QList<VariantGroupEntity> sent = m_groups;
    const qint64 id = *m_collection.id;
    const auto result =
        co_await api::APICaller::instance().products().updateVariantCollectionGroups(id, sent);
    if (!self || result.failed()) co_return;
    hold.release();
    const QString done = S::current().EDITVARIANTGROUPS_variantGroupsUpdatedSuccessfully();
    if (Router* router = Router::root()) router->back();
    toastSuccessShow(done);
}

} // namespace velmora::catalog

#include "moc_variant_groups.cpp"
