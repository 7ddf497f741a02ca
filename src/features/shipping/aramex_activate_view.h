#pragma once

// "Aramex Settings": the store connects Aramex with the merchant's own Aramex account, or with the
// platform's Aramex service once its identity documents are approved. Stored credentials never come
// back into the fields: a stored own account shows them as set, and its button stays "Activated".

#include "core/checked.h"
#include "models/commerce/delivery_records.h"
#include "models/store/company_records.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace velmora {

class CustomTextField;
class SubmitButton;
class TabStrip;
class TitleWidget;
template <class Entries, class Request> class EditorPage;
namespace api {
struct AramexAccountRequest;
}

namespace media {
class IdentityApprovalWidget;
}

namespace shipping {

// What the bottom button of a tab says and does.
struct AramexButton {
    bool activated = false; // "Activated", disabled
    bool platform = false;  // the platform service's activation, else the own account's
};
[[nodiscard]] AramexButton aramexButton(int tab, const std::optional<AramexDeliveryAccountEntity>& account,
                                        std::optional<qint64> identityState);
// The own account's request, or the first empty field's refusal ("Email is required").
[[nodiscard]] Checked<api::AramexAccountRequest> checkOwnAccount(const QStringList& fields);
// Why the platform activation cannot go (the identity is not approved), or empty.
[[nodiscard]] QString platformRefusal(std::optional<qint64> identityState);

class AramexActivateView : public QWidget {
    Q_OBJECT
public:
    explicit AramexActivateView(std::optional<DeliveryCompanyEntity> company, QWidget* parent = nullptr);
    ~AramexActivateView() override;

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool loaded() const { return m_accountAnswered && m_identityAnswered; }
    [[nodiscard]] int tabIndex() const { return m_tab; }
    void selectTab(int index);
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] CustomTextField* field(int index) const { return m_fields.value(index); }
    [[nodiscard]] CustomTextField* countryField() const { return m_country; }
    [[nodiscard]] const std::optional<AramexDeliveryAccountEntity>& account() const { return m_account; }
    // The own-account fields as typed, in field order.
    [[nodiscard]] QStringList typed() const;
    // They differ from the account as loaded (the discard question asks before leaving then).
    [[nodiscard]] bool hasChanges() const;

    QCoro::Task<> activateAramexAccount();
    QCoro::Task<> activateAramexAccountFromPlatform();

private:
    QCoro::Task<> fetchAramexEntity();
    QCoro::Task<> loadAccount();
    QCoro::Task<> loadIdentity();
    void redraw();
    void retranslate();
    void clearFields();

    std::optional<DeliveryCompanyEntity> m_company;
    std::optional<AramexDeliveryAccountEntity> m_account;
    std::optional<MerchantIdentityRequestEntity> m_identity;
    bool m_accountAnswered = false;
    bool m_identityAnswered = false;
    int m_tab = 0;
    bool m_passwordHidden = true;
    bool m_pinHidden = true;

    TitleWidget* m_frame = nullptr;
    QLabel* m_logo = nullptr;
    TabStrip* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QList<CustomTextField*> m_fields; // user name, password, account number, PIN, account entity
    EditorPage<QStringList, api::AramexAccountRequest>* m_page = nullptr;
    CustomTextField* m_country = nullptr;
    media::IdentityApprovalWidget* m_identityPanel = nullptr;
    SubmitButton* m_submit = nullptr;
};

} // namespace shipping
} // namespace velmora
