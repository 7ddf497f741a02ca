#pragma once

// The merchant's WhatsApp message templates with their category, language, status at Meta, quality and
// the actions each status allows. Meta's decisions arrive live through a hub connection of the screen's
// own: the list reloads and says which template changed. A manual sync asks Meta again.

#include "models/messaging/template_records.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace velmora {
class ListPage;
class ResponsiveTable;
class TitleWidget;
struct RowAction;
} // namespace velmora
namespace velmora::net::signalr {
class HubConnection;
}

namespace velmora::templates {

// The label of a status code; another code shows the server's own text.
[[nodiscard]] QString templateStatusLabel(std::optional<qint64> status,
                                          const std::optional<QString>& statusName);
// The label of a status the hub names by text ("approved" → "Approved"); another text as it came.
[[nodiscard]] QString templateStatusFromName(const QString& name);

enum class TemplateAction { Edit, Submit, Activate, Deactivate, Delete };
// What a row offers: a draft or rejected template Edit and Submit, an approved one Activate or
// Deactivate, every one Delete; a template deleted at Meta only keeps Edit and Submit.
[[nodiscard]] QList<TemplateAction> templateActions(const WhatsappTemplateEntity& t);
// The flag Activate/Deactivate sends: the opposite of `isActive`, which counts as true when absent.
[[nodiscard]] bool templateActivationFlag(const WhatsappTemplateEntity& t);
// The name column's link opens the detail through `openDetail`.
[[nodiscard]] QList<RecordColumn<WhatsappTemplateEntity>>
templateColumns(std::function<void(const WhatsappTemplateEntity&)> openDetail);

class WhatsappTemplatesView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappTemplatesView(QWidget* parent = nullptr);
    ~WhatsappTemplatesView() override;

    [[nodiscard]] const QList<WhatsappTemplateEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] bool loading() const { return !m_list.answered(); }
    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] ResponsiveTable* table() const;
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] net::signalr::HubConnection* hub() const;
    // The action button of a row in the table or on its narrow card (nullptr when the row does not offer it).
    [[nodiscard]] QWidget* actionButton(int row, TemplateAction action, bool onCard = false) const;
    [[nodiscard]] QWidget* statusCell(int row) const;

    QCoro::Task<> runAction(int row, TemplateAction action);
    QCoro::Task<> syncTemplates();
    void onTemplateStatusChanged(const Json& arguments);

private:
    void retranslate();
    [[nodiscard]] QList<RowAction> rowActions(int row);
    QCoro::Task<> connectSignalR();
    void showSubmitError(const QString& message);
    void reload();
    void openDetail(const WhatsappTemplateEntity& t);

    ListQuery<WhatsappTemplateEntity> m_list;
    RecordTableModel<WhatsappTemplateEntity>* m_model;
    ListPage* m_page = nullptr;
    QWidget* m_sync = nullptr;
    QList<QLabel*> m_howToLines; // the how-to's explanation under its text
    QPointer<net::signalr::HubConnection> m_hub;
};

} // namespace velmora::templates
