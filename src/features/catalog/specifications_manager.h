#pragma once

// The specifications section of the product form and the classification editor: the classification's
// specifications in a table the merchant reorders by dragging, answered per product in the product form;
// specifications attached from the merchant's library, named inline or in their dialog with their lists
// of values. It sends nothing: the host saves what the controller yields.

#include "models/commerce/option_specification_records.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class Header;
class ProgressRing;

namespace catalog {

class SpecificationsManagerController;

class SpecificationsManager : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<qint64> classificationID;
        std::optional<qint64> productID; // the product form, for a product the server has
        bool showValues = false;         // the product form
    };
    SpecificationsManager(SpecificationsManagerController& controller, Options options,
                          QWidget* parent = nullptr);

    // Another classification: its list is loaded, and the answers start empty.
    void setClassificationID(std::optional<qint64> classificationID);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QLabel* prompt() const { return m_prompt; }
    [[nodiscard]] QWidget* table() const { return m_table; }
    [[nodiscard]] std::optional<qint64> editingRowID() const { return m_editingRowID; }
    [[nodiscard]] QLineEdit* rowNameEn() const { return m_rowNameEn; }
    [[nodiscard]] QLineEdit* rowNameAr() const { return m_rowNameAr; }

    // The add actions (each refused, with a new load, while the list is not loaded).
    void beginNewSpecification();
    void commitEditingRow();
    void cancelEditingRow();
    QCoro::Task<> addSpecificationDialog();
    void editSpecificationDialog(std::optional<qint64> detailId);
    // `onDone` runs after a kept value.
    void editOptionDialog(qint64 detailId, std::optional<qint64> optionId, std::function<void()> onDone);
    void attachSpecification(const SpecificationEntity& spec);
    void editFreeText(qint64 detailId);
    QCoro::Task<> askFreeText(qint64 detailId);
    void removeSpecification(qint64 detailId);
    void setOptionValue(qint64 detailId, std::optional<qint64> optionId);
    // Drops the dragged row `from` before the row at `to`.
    void moveRow(int from, int to);
    [[nodiscard]] bool refuseIfNotLoaded();
    // A window narrower than 480: product rows stack, the inline name fields take a line each.
    [[nodiscard]] bool isCompact() const;
    [[nodiscard]] QPushButton* attachButton() const { return m_attach; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> load();
    QCoro::Task<> specificationForm(std::optional<qint64> detailId);
    QCoro::Task<> valueForm(qint64 detailId, std::optional<qint64> optionId, std::function<void()> onDone);
    void redraw();
    void retranslate();
    [[nodiscard]] bool isNewClassification() const;
    QWidget* detailRow(const SpecificationEntity& spec, int index, QWidget* parent);
    QWidget* valueCell(const SpecificationEntity& spec, QWidget* parent);
    QWidget* addRow(QWidget* parent);
    void disposeRowEditors();
    void afterFrame(std::function<void()> action);

    SpecificationsManagerController& m_controller;
    Options m_options;
    bool m_loading = false;
    std::optional<qint64> m_loadedClassificationID;
    quint64 m_loadSerial = 0;
    std::optional<qint64> m_editingRowID;
    bool m_compact = false;
    QPointer<QPushButton> m_attach;
    QPointer<QLineEdit> m_rowNameEn;
    QPointer<QLineEdit> m_rowNameAr;
    Header* m_header;
    QStackedWidget* m_body;
    QLabel* m_prompt;
    ProgressRing* m_ring;
    QWidget* m_table;
    QVBoxLayout* m_rows;
    QList<QWidget*> m_rowWidgets;
    std::shared_ptr<SpecificationEntity> m_draft; // the detail a create dialog is making
};

} // namespace catalog
} // namespace velmora
