#pragma once

// The Facebook Pages connected so that Messenger messages, and those of the Instagram account linked to
// a Page, reach the inbox: connect another Page in the browser, switch each channel, choose the default
// Page, disconnect one. The channels page shows it as its second tab (`embedded`); it draws no title
// of its own either way.

#include "models/messaging/business_number_records.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace velmora::ads {

class PageConnectView : public QWidget {
    Q_OBJECT
public:
    explicit PageConnectView(bool embedded = false, QWidget* parent = nullptr);

    [[nodiscard]] bool embedded() const { return m_embedded; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool awaitingReturn() const { return m_awaitingReturn; }

    QCoro::Task<> load();
    void connectPage();
    QCoro::Task<> toggle(MerchantPageConnectionEntity connection, QString channel, bool enabled);
    QCoro::Task<> confirmSetDefault(MerchantPageConnectionEntity connection);
    QCoro::Task<> confirmDelete(MerchantPageConnectionEntity connection);

private:
    void redraw();
    void returnedToForeground();
    [[nodiscard]] QWidget* topActions();
    [[nodiscard]] QWidget* emptyState();
    [[nodiscard]] QWidget* list();
    [[nodiscard]] QWidget* connectionCard(const MerchantPageConnectionEntity& connection);
    [[nodiscard]] QWidget* channelSwitch(const QColor& colour, const QString& label, const QString& name,
                                         bool value, std::function<void(bool)> changed);
    [[nodiscard]] QWidget* instagramAccessHelp();
    [[nodiscard]] QWidget* connectButton();

    bool m_embedded;
    bool m_loading = true;
    bool m_awaitingReturn = false;
    QList<MerchantPageConnectionEntity> m_connections;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
};

} // namespace velmora::ads
