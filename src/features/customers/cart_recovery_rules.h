#pragma once

// Abandoned-cart recovery without pixels: the quiet hours, kept in UTC and shown on the machine's own
// clock, the typed numbers, the results' figures and the campaigns' order.

#include "core/checked.h"
#include "models/commerce/cart_recovery_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::customers {

// The machine's offset from UTC in whole hours, the fraction cut towards zero (+5:30 is 5, −3:30 is −3),
// read afresh at every call.
[[nodiscard]] int tzOffsetHours();
// An hour of the stored quiet period on the local clock, and back; both wrap into 0 to 23.
[[nodiscard]] std::optional<qint64> utcToLocalHour(std::optional<qint64> hour);
[[nodiscard]] std::optional<qint64> localToUtcHour(std::optional<qint64> hour);
// A typed whole number, trimmed; none for an empty text or one that is no whole number.
[[nodiscard]] std::optional<qint64> typedWhole(const QString& text);
// What a number field shows: empty for none.
[[nodiscard]] QString wholeText(std::optional<qint64> value);

// The results' figures: a rate as a percentage with one decimal ("33.3%"); money (the revenue, a cart's
// total) with the store currency's decimals, "12.500" for a rial: two would show 7.125 as 7.13.
[[nodiscard]] QString recoveryRateText(std::optional<double> rate);
[[nodiscard]] QString moneyText(std::optional<double> amount);

// A campaign's name, "—" when it has none.
[[nodiscard]] QString campaignName(const CartRecoveryScriptEntity& campaign);
// Whether a campaign sends by itself (its mode 1, or no mode).
[[nodiscard]] bool automaticCampaign(const CartRecoveryScriptEntity& campaign);

// Moves the campaign at `from` into the gap `to` (0 to the count, as a drop gives it) and answers the ids
// of the new order, leaving out ids that are not above 0.
QList<qint64> moveCampaign(QList<CartRecoveryScriptEntity>& campaigns, int from, int to);

} // namespace velmora::customers

namespace velmora {
struct WhatsappTemplateEntity;
}

namespace velmora::customers {

// ---- the campaign editor and its preview ----

// A template a campaign step may send: one of the merchant's approved marketing templates.
struct CampaignTemplateOption {
    QString name;
    QString language;
    std::optional<QString> body;
    std::optional<QString> headerType;
    std::optional<QString> headerContent;
    std::optional<QString> footer;
    std::optional<QString> buttons; // the template's buttons as JSON text
};

// The marketing templates (category 3, or named "MARKETING" in any case) with a name, in the list's order.
[[nodiscard]] QList<CampaignTemplateOption>
campaignTemplateOptions(const QList<WhatsappTemplateEntity>& templates);
// The step's template: the first option of its name and language ("ar" when it has none), when the step's
// template is the merchant's own.
[[nodiscard]] std::optional<CampaignTemplateOption>
stepTemplate(const CartRecoveryStepEntity& step, const QList<CampaignTemplateOption>& options);
// The body's variables ("{{3}}" gives "3"), each once, in numeric order.
[[nodiscard]] QStringList bodyPlaceholders(const std::optional<QString>& body);
// The cart fields a variable can be bound to, in the order offered.
[[nodiscard]] const QStringList& cartFields();
// The step's coupon: the one its "discountId" names.
[[nodiscard]] std::optional<CouponDiscountEntity> stepCoupon(const CartRecoveryStepEntity& step,
                                                             const QList<CouponDiscountEntity>& coupons);
// Whether a field can be bound: a coupon's percentage or amount only when the coupon has one.
[[nodiscard]] bool cartFieldEnabled(const std::optional<CouponDiscountEntity>& coupon, const QString& field);

// A new campaign: on, sending by itself after 60 idle minutes, stopped by an order, no featured product.
[[nodiscard]] CartRecoveryScriptEntity newCampaign();
// The step added after `existing` steps: 60 minutes for the first, a day for the later ones.
[[nodiscard]] CartRecoveryStepEntity newCampaignStep(int existing);
// Choosing a template keeps the bindings of the variables the new template also has.
void chooseStepTemplate(CartRecoveryStepEntity& step, const CampaignTemplateOption& option);
// Choosing a coupon (none for "No coupon") drops bindings to a coupon figure the new coupon lacks.
void chooseStepCoupon(CartRecoveryStepEntity& step, const std::optional<CouponDiscountEntity>& coupon);
// The cart-recovery settings as the home page edits them in place, compared by what they send.
struct RecoverySettingsEntries {
    CartRecoveryConfigEntity settings;
    friend bool operator==(const RecoverySettingsEntries& a, const RecoverySettingsEntries& b) {
        return a.settings.toJson() == b.settings.toJson();
    }
};

// What the campaign editor holds: the campaign as edited and the typed name.
struct CampaignEntries {
    CartRecoveryScriptEntity campaign;
    QString name;
    friend bool operator==(const CampaignEntries& a, const CampaignEntries& b) {
        return a.name == b.name && a.campaign.toJson() == b.campaign.toJson();
    }
};
// The campaign to save: the trimmed name and the steps numbered from 1; or, for a blank name, "Campaign
// name is required" in the name field ("cartScriptName").
[[nodiscard]] Checked<CartRecoveryScriptEntity> campaignToSave(CartRecoveryScriptEntity campaign,
                                                               const QString& typedName);

// A typed decimal, trimmed; none for an empty text or one that is no number. And its text ("10.0").
[[nodiscard]] std::optional<double> typedDecimal(const QString& text);
[[nodiscard]] QString decimalText(std::optional<double> value);

// The step the preview shows: the first one not switched off.
[[nodiscard]] std::optional<CartRecoveryStepEntity> previewedStep(const CartRecoveryScriptEntity& campaign);
// The sample text of a cart field, as the preview fills it.
[[nodiscard]] QString cartFieldSample(const QString& field);
// The body with every variable replaced by its bound field's sample, "…" when unbound.
[[nodiscard]] QString fillPreview(const std::optional<QString>& body, const CartRecoveryStepEntity& step);
// The button texts of a template's buttons JSON; nothing when it is no list.
[[nodiscard]] QStringList templateButtons(const std::optional<QString>& buttonsJson);
// "≈ 0.150 OMR" for the estimate of one message times the active steps, "≈ 2 steps" without one.
[[nodiscard]] QString costBadgeText(std::optional<double> cost, const std::optional<QString>& currency,
                                    int activeSteps);
[[nodiscard]] int activeStepCount(const CartRecoveryScriptEntity& campaign);

} // namespace velmora::customers
