#pragma once

// The store's WhatsApp business numbers: connecting one in the browser, Meta's business accounts with
// their verification and shared daily limit, and a list page with a row per number: its status at Meta,
// display name, quality, the customer-messages switch and its row buttons (activate, set as default,
// deregister). Shown on its own page, or without a frame as the first tab of the channels page
// (`embedded`).

#include "models/messaging/business_number_records.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {
class ListPage;
} // namespace velmora

namespace velmora::media {
class BrowserHandOff;
}

namespace velmora::channels {

// The page's "How to Use": the numbers, the default sender, quality and the daily limit.
[[nodiscard]] QWidget* whatsappNumbersHowTo(QWidget* parent = nullptr);

// The list's columns; the row buttons stand in the last.
enum NumberColumn {
    kNumberPhone,
    kNumberStatus,
    kNumberName,
    kNumberQuality,
    kNumberInbound,
    kNumberActions
};

class WhatsappNumbersView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappNumbersView(bool embedded, QWidget* parent = nullptr);
    ~WhatsappNumbersView() override;

    [[nodiscard]] bool embedded() const { return m_embedded; }
    [[nodiscard]] const QList<MerchantWhatsappNumberEntity>& numbers() const { return m_numbers.rows(); }
    [[nodiscard]] bool numbersPending() const { return m_numbers.busy() || !m_numbers.answered(); }
    [[nodiscard]] const std::optional<WhatsappMetaStatusEntity>& metaStatus() const { return m_meta; }
    [[nodiscard]] bool loadingMeta() const { return m_loadingMeta; }
    [[nodiscard]] bool metaFailed() const { return m_metaFailed; }
    [[nodiscard]] bool waitingForBrowser() const;
    [[nodiscard]] ListPage* page() const { return m_page; }

    QCoro::Task<> getNumbers(bool refreshMeta = false);
    QCoro::Task<> getMeta(bool refresh);
    void connectWhatsApp(bool coexistence = false);
    QCoro::Task<> confirmActivate(MerchantWhatsappNumberEntity number);
    QCoro::Task<> confirmSetDefault(MerchantWhatsappNumberEntity number);
    QCoro::Task<> confirmDeregister(MerchantWhatsappNumberEntity number);
    QCoro::Task<> onInboundSwitch(MerchantWhatsappNumberEntity number, bool value);
    // The form that asks Meta for a new display name; a refused name keeps the form open with it.
    void openChangeName(const MerchantWhatsappNumberEntity& number);
    QCoro::Task<> askNewName(MerchantWhatsappNumberEntity number);
    QCoro::Task<> activateName(MerchantWhatsappNumberEntity number);
    void showCoexistenceNameInfo();

private:
    QCoro::Task<> setInbound(MerchantWhatsappNumberEntity number, bool enabled);
    QCoro::Task<> runNumberCall(MerchantWhatsappNumberEntity number, int action);
    [[nodiscard]] QList<RecordColumn<MerchantWhatsappNumberEntity>> numberColumns();
    void retranslate();
    // Meta's answer changed what the rows and the business section show.
    void showMeta();
    void drawAbove();
    QWidget* connectActions(bool withRefresh, bool large);
    QWidget* businessSection();
    QWidget* businessCard(const WhatsappMetaBusinessEntity& business);
    QWidget* limitLadderRow(const WhatsappMetaBusinessEntity& business);
    QWidget* phoneCell(const MerchantWhatsappNumberEntity& number);
    QWidget* qualityCell(const MerchantWhatsappNumberEntity& number);
    QWidget* inboundCell(const MerchantWhatsappNumberEntity& number);
    QWidget* statusCell(const std::optional<WhatsappMetaNumberEntity>& meta);
    QWidget* nameCell(const MerchantWhatsappNumberEntity& number,
                      const std::optional<WhatsappMetaNumberEntity>& meta);

    bool m_embedded;
    ListQuery<MerchantWhatsappNumberEntity> m_numbers;
    bool m_refreshMeta = false; // the newest answer asks Meta for fresh figures
    std::optional<WhatsappMetaStatusEntity> m_meta;
    bool m_metaFailed = false;
    bool m_loadingMeta = false;
    int m_metaTicket = 0;
    media::BrowserHandOff* m_handOff = nullptr;

    RecordTableModel<MerchantWhatsappNumberEntity>* m_model;
    ListPage* m_page = nullptr;
    QWidget* m_titleActions = nullptr; // connect, connect existing, refresh: while there are numbers
    QWidget* m_above = nullptr;        // the business section and the list's title, over the rows
    QList<QLabel*> m_howToParts;
};

} // namespace velmora::channels
