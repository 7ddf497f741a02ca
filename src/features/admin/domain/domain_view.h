#pragma once

// The store's web address: the platform sub-domain (the "trailing domain") and an own domain (the "full
// domain") that the merchant connects through a registration request, with the tab that chooses which of
// the two is the store's address. The sub-domain is saved on its own; a change of the active address sends
// the whole loaded profile back and reads it again. The configuration dialog sends, cancels or deletes the
// request and shows the two nameservers the platform hands out for it. Opened by "/settings/domain".

#include "models/store/company_records.h"

#include <QCoroTask>
#include <QPointer>
#include <QValidator>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class AlertDialog;
class CustomTextField;
class SubmitButton;
class TabStrip;
class TitleWidget;
template <class Entries, class Request> class EditorPage;

namespace admin {

// The sub-domain as it may be typed: Latin letters and digits only, in small letters; the cursor stays
// after the same typed letters.
class SubDomainValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
};

// What the page edits in place: the sub-domain as typed (already filtered), sent as it is.
struct DomainEntries {
    QString subDomain;
    friend bool operator==(const DomainEntries&, const DomainEntries&) = default;
};

// The configuration dialog's state, made afresh each time it opens.
struct DomainDialogState {
    QString domain;
    bool requested = false;
    bool completed = false;
    std::optional<QString> nameserver1;
    std::optional<QString> nameserver2;
    friend bool operator==(const DomainDialogState&, const DomainDialogState&) = default;
};

// What the dialog opens with after the read of the registration request: nothing unless the read
// succeeded; a refused request (state 3) leaves it fresh; any other answer, one without a request too,
// is a request sent (state 2: connected).
[[nodiscard]] DomainDialogState dialogStateOf(bool readSucceeded,
                                              const std::optional<DomainRegistrationEntity>& request);
// The refusal box: only a request read successfully in state 3; its reason when it gave one.
struct DomainRefusal {
    bool refused = false;
    std::optional<QString> reason;
};
[[nodiscard]] DomainRefusal refusalOf(bool readSucceeded,
                                      const std::optional<DomainRegistrationEntity>& request);
// "." + the platform's store host + "/", after the sub-domain.
[[nodiscard]] QString storeHostSuffix();

class DomainView : public QWidget {
    Q_OBJECT
public:
    explicit DomainView(QWidget* parent = nullptr);

    // Loads the profile, fills both texts and the tab, then reads the refusal state without waiting.
    QCoro::Task<> getCompanyProfile();
    QCoro::Task<> loadDomainRefuseState();
    // A tap on a tab (the bar has already moved there).
    QCoro::Task<> switchDomainType(int index);
    // "Update Trailing Domain".
    QCoro::Task<> updateTrailingDomain();
    // "Configure Full Domain.": reads the request, then opens the dialog.
    QCoro::Task<> openConfiguration();

    [[nodiscard]] bool loading() const { return !m_answered; }
    [[nodiscard]] int activeIndex() const { return m_index; }
    [[nodiscard]] const std::optional<CompanyEntity>& profile() const { return m_profile; }
    [[nodiscard]] const DomainRefusal& refusal() const { return m_refusal; }
    [[nodiscard]] TabStrip* tabs() const { return m_tabs; }
    [[nodiscard]] CustomTextField* subDomainField() const { return m_subDomain; }
    [[nodiscard]] SubmitButton* updateButton() const { return m_update; }
    [[nodiscard]] AlertDialog* configurationDialog() const;
    // The text of the sub-domain's and the own domain's address rows.
    [[nodiscard]] QString subDomainAddress() const;
    [[nodiscard]] QString ownDomainAddress() const;
    // The sub-domain differs from the one loaded or saved last.
    [[nodiscard]] bool hasChanges() const;

private:
    void rebuild();
    void showState();
    void moveTab(int index);
    [[nodiscard]] QWidget* topRow();
    [[nodiscard]] QWidget* subDomainSection();
    [[nodiscard]] QWidget* ownDomainSection();
    // An address with its copy and open buttons; `own`: the own domain's.
    [[nodiscard]] QWidget* addressRow(QLabel* address, bool own, const char* name);

    int m_index = 0;
    bool m_answered = false;
    std::optional<CompanyEntity> m_profile;
    DomainRefusal m_refusal;
    QString m_subDomainText;
    QString m_ownDomainText;
    EditorPage<DomainEntries, QString>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    TabStrip* m_tabs = nullptr;
    CustomTextField* m_subDomain = nullptr;
    SubmitButton* m_update = nullptr;
    QLabel* m_subAddress = nullptr;
    QLabel* m_ownAddress = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_refusalBox = nullptr;
    QLabel* m_refusalReason = nullptr;
    QPointer<AlertDialog> m_dialog;
};

} // namespace admin
} // namespace velmora
