#pragma once

// The preference store: QSettings behind one small facade (the registry on Windows, an ini file
// elsewhere). Values the user's use of the dashboard leaves behind live here (language, window
// placement, token expiry dates); never a token itself (those go to the secret store).
//
// Settings supplied with the installation (the API host and the application's own credentials) are read
// through the same store: a value the installer wrote to the system scope serves when the user scope has
// none (QSettings' fallbacks).

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace velmora {

class Preferences {
public:
    // The user's preferences of this application (organisation and application name of the process).
    Preferences();
    // Tests: an ini file of their own.
    explicit Preferences(const QString& iniFile);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The process-wide store. setCurrent() installs another one (tests, start-up); nullptr goes back to
    // the default. The caller keeps ownership.
    [[nodiscard]] static Preferences& current();
    static void setCurrent(Preferences* preferences);

    [[nodiscard]] bool contains(const QString& key) const;
    [[nodiscard]] std::optional<QString> text(const QString& key) const;
    [[nodiscard]] QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void sync();

    // Installation settings.
    [[nodiscard]] QString apiBaseUrl() const;
    [[nodiscard]] QString applicationUserName() const;
    [[nodiscard]] QString applicationPassword() const;

    static constexpr const char* kApiBaseUrlKey = "installation/apiBaseUrl";
    static constexpr const char* kApplicationUserNameKey = "installation/applicationUserName";
    static constexpr const char* kApplicationPasswordKey = "installation/applicationPassword";

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace velmora
