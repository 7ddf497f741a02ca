#include "features/subscriptions/subscription_features.h"

#include "features/subscriptions/store_plans_rules.h"
#include "features/subscriptions/subscriptions_look.h"
#include "frame/status_marks.h"
#include "l10n/inline_text.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_font.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::subscriptions {

namespace subscription_features {

struct Group {
    const char* key;
    l10n::InlineText title;
    IconGlyph icon;
};

const QList<Group>& groups() {
    static const QList<Group> all{
        {"limits", {.en = "Plan Limits", .ar = "حدود الباقة"}, solidIcon(0xF625)},
        {"catalog", {.en = "Catalog & Products", .ar = "الكتالوج والمنتجات"}, solidIcon(0xF466)},
        {"storefront", {.en = "Storefront", .ar = "المتجر"}, solidIcon(0xF54E)},
        {"inventory", {.en = "Inventory", .ar = "المخزون"}, solidIcon(0xF494)},
        {"discounts", {.en = "Discounts & Marketing", .ar = "الخصومات والتسويق"}, solidIcon(0xF02B)},
        {"delivery", {.en = "Delivery", .ar = "التوصيل"}, solidIcon(0xF0D1)},
        {"payments", {.en = "Payments & Billing", .ar = "المدفوعات والفوترة"}, solidIcon(0xF09D)},
    };
    return all;
}

struct Counter {
    l10n::InlineText label;
    std::optional<qint64> SubscriptionPlanEntity::*field;
};

const QList<Counter>& counters() {
    static const QList<Counter> all{
        {{.en = "Inventories", .ar = "مخازن"}, &SubscriptionPlanEntity::allowedInventories},
        {{.en = "Branches", .ar = "فروع"}, &SubscriptionPlanEntity::allowedBranches},
        {{.en = "POS", .ar = "نقاط بيع"}, &SubscriptionPlanEntity::allowedPOSs},
        {{.en = "Admins", .ar = "مشرفين"}, &SubscriptionPlanEntity::allowedAdmins},
    };
    return all;
}

struct Feature {
    const char* group;
    l10n::InlineText label;
    std::optional<bool> SubscriptionPlanEntity::*flag;
};

const QList<Feature>& features() {
    using P = SubscriptionPlanEntity;
    static const QList<Feature> all{
        {"catalog", {.en = "Classifications", .ar = "التصنيفات"}, &P::supportClassifications},
        {"catalog", {.en = "Variants", .ar = "المتغيرات"}, &P::supportVariants},
        {"catalog", {.en = "Tags", .ar = "الوسوم"}, &P::supportTags},
        {"catalog", {.en = "Brands", .ar = "العلامات التجارية"}, &P::supportBrands},
        {"catalog",
         {.en = "Multiple Product Media", .ar = "وسائط متعددة للمنتج"},
         &P::supportMultipleProductMedia},
        {"catalog", {.en = "Digital Products", .ar = "المنتجات الرقمية"}, &P::supportDigitalProducts},
        {"catalog", {.en = "Rich Description", .ar = "وصف منسّق"}, &P::supportRichDescriptionHtml},
        {"catalog", {.en = "Export / Import", .ar = "تصدير واستيراد"}, &P::supportExportImport},
        {"storefront", {.en = "Page Structure", .ar = "هيكل الصفحة"}, &P::supportPageStructure},
        {"storefront", {.en = "Theming", .ar = "تصميم المتجر"}, &P::supportTheming},
        {"storefront", {.en = "SEO", .ar = "تحسين محركات البحث"}, &P::supportSEO},
        {"storefront", {.en = "Full Domain", .ar = "نطاق كامل"}, &P::supportFullDomain},
        {"storefront", {.en = "Customers List", .ar = "قائمة العملاء"}, &P::supportCustomersList},
        {"storefront", {.en = "WhatsApp OTP", .ar = "تحقق واتساب"}, &P::supportWhatsappOTP},
        {"inventory",
         {.en = "Inventory Transactions", .ar = "حركات المخزون"},
         &P::supportInventoryTransactions},
        {"inventory", {.en = "Inventory Transfers", .ar = "تحويلات المخزون"}, &P::supportInventoryTransfers},
        {"inventory", {.en = "Supply Orders", .ar = "أوامر التوريد"}, &P::supportSupplyOrders},
        {"discounts", {.en = "Discounts & Coupons", .ar = "الخصومات والكوبونات"}, &P::supportDiscounts},
        {"discounts",
         {.en = "Advanced Discounts (Target Price & Promo Link)",
          .ar = "الخصومات المتقدمة (السعر المستهدف والرابط الترويجي)"},
         &P::supportAdvancedDiscounts},
        {"discounts",
         {.en = "Discount Conditions (Minimum Order & Payment Methods)",
          .ar = "شروط الخصم (الحد الأدنى وطرق الدفع)"},
         &P::supportDiscountConditions},
        {"discounts", {.en = "Marketing", .ar = "التسويق"}, &P::supportMarketing},
        {"delivery", {.en = "Delivery", .ar = "التوصيل"}, &P::supportDelivery},
        {"delivery", {.en = "Advanced Delivery", .ar = "التوصيل المتقدم"}, &P::supportAdvancedDelivery},
        {"payments", {.en = "Payment Gateways", .ar = "بوابات الدفع"}, &P::supportPaymentGateways},
        {"payments",
         {.en = "Show Prices in Multiple Currencies", .ar = "عرض الأسعار بعدة عملات"},
         &P::supportMultipleCurrencies},
        {"payments", {.en = "Invoices", .ar = "الفواتير"}, &P::supportInvoices},
        {"payments", {.en = "VAT", .ar = "ضريبة القيمة المضافة"}, &P::supportVat},
    };
    return all;
}

constexpr l10n::InlineText kCompare{.en = "Compare Features", .ar = "قارن الميزات"};
constexpr l10n::InlineText kPlanName{.en = "Plan Name", .ar = "اسم الباقة"};
constexpr l10n::InlineText kOrders{.en = "Orders per month", .ar = "الطلبات شهرياً"};
constexpr l10n::InlineText kUnlimited{.en = "Unlimited", .ar = "غير محدود"};
constexpr l10n::InlineText kFeaturesIncluded{.en = "Features included: ", .ar = "الميزات المشمولة: "};
constexpr l10n::InlineText kOf{.en = " of ", .ar = " من "};
constexpr IconGlyph kListIcon = solidIcon(0xF03A);
constexpr IconGlyph kCheck = solidIcon(0xF00C);

QString groupTitle(const QString& key) {
    for (const Group& group : groups())
        if (key == QLatin1String(group.key)) return group.title.text();
    return key;
}

IconGlyph groupIcon(const QString& key) {
    for (const Group& group : groups())
        if (key == QLatin1String(group.key)) return group.icon;
    return solidIcon(0xF058);
}

QLabel* cell(const QString& text, const QFont& font, const QColor& color, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setContentsMargins(look::featuresCellPadding, look::featuresCellPadding, look::featuresCellPadding,
                              look::featuresCellPadding);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

} // namespace subscription_features

QString featuresLabel() {
    return subscription_features::kCompare.text();
}

QList<ComparisonRow> comparisonRows(const QList<SubscriptionPlanEntity>& plans) {
    using namespace subscription_features;
    QList<ComparisonRow> rows;
    if (plans.isEmpty()) return rows;
    ComparisonRow header{.label = kPlanName.text()};
    for (const SubscriptionPlanEntity& plan : plans) {
        header.cells << planName(plan);
        header.included << std::nullopt;
    }
    rows << header;
    for (const Group& group : groups()) {
        const QString key = QLatin1String(group.key);
        rows << ComparisonRow{.group = key, .label = group.title.text()};
        if (key == QLatin1String("limits")) {
            for (const Counter& counter : counters()) {
                ComparisonRow row{.label = counter.label.text()};
                for (const SubscriptionPlanEntity& plan : plans) {
                    row.cells << QString::number((plan.*counter.field).value_or(0));
                    row.included << std::nullopt;
                }
                rows << row;
            }
            const bool limited = std::any_of(plans.cbegin(), plans.cend(), [](const auto& plan) {
                return plan.maxMonthlyOrders.value_or(0) > 0;
            });
            if (limited) {
                ComparisonRow row{.label = kOrders.text()};
                for (const SubscriptionPlanEntity& plan : plans) {
                    const qint64 orders = plan.maxMonthlyOrders.value_or(0);
                    row.cells << (orders < 1 ? kUnlimited.text() : QString::number(orders));
                    row.included << std::nullopt;
                }
                rows << row;
            }
            continue;
        }
        for (const Feature& feature : features()) {
            if (key != QLatin1String(feature.group)) continue;
            ComparisonRow row{.label = feature.label.text()};
            for (const SubscriptionPlanEntity& plan : plans) {
                const bool has = (plan.*feature.flag) == true;
                row.cells << (has ? QString() : QStringLiteral("-"));
                row.included << has;
            }
            rows << row;
        }
    }
    return rows;
}

QStringList planSummary(const SubscriptionPlanEntity& plan) {
    using namespace subscription_features;
    QStringList lines;
    QStringList limits;
    for (const Counter& counter : counters())
        limits << counter.label.text() + QStringLiteral(": ") +
                      QString::number((plan.*counter.field).value_or(0));
    for (qsizetype i = 0; i < limits.size(); i += 2)
        lines << limits.mid(i, 2).join(QStringLiteral(" · "));
    const qint64 orders = plan.maxMonthlyOrders.value_or(0);
    lines << kOrders.text() + QStringLiteral(": ") +
                 (orders < 1 ? kUnlimited.text() : QString::number(orders));
    const auto included =
        std::count_if(features().cbegin(), features().cend(),
                      [&plan](const Feature& feature) { return (plan.*feature.flag) == true; });
    lines << kFeaturesIncluded.text() + QString::number(included) + kOf.text() +
                 QString::number(features().size());
    return lines;
}

QWidget* buildComparison(const QList<SubscriptionPlanEntity>& plans,
                         const std::function<QColor(const SubscriptionPlanEntity&)>& colorOf) {
    using namespace subscription_features;
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("featuresTable"));
    if (plans.isEmpty()) return table;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(look::dividerThickness, look::dividerThickness, look::dividerThickness, 0);
    grid->setHorizontalSpacing(look::dividerThickness);
    grid->setVerticalSpacing(look::dividerThickness);
    table->setAttribute(Qt::WA_StyledBackground);
    table->setStyleSheet(
        QStringLiteral("QWidget#featuresTable { background: %1; }").arg(look::css(look::featuresLine)));
    grid->setColumnStretch(0, look::featuresLabelFlex);
    for (int p = 0; p < plans.size(); ++p)
        grid->setColumnStretch(p + 1, look::featuresPlanFlex);
    const QList<ComparisonRow> rows = comparisonRows(plans);
    for (int r = 0; r < rows.size(); ++r) {
        const ComparisonRow& row = rows[r];
        if (!row.group.isEmpty()) {
            auto* band = new QWidget;
            band->setAttribute(Qt::WA_StyledBackground);
            band->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::featuresGroupFill)));
            auto* line = new QHBoxLayout(band);
            line->setContentsMargins(look::featuresCellPadding, look::featuresCellPadding,
                                     look::featuresCellPadding, look::featuresCellPadding);
            line->addWidget(new IconView(groupIcon(row.group), look::additionsSmallButtonIcon, look::white));
            auto* title = cell(row.label, look::featuresBoldFont(), look::white, Qt::AlignLeading);
            title->setWordWrap(false);
            title->setContentsMargins(0, 0, 0, 0);
            line->addWidget(title, 1);
            grid->addWidget(band, r, 0, 1, int(plans.size()) + 1);
            continue;
        }
        const bool header = r == 0;
        const QColor fill = header ? look::featuresHeaderFill : look::white;
        QLabel* label = cell(row.label, header ? look::featuresBoldFont() : look::featuresTextFont(),
                             look::black, Qt::AlignLeading);
        label->setAutoFillBackground(true);
        label->setStyleSheet(label->styleSheet() + QStringLiteral(" background: %1;").arg(look::css(fill)));
        grid->addWidget(label, r, 0);
        for (int p = 0; p < plans.size(); ++p) {
            const QColor color = colorOf(plans[p]);
            const std::optional<bool> included = row.included.value(p);
            QLabel* value = nullptr;
            if (included == true) {
                value = cell(QString(), look::featuresTextFont(), color, Qt::AlignHCenter);
                value->setPixmap(iconPixmap(kCheck, look::additionsSmallButtonIcon, color));
            } else if (included == false) {
                QColor faded = look::greyText;
                faded.setAlphaF(look::featuresMissingOpacity);
                value = cell(row.cells.value(p), look::featuresTextFont(), faded, Qt::AlignHCenter);
            } else {
                value = cell(row.cells.value(p), header ? look::featuresBoldFont() : look::featuresTextFont(),
                             color, Qt::AlignHCenter);
            }
            value->setStyleSheet(value->styleSheet() +
                                 QStringLiteral(" background: %1;").arg(look::css(fill)));
            grid->addWidget(value, r, p + 1);
        }
    }
    return table;
}

int comparisonWidth(int plans, int windowWidth) {
    return std::min(plans * look::featuresPlanWidth + look::featuresLabelWidth,
                    windowWidth - look::featuresWindowMargin);
}

void showComparison(QWidget* context, const QList<SubscriptionPlanEntity>& plans) {
    if (!context) return;
    QWidget* window = context->window();
    QWidget* table = buildComparison(plans, [](const SubscriptionPlanEntity& plan) {
        return getSubscriptionColor(plan.colorHex, plan.id);
    });
    AlertDialog* dialog =
        customAlertDialog({table}, context, subscription_features::kListIcon, featuresLabel(),
                          {.cross = CrossAlignment::stretch,
                           .maxHeight = int(window->height() * look::additionsDialogHeightShare),
                           .scrollable = true,
                           .width = comparisonWidth(int(plans.size()), window->width())});
    if (!dialog) delete table;
}

} // namespace velmora::subscriptions
