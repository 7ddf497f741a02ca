#pragma once

// The app settings page ("/settings"): one column of tiles for the member's own account, the interface
// language, the merchant account's services, about, contact, terms, updates, logout, the tutorial videos
// and (for the store's owner) the deletion of the merchant account; under them the version line and the
// logo. It keeps nothing: every tile opens a dialog, a link or another screen.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace velmora {

class FitTextLabel;
class SettingsButton;
class TitleWidget;

namespace admin {

// "Version : v2.4.1 (57) (1203)": the catalog's prefix, the version, the build and the store's id.
[[nodiscard]] QString versionLine(const QString& prefix, const QString& versionName, qint64 buildNumber,
                                  std::optional<qint64> storeId);
// The deletion is confirmed by the word "delete", typed exactly (blanks around it aside).
[[nodiscard]] bool deletionWordMatches(const QString& typed);
// WhatsApp's click-to-chat address for the phone number's digits.
[[nodiscard]] QUrl supportChatAddress(const QString& phone);
// The installation's support contacts and links (group "installation").
struct SupportLinks {
    QString phone;
    QString email;
    QUrl termsArabic;
    QUrl termsEnglish;
    QUrl tutorials;
};
[[nodiscard]] SupportLinks supportLinks();
// The store's owner may act on the whole merchant account (activate a service, delete it).
[[nodiscard]] bool actsForTheMerchant();

class SettingsView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsView(QWidget* parent = nullptr);

    // The tile of that label, nullptr when it is not shown.
    [[nodiscard]] SettingsButton* tile(const QString& label) const;
    [[nodiscard]] FitTextLabel* versionText() const { return m_version; }
    [[nodiscard]] QWidget* separator() const { return m_separator; }

    QCoro::Task<> aboutApp();
    void manageServicesDialog();
    QCoro::Task<> confirmActivateService(QString label, QString serviceType);
    void contactDialog();
    void logoutDialog();
    void deleteAccountDialog();
    QCoro::Task<> confirmDeletion();
    void openLink(const QUrl& address);

private:
    void build();
    [[nodiscard]] QWidget* serviceRow(const QString& label, bool active, const QString& serviceType);

    TitleWidget* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_separator = nullptr;
    FitTextLabel* m_version = nullptr;
};

} // namespace admin
} // namespace velmora
