#pragma once

// One cart-recovery campaign, opened over the recovery page for a new campaign or an existing one: the
// carts it serves, the cart product it features and up to three WhatsApp template steps with their
// delays, variable bindings and coupons; beside it, the message the first active step would send with
// sample values, its coupon, the estimated cost per cart and the industry's recovery rates.

#include "features/customers/cart_recovery_rules.h"
#include "models/commerce/cart_recovery_records.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

template <class Entries, class Request> class EditorPage;
class CustomSwitch;
class CustomTextField;
class SubmitButton;
class TitleWidget;

namespace customers {

class CartRecoveryScriptView : public QWidget {
    Q_OBJECT
public:
    explicit CartRecoveryScriptView(std::optional<qint64> campaignId, QWidget* parent = nullptr);

    [[nodiscard]] const CartRecoveryScriptEntity& campaign() const { return m_campaign; }
    [[nodiscard]] const QList<CampaignTemplateOption>& templateOptions() const { return m_options; }
    [[nodiscard]] const QList<CouponDiscountEntity>& coupons() const { return m_coupons; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool estimated() const { return m_estimateCost.has_value(); }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QWidget* previewPane() const { return m_preview; }

    void addStep();
    void removeStep(int index);
    void chooseTemplate(int step, int option);
    // `coupon` −1 for "No coupon", else an index into coupons().
    void chooseCoupon(int step, int coupon);
    void bindVariable(int step, const QString& variable, const QString& field);
    void setStepActive(int step, bool on);
    void setFeatured(qint64 pick);
    QCoro::Task<> save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    QCoro::Task<> loadEstimate();
    void retranslate();
    void buildForm();
    void redrawFeatured();
    void redrawSteps();
    void redrawPreview();
    void placePanes();
    [[nodiscard]] QWidget* stepCard(int index);

    // Save's check, overlay and call; the back arrow leaves without asking.
    EditorPage<CampaignEntries, CartRecoveryScriptEntity>* m_page = nullptr;
    std::optional<qint64> m_id;
    CartRecoveryScriptEntity m_campaign;
    QList<CouponDiscountEntity> m_coupons;
    QList<CampaignTemplateOption> m_options;
    bool m_loading = true;
    // An existing campaign that did not load: saving would make a second campaign without an id.
    bool m_loadFailed = false;
    std::optional<double> m_estimateCost;
    std::optional<QString> m_estimateCurrency;
    bool m_wide = false;
    bool m_placed = false;

    TitleWidget* m_frame = nullptr;
    CustomSwitch* m_enabled = nullptr;
    SubmitButton* m_submit = nullptr;
    QWidget* m_host = nullptr;
    QScrollArea* m_formScroll = nullptr;
    QScrollArea* m_previewScroll = nullptr;
    QWidget* m_narrow = nullptr;
    QWidget* m_form = nullptr;
    QWidget* m_formBody = nullptr;
    QWidget* m_preview = nullptr;
    CustomTextField* m_name = nullptr;
    CustomTextField* m_min = nullptr;
    CustomTextField* m_max = nullptr;
    CustomSwitch* m_requireNoOrder = nullptr;
    QWidget* m_featured = nullptr;
    QWidget* m_addStep = nullptr;
    QVBoxLayout* m_steps = nullptr;
};

} // namespace customers
} // namespace velmora
