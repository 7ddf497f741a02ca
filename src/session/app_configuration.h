#pragma once

// The signed-in merchant's configuration that is no backend record: the enabled services and merchant
// id, the support impersonation flag, the interface language switch, the application icon as a file and
// the notification chime. Constructing the one instance wires the backend client together; it is also
// the request layer's failure sink.

#include "net/api_manager.h"
#include "session/app_hub.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmora::session {

// An observable flag.
class BoolNotifier : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] bool value() const { return m_value; }
    void setValue(bool value) {
        if (m_value == value) return;
        m_value = value;
        emit changed(value);
    }
signals:
    void changed(bool value);

private:
    bool m_value = false;
};

class AppConfiguration : public net::FailureSink {
public:
    // Initialises the request layer with this instance as its failure sink and the endpoint catalogue
    // with the API host, then starts the app-wide hub in the background (it connects only when a login
    // token is stored). `hubEffects` stays the caller's; nullptr keeps the hub's silent defaults.
    AppConfiguration(const QString& apiHost, AppHubEffects* hubEffects = nullptr);
    ~AppConfiguration() override;

    // The failure sink: error toast with the message, loading overlay hidden.
    void errorReceived(const net::APIException& exception) override;

    [[nodiscard]] static AppConfiguration* instance();

    // Services and merchant of the login token.
    [[nodiscard]] static QStringList enabledServices();
    [[nodiscard]] static std::optional<qint64> currentMerchantId();
    [[nodiscard]] static bool hasEcommerce();
    [[nodiscard]] static bool hasWhatsapp();
    [[nodiscard]] static bool isMessagingOnly();
    static void loadEnabledServices();
    static bool applyServerServices(const std::optional<QStringList>& services);

    // Whether a login token is stored; sets the signed-in state.
    static bool loadLoginState();

    // Support impersonation, stored per login-token prefix.
    [[nodiscard]] static QString impersonatingKey();
    [[nodiscard]] static QString lastConsumedImpersonationTokenKey();
    [[nodiscard]] static BoolNotifier& impersonatingNotifier();
    [[nodiscard]] static bool isImpersonating();
    static void setImpersonating(bool value);
    static void loadImpersonating();

    // "en" or "ar": stored as "language", the catalog loaded and the toolkit's locale and direction set.
    // Any other code does nothing.
    static void changeLanguage(const QString& code);

    // The application icon written as a file for the OS notifications. Raises std::runtime_error
    // ("Failed to load icon: …") when it cannot be written.
    [[nodiscard]] static QString getAppIconPath();
    // Plays the notification chime once; never fails.
    static void playChime();
    // What plays "assets/sounds/chime.wav" (start-up installs the platform's sound player).
    static void setChimePlayer(std::function<void()> player);

    void startSignalRConnection();
    void stopSignalRConnection();
    [[nodiscard]] AppHub* hub() const { return m_hub.get(); }

private:
    std::unique_ptr<AppHub> m_hub;
};

// Applies a language to the toolkit: locale and layout direction (Arabic right to left).
void applyInterfaceLanguage(const QString& code);

} // namespace velmora::session
