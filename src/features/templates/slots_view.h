#pragma once

// The notification slots: which template the platform sends, per slot and language, for the messages it
// sends on the merchant's behalf. On the left the template inventory (the platform's stock templates and
// the merchant's approved ones) as cards to drag, on the right each slot with an English and an Arabic
// row to drop them on; a template of the merchant's own first maps its placeholders to the slot's data
// fields. Nothing is sent until Save, which sends the whole configuration.

#include "features/templates/slot_binding.h"
#include "ui/card.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace velmora {
class SubmitButton;
class TitleWidget;
class WizardDropdown;
} // namespace velmora

namespace velmora::templates {

class SlotLanguageRow;

// The message a row shows while the item hovers over it.
[[nodiscard]] QString dropMessage(DropVerdict verdict, const WhatsappSlotEntity& slot,
                                  const QString& rowLanguage);

// The placeholder mapping of a merchant template: one field chooser per placeholder.
class ParameterBindingForm : public QWidget {
    Q_OBJECT
public:
    ParameterBindingForm(const QString& templateName, const QString& slotKey, QList<qint64> placeholders,
                         QStringList fields, QWidget* parent = nullptr);
    void choose(qint64 placeholder, int fieldIndex);
    [[nodiscard]] bool isComplete() const;
    [[nodiscard]] TextMap result() const;
    [[nodiscard]] QList<WizardDropdown*> pickers() const { return m_pickers; }

signals:
    void changed();

private:
    QList<qint64> m_placeholders;
    QStringList m_fields;
    QList<std::optional<QString>> m_selection;
    QList<WizardDropdown*> m_pickers;
};

// Nothing when cancelled or closed any other way.
[[nodiscard]] QCoro::Task<std::optional<TextMap>> askParameterBindings(QWidget* context, QString templateName,
                                                                       QString slotKey,
                                                                       QList<qint64> placeholders,
                                                                       QStringList fields);

class WhatsappSlotsView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappSlotsView(QWidget* parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] const QList<WhatsappSlotEntity>& slotList() const { return m_slots; }
    [[nodiscard]] const QList<TemplateInventoryItem>& inventory() const { return m_items; }
    [[nodiscard]] SubmitButton* saveButton() const { return m_save; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] WizardDropdown* categoryPicker() const { return m_categoryPicker; }
    [[nodiscard]] int tab() const { return m_tab; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    // The language row of a slot (nullptr for none shown).
    [[nodiscard]] SlotLanguageRow* row(const QString& slotKey, const QString& language) const;

    void setTab(int tab);
    void setCategoryFilter(const QString& category);
    // What a drop of the item onto the row does (the drag and tests).
    QCoro::Task<> dropOnRow(qsizetype slotIndex, QString rowLanguage, TemplateInventoryItem item);
    void unplugRow(qsizetype slotIndex, const QString& rowLanguage);
    void showPreview(const QString& body, const QString& category, const QString& language, qint64 owner,
                     const QString& templateName);
    QCoro::Task<> save();
    QCoro::Task<> loadAll();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    QWidget* inventoryColumn(const QList<TemplateInventoryItem>& items, const QStringList& categories,
                             const QString& filter);
    QWidget* slotsColumn(const QString& filter);
    QWidget* templateCard(const TemplateInventoryItem& item);
    QWidget* errorState(const QString& message);

    QList<WhatsappSlotEntity> m_slots;
    QList<PlatformTemplateEntity> m_platform;
    QList<WhatsappTemplateEntity> m_merchant;
    QList<TemplateInventoryItem> m_items;
    std::optional<QString> m_failure;
    std::optional<QString> m_merchantFailure;
    QString m_filter;
    int m_tab = 0;
    bool m_loaded = false;
    bool m_wide = true;
    TitleWidget* m_frame = nullptr;
    SubmitButton* m_save = nullptr;
    QVBoxLayout* m_host = nullptr;
    QWidget* m_body = nullptr;
    WizardDropdown* m_categoryPicker = nullptr;
    QList<SlotLanguageRow*> m_rows;
};

// One language row of a slot: a drop target for inventory cards.
class SlotLanguageRow : public Panel {
    Q_OBJECT
public:
    SlotLanguageRow(WhatsappSlotsView* view, qsizetype slotIndex, const WhatsappSlotEntity& slot,
                    QString language, const QList<TemplateInventoryItem>& items);

    [[nodiscard]] const QString& language() const { return m_language; }
    [[nodiscard]] const QString& slotKey() const { return m_slotKey; }
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] QWidget* unplugButton() const { return m_unplug; }
    // Opens the menu of the templates that fit the row (as a drop would take them); choosing one
    // fills the row like a drop.
    [[nodiscard]] QWidget* chooseButton() const { return m_choose; }
    [[nodiscard]] QList<TemplateInventoryItem>
    fittingTemplates(const QList<TemplateInventoryItem>& items) const;
    void openChoices(QWidget* anchor, const QList<TemplateInventoryItem>& items);
    [[nodiscard]] bool unsavedShown() const;
    // The look while the item hovers over the row; nothing restores the resting look.
    void hover(const std::optional<TemplateInventoryItem>& item);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void restyle(const QString& state);

    WhatsappSlotsView* m_view;
    qsizetype m_slotIndex;
    WhatsappSlotEntity m_slot;
    QString m_slotKey;
    QString m_language;
    QWidget* m_state = nullptr;
    QLabel* m_hoverText = nullptr;
    QWidget* m_unplug = nullptr;
    QWidget* m_choose = nullptr;
    QWidget* m_unsaved = nullptr;
    QString m_restingState;
    std::optional<DropVerdict> m_hovered;
};

} // namespace velmora::templates
