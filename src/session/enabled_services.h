#pragma once

// The services of the signed-in merchant ("ecommerce", "whatsapp") and the merchant id, from the login
// token, replaced by the store profile's list when the server says otherwise.

#include <QObject>
#include <QStringList>

#include <optional>

namespace velmora::session {

class EnabledServices : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static EnabledServices& instance();

    [[nodiscard]] const QStringList& list() const { return m_services; }
    [[nodiscard]] std::optional<qint64> merchantId() const { return m_merchantId; }
    [[nodiscard]] bool hasEcommerce() const { return m_services.contains(QLatin1String("ecommerce")); }
    [[nodiscard]] bool hasWhatsapp() const { return m_services.contains(QLatin1String("whatsapp")); }
    [[nodiscard]] bool isMessagingOnly() const { return hasWhatsapp() && !hasEcommerce(); }

    // From a login token text; an empty or unreadable token gives no services and no merchant.
    void loadFromToken(const QString& loginToken);
    // Replaces the list by the server's when it differs as a set; true when it replaced.
    bool applyServerServices(const std::optional<QStringList>& services);

signals:
    void changed();

private:
    EnabledServices() = default;
    QStringList m_services;
    std::optional<qint64> m_merchantId;
};

} // namespace velmora::session
