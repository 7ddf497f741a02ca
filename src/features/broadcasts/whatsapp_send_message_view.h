#pragma once

// Sending one approved template to one number from one of the store's business numbers: the recipient
// by country and number (matched to a known customer by its digits), the template with its values and
// preview, its quality warning, the price of this one message, a confirmation, then the send.

#include "features/broadcasts/single_send_rules.h"
#include "models/messaging/business_number_records.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace velmora {
class Panel;
class SubmitButton;
class TitleWidget;
class WizardDropdown;
} // namespace velmora

namespace velmora::broadcasts {

// The country drop-down: the flag and "+968" when closed; open, a search over dialling codes, codes and
// names above the flagged list.
class CountryPicker : public QAbstractButton {
    Q_OBJECT
public:
    explicit CountryPicker(QWidget* parent = nullptr);
    // An open menu goes first, while its end can still reach the picker.
    ~CountryPicker() override;
    void setCountries(QList<CountryEntity> countries);
    void setCurrent(const std::optional<CountryEntity>& country);
    void openMenu();
    [[nodiscard]] QFrame* menu() const { return m_menu; }
    [[nodiscard]] QLineEdit* searchBox() const { return m_search; }
    [[nodiscard]] QListWidget* menuList() const { return m_list; }
    // The countries the menu lists now, by their index in the list given.
    [[nodiscard]] QList<int> shownIndexes() const;
    void chooseIndex(int index);
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fill(const QString& filter);

    QList<CountryEntity> m_countries;
    std::optional<CountryEntity> m_current;
    QFrame* m_menu = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
};

class WhatsappSendMessageView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappSendMessageView(QWidget* parent = nullptr);

    [[nodiscard]] const SingleSendEntries& entries() const { return m_entries; }
    [[nodiscard]] const std::optional<WhatsappMessageCostEntity>& messageCost() const { return m_cost; }
    [[nodiscard]] bool calculating() const { return m_calculating; }
    [[nodiscard]] const QList<WhatsappTemplateEntity>& templates() const { return m_templates; }
    [[nodiscard]] const QList<CountryEntity>& countries() const { return m_countries; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] WizardDropdown* numberBox() const { return m_number; }
    [[nodiscard]] CountryPicker* countryPicker() const { return m_country; }
    [[nodiscard]] QLineEdit* phoneField() const { return m_phone; }
    [[nodiscard]] QLabel* matchLine() const { return m_match; }
    [[nodiscard]] WizardDropdown* templateBox() const { return m_template; }
    [[nodiscard]] QLabel* previewText() const { return m_preview; }
    [[nodiscard]] QLabel* warning() const { return m_warning; }
    [[nodiscard]] QList<QLineEdit*> parameterFields() const;
    [[nodiscard]] QLabel* costHeading() const { return m_costHeading; }
    [[nodiscard]] QLabel* costText() const { return m_costText; }
    [[nodiscard]] SubmitButton* sendButton() const { return m_send; }
    [[nodiscard]] QLabel* authNotice() const { return m_auth; }

    void chooseCountry(int index);
    void typeRecipient(const QString& text);
    void chooseTemplate(int index); // -1: none
    void setParameter(int index, const QString& text);
    QCoro::Task<> sendMessage();

private:
    QCoro::Task<> loadTemplates();
    QCoro::Task<> loadCustomers();
    QCoro::Task<> loadNumbers();
    QCoro::Task<> loadCountries();
    QCoro::Task<> calculateCost();
    void recipientChanged();
    void rebuildParameters();
    void redraw();
    void retranslate();

    SingleSendEntries m_entries;
    QList<WhatsappTemplateEntity> m_templates;
    QList<WhatsappCustomerEntity> m_customers;
    QList<MerchantWhatsappNumberEntity> m_numbers;
    QList<CountryEntity> m_countries;
    std::optional<WhatsappMessageCostEntity> m_cost;
    bool m_calculating = false;
    int m_costGeneration = 0; // only the newest price answer counts
    int m_pendingLoads = 3;   // templates, numbers, countries

    TitleWidget* m_frame = nullptr;
    QWidget* m_numberPart = nullptr;
    QLabel* m_sendFrom = nullptr;
    WizardDropdown* m_number = nullptr;
    QLabel* m_recipient = nullptr;
    CountryPicker* m_country = nullptr;
    QLineEdit* m_phone = nullptr;
    QLabel* m_match = nullptr;
    QLabel* m_selectTemplate = nullptr;
    WizardDropdown* m_template = nullptr;
    QWidget* m_previewPart = nullptr;
    QLabel* m_previewHeading = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_warning = nullptr;
    Panel* m_warningBox = nullptr; // the warning's ground, in its quality's colour
    QWidget* m_paramsPart = nullptr;
    QLabel* m_paramsHeading = nullptr;
    QVBoxLayout* m_params = nullptr;
    QWidget* m_costPart = nullptr;
    QLabel* m_costHeading = nullptr;
    QLabel* m_costText = nullptr;
    SubmitButton* m_send = nullptr;
    QLabel* m_auth = nullptr;
    QWidget* m_authBox = nullptr;
};

} // namespace velmora::broadcasts
