#pragma once

// The messaging inbox: one server page of the conversations of every channel, searched and filtered on
// the server, kept live by a hub connection of its own, with the open conversation beside the list from a
// window 1,100 wide (in place of it below). Contacts the search found without a conversation follow the
// conversations; one of them starts a chat with an approved template.

#include "features/inbox/inbox_rules.h"
#include "models/messaging/business_number_records.h"
#include "models/messaging/sales_stage_records.h"
#include "navigation/list_query.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace velmora {
class ListStatePanel;
class PaginationButtons;
class TitleWidget;
class WizardDropdown;
} // namespace velmora
namespace velmora::net::signalr {
class HubConnection;
}

namespace velmora::inbox {

class InboxRowsView;
class WhatsappConversationView;

using InboxQuery = ListQuery<SharedConversation, InboxFilter>;

class WhatsappInboxView : public QWidget {
    Q_OBJECT
public:
    // Opened for one ad (the ads page), the inbox shows that ad's chats and a back arrow.
    struct Arguments {
        std::optional<qint64> adId;
        std::optional<QString> adTitle;
    };
    explicit WhatsappInboxView(Arguments arguments = {}, QWidget* parent = nullptr);
    ~WhatsappInboxView() override;

    [[nodiscard]] InboxQuery& query() { return *m_query; }
    [[nodiscard]] const QList<SharedConversation>& conversations() const;
    [[nodiscard]] const QList<InboxContactEntity>& contacts() const { return m_contacts; }
    [[nodiscard]] const SharedConversation& selected() const { return m_selected; }
    [[nodiscard]] const QList<InboxTagEntity>& allTags() const { return m_allTags; }
    [[nodiscard]] const QList<SalesStageEntity>& stages() const { return m_stages; }
    [[nodiscard]] const QList<MerchantWhatsappNumberEntity>& numbers() const { return m_numbers; }
    [[nodiscard]] bool twoPanes() const { return m_twoPanes; }
    [[nodiscard]] double wantedListWidth() const { return m_listWidth; }
    [[nodiscard]] int shownListWidth() const;
    [[nodiscard]] net::signalr::HubConnection* hub() const { return m_hub; }

    // The parts a person uses (tests drive them).
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] InboxRowsView* rowsView() const { return m_rows; }
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] PaginationButtons* pager() const { return m_pager; }
    [[nodiscard]] QWidget* adPill() const { return m_adPill; }
    [[nodiscard]] QWidget* stagePill() const { return m_stagePill; }
    [[nodiscard]] QWidget* tagPill() const { return m_tagPill; }
    [[nodiscard]] QWidget* datePill() const { return m_datePill; }
    [[nodiscard]] WizardDropdown* numberFilter() const { return m_numberBox; }
    [[nodiscard]] QMenu* tagMenu() const { return m_tagMenu; }
    [[nodiscard]] QMenu* stageMenu() const { return m_stageMenu; }
    [[nodiscard]] QWidget* divider() const { return m_divider; }
    [[nodiscard]] WhatsappConversationView* conversationView() const { return m_conversation; }
    [[nodiscard]] QWidget* pickAChat() const { return m_pickAChat; }

    // What the controls do.
    void openRow(int row);
    void select(SharedConversation conversation);
    void toggleTag(qint64 tagId, bool ticked);
    void clearTags();
    void chooseStage(std::optional<qint64> stageId);
    void chooseNumber(std::optional<qint64> numberId);
    void clearAdFilter();
    void setDateRange(std::optional<QDate> from, std::optional<QDate> to);
    QCoro::Task<> pickDateRange();
    QCoro::Task<> startChatWithContact(InboxContactEntity contact);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Layout { none, list, two, conversation };

    QWidget* buildHeader();
    void buildPills(QWidget* host);
    void retranslate();
    void redraw();
    void redrawPills();
    void applyLayout();
    void placeListWidth();
    void placeConversation();
    void setFilter(InboxFilter filter);
    [[nodiscard]] bool filterActive() const;
    void openTagMenu();
    void openStageMenu();

    QCoro::Task<ListAnswer<SharedConversation>> fetch(ListRequest<InboxFilter> request);
    QCoro::Task<> loadTags();
    QCoro::Task<> loadNumbers();
    QCoro::Task<> loadStages();
    QCoro::Task<> connectSignalR();
    void restoreListWidth();
    void saveListWidth();
    void onConversationUpserted(const Json& payload);
    void onTagsChanged(const Json& payload);
    void onSalesStageChanged(const Json& payload);

    Arguments m_arguments;
    InboxQuery* m_query = nullptr;
    QList<InboxContactEntity> m_contacts;
    QList<InboxTagEntity> m_allTags;
    QList<SalesStageEntity> m_stages;
    QList<MerchantWhatsappNumberEntity> m_numbers;
    std::optional<QString> m_adName;
    SharedConversation m_selected;
    QPointer<net::signalr::HubConnection> m_hub;
    double m_listWidth;
    double m_dragStartWidth;
    bool m_twoPanes = false;
    Layout m_layout = Layout::none;

    QStackedLayout* m_pages = nullptr;
    TitleWidget* m_frame = nullptr;
    QStackedLayout* m_frameBody = nullptr;
    QVBoxLayout* m_oneColumn = nullptr;
    QWidget* m_oneHost = nullptr;
    QWidget* m_twoHost = nullptr;
    QWidget* m_listPane = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QWidget* m_listLine = nullptr;
    QWidget* m_divider = nullptr;
    QVBoxLayout* m_conversationPane = nullptr;
    QWidget* m_pickAChat = nullptr;
    QLabel* m_pickText = nullptr;
    QWidget* m_aloneHost = nullptr;
    QVBoxLayout* m_aloneColumn = nullptr;
    QWidget* m_topHolder = nullptr;
    QWidget* m_bottomHolder = nullptr;

    QWidget* m_header = nullptr;
    QLineEdit* m_search = nullptr;
    QWidget* m_pills = nullptr;
    QWidget* m_adPill = nullptr;
    QToolButton* m_adText = nullptr;
    QWidget* m_stagePill = nullptr;
    QToolButton* m_stageText = nullptr;
    QWidget* m_tagPill = nullptr;
    QToolButton* m_tagText = nullptr;
    QWidget* m_datePill = nullptr;
    QToolButton* m_dateText = nullptr;
    QWidget* m_dateArrow = nullptr;
    QToolButton* m_dateClear = nullptr;
    WizardDropdown* m_numberBox = nullptr;
    QList<qint64> m_numberIds; // the numbers' rows of the filter, after "All"
    QMenu* m_tagMenu = nullptr;
    QMenu* m_stageMenu = nullptr;

    QWidget* m_listBody = nullptr;
    QStackedLayout* m_bodyStates = nullptr;
    InboxRowsView* m_rows = nullptr;
    ListStatePanel* m_listState = nullptr;
    PaginationButtons* m_pager = nullptr;
    QPointer<WhatsappConversationView> m_conversation;
};

} // namespace velmora::inbox
