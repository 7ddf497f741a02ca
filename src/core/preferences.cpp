#include "core/preferences.h"

namespace velmora {

namespace {
Preferences* g_current = nullptr;
} // namespace

Preferences::Preferences()
    : m_settings(std::make_unique<QSettings>()) {}

Preferences::Preferences(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

Preferences::~Preferences() {
    if (g_current == this) g_current = nullptr;
}

Preferences& Preferences::current() {
    if (g_current) return *g_current;
    static Preferences fallback;
    return fallback;
}

void Preferences::setCurrent(Preferences* preferences) {
    g_current = preferences;
}

bool Preferences::contains(const QString& key) const {
    return m_settings->contains(key);
}

std::optional<QString> Preferences::text(const QString& key) const {
    const QVariant v = m_settings->value(key);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

QVariant Preferences::value(const QString& key, const QVariant& fallback) const {
    return m_settings->value(key, fallback);
}

void Preferences::setValue(const QString& key, const QVariant& value) {
    m_settings->setValue(key, value);
}

void Preferences::remove(const QString& key) {
    m_settings->remove(key);
}

void Preferences::sync() {
    m_settings->sync();
}

QString Preferences::apiBaseUrl() const {
    return m_settings->value(QLatin1String(kApiBaseUrlKey)).toString();
}

QString Preferences::applicationUserName() const {
    return m_settings->value(QLatin1String(kApplicationUserNameKey)).toString();
}

QString Preferences::applicationPassword() const {
    return m_settings->value(QLatin1String(kApplicationPasswordKey)).toString();
}

} // namespace velmora
