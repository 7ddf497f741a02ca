#pragma once

// The Facebook Pages connected so that Messenger messages, and those of the Instagram account linked to
// a Page, reach the inbox: connect another Page in the browser, switch each channel, choose the default
// Page, disconnect one. The channels page shows it as its second tab (`embedded`); it draws no title
// of its own either way.

#include "models/messaging/business_number_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QPushButton;

namespace velmora {
class ListPage;
}

namespace velmora::ads {

class PageConnectView : public QWidget {
    Q_OBJECT
public:
    explicit PageConnectView(bool embedded = false, QWidget* parent = nullptr);

    [[nodiscard]] bool embedded() const { return m_embedded; }
    // Until the list's first answer, and while it loads again.
    [[nodiscard]] bool loading() const { return !m_list.answered() || m_list.busy(); }
    [[nodiscard]] bool awaitingReturn() const { return m_awaitingReturn; }

    QCoro::Task<> load();
    void connectPage();
    QCoro::Task<> toggle(MerchantPageConnectionEntity connection, QString channel, bool enabled);
    QCoro::Task<> confirmSetDefault(MerchantPageConnectionEntity connection);
    QCoro::Task<> confirmDelete(MerchantPageConnectionEntity connection);

private:
    // The cards of the Pages as the list holds them now, and the texts of now.
    void redraw();
    void returnedToForeground();
    [[nodiscard]] QWidget* connectionCard(const MerchantPageConnectionEntity& connection);
    [[nodiscard]] QWidget* channelSwitch(const QColor& colour, const QString& label, const QString& name,
                                         bool value, std::function<void(bool)> changed);
    [[nodiscard]] QWidget* instagramAccessHelp();
    [[nodiscard]] QPushButton* connectButton();

    bool m_embedded;
    bool m_awaitingReturn = false;
    ListQuery<MerchantPageConnectionEntity> m_list; // all at once
    ListPage* m_page = nullptr;
    QWidget* m_progress = nullptr; // over the cards while they load again
    QWidget* m_rows = nullptr;
    QPushButton* m_connect = nullptr;      // over the cards
    QPushButton* m_emptyConnect = nullptr; // in the empty state
    QPushButton* m_refresh = nullptr;
};

} // namespace velmora::ads
