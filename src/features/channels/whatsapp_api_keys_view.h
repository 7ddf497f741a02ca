#pragma once

// The store's keys for its own software: the keys with their state and last use, a new key shown whole
// exactly once, revoking; the status webhook with its signing secret; and a ready-to-run sample request
// for one of the approved templates.

#include "features/channels/api_keys_rules.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/messaging/template_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace velmora {
class CustomSwitch;
class CustomTextField;
class ListPage;
class TitleWidget;
class WidgetTooltip;
class WizardDropdown;
template <class Entries, class Request> class EditorPage;
namespace api {
struct WebhookConfigRequest;
}
} // namespace velmora

namespace velmora::channels {

// The webhook as typed, compared with the one loaded (or last saved) to tell whether leaving loses it.
class WhatsappApiKeysView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappApiKeysView(QWidget* parent = nullptr);
    ~WhatsappApiKeysView() override;

    [[nodiscard]] const QList<WhatsappApiKeyEntity>& keys() const;
    [[nodiscard]] const QList<WhatsappTemplateEntity>& templates() const { return m_templates; }
    [[nodiscard]] const std::optional<WhatsAppWebhookConfigEntity>& webhook() const { return m_webhook; }
    [[nodiscard]] bool webhookActive() const { return m_webhookActive; }
    [[nodiscard]] WebhookEntries webhookEntries() const;
    // The webhook differs from the one loaded (the discard question asks before leaving then).
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] bool loading() const { return m_loading > 0; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QPushButton* newKeyButton() const { return m_newKey; }
    [[nodiscard]] QLineEdit* webhookField() const { return m_url; }
    [[nodiscard]] CustomSwitch* webhookSwitch() const { return m_active; }
    // The drop-down of the approved templates; nullptr while there is none.
    [[nodiscard]] WizardDropdown* templateChoice() const;
    // The sample command shown now; empty while no template is chosen.
    [[nodiscard]] QString sampleCommand() const;

    QCoro::Task<> load();
    QCoro::Task<> promptCreate();
    QCoro::Task<> promptRevoke(WhatsappApiKeyEntity key);
    QCoro::Task<> saveWebhook();
    QCoro::Task<> regenerateWebhookSecret();
    void chooseTemplate(std::optional<qint64> templateId);

private:
    QCoro::Task<> showSecretOnce(QString apiKey);
    // The page's texts in the interface's language.
    void retranslate();
    // The key cards, the webhook's secret and the sample request drawn from the state.
    void showKeys();
    void showWebhook();
    void showSample();
    QWidget* keyCard(const WhatsappApiKeyEntity& key);
    QWidget* introCard();
    QWidget* webhookCard();
    QWidget* sampleCard();

    ListQuery<WhatsappApiKeyEntity> m_list; // the keys, all at once
    QList<WhatsappTemplateEntity> m_templates;
    std::optional<qint64> m_selectedTemplateId;
    std::optional<WhatsAppWebhookConfigEntity> m_webhook;
    bool m_webhookActive = true;
    bool m_secretShown = false;
    int m_loading = 0; // loads on their way
    EditorPage<WebhookEntries, api::WebhookConfigRequest>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_newKey = nullptr;
    ListPage* m_keysPage = nullptr;
    QWidget* m_keysBox = nullptr;
    QLabel* m_introTitle = nullptr;
    QLabel* m_introText = nullptr;
    QHBoxLayout* m_webhookHeader = nullptr;
    QLabel* m_webhookTitle = nullptr;
    WidgetTooltip* m_webhookHelp = nullptr;
    QLabel* m_webhookText = nullptr;
    CustomTextField* m_urlBox = nullptr;
    QLineEdit* m_url = nullptr;
    CustomSwitch* m_active = nullptr;
    QPushButton* m_saveWebhook = nullptr;
    QWidget* m_secretBlock = nullptr;
    QLabel* m_secretTitle = nullptr;
    QLabel* m_secret = nullptr;
    QPushButton* m_reveal = nullptr;
    QPushButton* m_copySecret = nullptr;
    QPushButton* m_regenerate = nullptr;
    QLabel* m_lastDelivery = nullptr;
    QLabel* m_verifyTitle = nullptr;
    QLabel* m_sampleTitle = nullptr;
    QLabel* m_sampleText = nullptr;
    WizardDropdown* m_choice = nullptr;
    QLabel* m_noTemplates = nullptr;
    QWidget* m_sampleBlock = nullptr;
    QLabel* m_bodyTitle = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_command = nullptr;
    QPushButton* m_copyCurl = nullptr;
};

} // namespace velmora::channels
