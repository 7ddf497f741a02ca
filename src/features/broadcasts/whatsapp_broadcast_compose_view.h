#pragma once

// Writing one broadcast: a campaign name, an approved template of the store's own with its slot values
// (one slot may take each recipient's name), an optional header image, and the recipients (tags, all
// contacts, a phone list typed or read from a sheet). The price is asked for before anything is sent;
// a new broadcast may be kept as a draft, and a draft reopened, saved, sent or deleted.

#include "features/broadcasts/broadcast_rules.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomTextField;
class TitleWidget;
class WizardDropdown;
} // namespace velmora

namespace velmora::broadcasts {

class WhatsappBroadcastComposeView : public QWidget {
    Q_OBJECT
public:
    // None: a new broadcast; a draft's stored request (its `sourceJson`) under its id: the draft to edit,
    // loaded by whoever opens it (openDraft), so that a failed load never opens it as an empty form.
    struct Draft {
        qint64 id = 0;
        std::optional<QString> source;
    };
    explicit WhatsappBroadcastComposeView(std::optional<Draft> draft, QWidget* parent = nullptr);
    // The page that loads the draft and then shows it in a composer; a failed load shows its error and
    // goes back, one the server does not know says so.
    [[nodiscard]] static QWidget* openDraft(qint64 id);

    [[nodiscard]] const BroadcastEntries& entries() const { return m_entries; }
    [[nodiscard]] const QList<WhatsappTemplateEntity>& templates() const { return m_templates; }
    [[nodiscard]] const QList<InboxTagEntity>& tags() const { return m_tags; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool rowsOpen() const { return m_rowsOpen; }

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* deleteButton() const { return m_delete; }
    [[nodiscard]] QPushButton* pricingButton() const { return m_pricing; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] WizardDropdown* templateBox() const { return m_template; }
    [[nodiscard]] QCheckBox* utilityBox() const { return m_utility; }
    [[nodiscard]] QCheckBox* allContactsBox() const { return m_all; }
    [[nodiscard]] QPushButton* headerButton() const { return m_headerButton; }
    [[nodiscard]] WizardDropdown* nameSlotBox() const { return m_nameSlot; }
    [[nodiscard]] QList<QLineEdit*> slotFields() const;
    [[nodiscard]] QList<QAbstractButton*> tagChips() const;
    [[nodiscard]] QList<QLineEdit*> rowFields() const; // name then phone of every row
    [[nodiscard]] QPushButton* rowsHeader() const { return m_rowsHeader; }
    [[nodiscard]] QPushButton* addRowButton() const { return m_addRow; }
    [[nodiscard]] QPushButton* importButton() const { return m_import; }
    [[nodiscard]] QWidget* preview() const { return m_preview; }
    [[nodiscard]] QLabel* emptyText() const { return m_empty; }

    // What the controls do.
    void chooseVisibleTemplate(int index); // -1: none
    void setUtility(bool on);
    void setSlotText(int slot, const QString& text); // slot from 1
    void setNameSlot(std::optional<qint64> slot);
    void toggleTag(qint64 tagId, bool on);
    void setAllContacts(bool on);
    void addRow();
    void removeRow(int index);
    void setRow(int index, const RecipientRow& row);
    QCoro::Task<> importSheet();
    QCoro::Task<> pickHeaderImage();
    QCoro::Task<> showPricing();
    QCoro::Task<> send();
    QCoro::Task<> saveDraft();
    QCoro::Task<> deleteDraft();

private:
    QCoro::Task<> load();
    void buildForm();
    void rebuildTemplatePart();
    void rebuildTags();
    void rebuildRows();
    void refreshPreview();
    void fitPreviewHeight();
    void refreshBusy();
    void retranslate();
    void close();
    // The one save flow of a send and of a draft save: the check, the calls under the overlay, and on
    // success the toast as the composer closes.
    QCoro::Task<> submit(bool asDraft);

    std::optional<qint64> m_id;
    std::optional<QString> m_source;
    BroadcastEntries m_entries;
    EditorPage<BroadcastEntries, api::BroadcastFields>* m_page = nullptr;
    QList<WhatsappTemplateEntity> m_templates;
    QList<InboxTagEntity> m_tags;
    bool m_loading = true;
    bool m_busy = false;
    bool m_rowsOpen = false;

    TitleWidget* m_frame = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_pricing = nullptr;
    QWidget* m_form = nullptr;
    QLabel* m_empty = nullptr;
    QLineEdit* m_name = nullptr;
    CustomTextField* m_nameBox = nullptr;
    QLabel* m_nameCount = nullptr;
    WizardDropdown* m_template = nullptr;
    QCheckBox* m_utility = nullptr;
    QLabel* m_utilityLine = nullptr;
    QWidget* m_templatePart = nullptr;
    QVBoxLayout* m_templateColumn = nullptr;
    QPushButton* m_headerButton = nullptr;
    WizardDropdown* m_nameSlot = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_recipientsHeading = nullptr;
    QLabel* m_byTag = nullptr;
    QWidget* m_tagRow = nullptr;
    QCheckBox* m_all = nullptr;
    QLabel* m_allLine = nullptr;
    QPushButton* m_rowsHeader = nullptr;
    QPushButton* m_import = nullptr;
    QWidget* m_rowsPanel = nullptr;
    QScrollArea* m_rowsScroll = nullptr;
    QPushButton* m_addRow = nullptr;
    QLabel* m_note1 = nullptr;
    QLabel* m_note2 = nullptr;
};

} // namespace velmora::broadcasts
