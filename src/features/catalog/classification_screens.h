#pragma once

// The store's classifications, the categories every product belongs to: the list ("/classifications")
// with enabling, disabling, deleting and an order mode that moves the chosen classifications in front of
// another one; and the classification editor ("/classifications/add", "/classifications/:id/edit") with
// the names, the tax percentage, the picture and the classification's specifications.

#include "core/checked.h"
#include "features/catalog/specifications.h"
#include "features/media/image_pdf_picker.h"
#include "models/commerce/product_records.h"
#include "navigation/list_page.h"
#include "navigation/screen_catalog.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;

namespace velmora {

class CustomSwitch;
class CustomTextField;
template <class Entries, class Request> class EditorPage;
class S;
class SubmitButton;
class TitleWidget;

namespace catalog {

class SpecificationsManager;

// ID, Image (no text), Classification Name, Active and Actions (no text).
enum ClassificationColumn {
    kClassificationId,
    kClassificationImage,
    kClassificationName,
    kClassificationActive,
    kClassificationActions
};
[[nodiscard]] QList<RecordColumn<ClassificationEntity>> classificationColumns();

// A missing flag counts as active: the row offers "Disable".
[[nodiscard]] bool classificationOffersDisable(const ClassificationEntity& classification);

// The chosen classifications (by id) moved, in their order in the list, in front of the row at
// `targetIndex`; the others keep their order. Nothing when the target is itself chosen or out of range.
[[nodiscard]] std::optional<QList<ClassificationEntity>>
reorderClassifications(const QList<ClassificationEntity>& list, const QList<qint64>& chosenIds,
                       int targetIndex);

// What the editor's form holds, as typed.
struct ClassificationEntries {
    QString id;
    QString nameEn;
    QString nameAr;
    QString tax;
    std::optional<bool> active;
    bool pictureChanged = false;
    friend bool operator==(const ClassificationEntries&, const ClassificationEntries&) = default;
};
// The classification to send, or the first failing check: both names of the store's languages (as typed,
// untrimmed), the tax text, then a tax that is no whole number of 0 or more.
[[nodiscard]] Checked<ClassificationEntity> checkClassification(const ClassificationEntries& entries,
                                                                bool adding, const S& s);

class ClassificationView : public QWidget {
    Q_OBJECT
public:
    explicit ClassificationView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_page->statePanel(); }
    [[nodiscard]] const QList<ClassificationEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] bool loading() const { return m_list.busy(); }
    [[nodiscard]] bool orderMode() const { return m_orderMode; }
    [[nodiscard]] QList<qint64> chosenIds() const { return m_chosen; }
    [[nodiscard]] QAbstractButton* addButton() const { return m_page->addButton(); }
    [[nodiscard]] QAbstractButton* orderButton() const { return m_order; }
    [[nodiscard]] QAbstractButton* stopOrderButton() const { return m_stopOrder; }
    // The row's button in the wide table ("edit", "toggle", "delete").
    [[nodiscard]] ActionButton* rowAction(int row, const QString& name) const;

    void startOrderMode();
    void stopOrderMode();
    void tapRow(int row);
    QCoro::Task<> moveBefore(int row);
    QCoro::Task<> toggleActive(int row);

private:
    void redrawOrderMode();

    ListQuery<ClassificationEntity> m_list;
    RecordTableModel<ClassificationEntity>* m_model;
    bool m_orderMode = false;
    int m_viewTicked = -1; // the row whose box the view has just ticked
    QList<qint64> m_chosen;
    ListPage* m_page = nullptr;
    QAbstractButton* m_order = nullptr;
    QAbstractButton* m_stopOrder = nullptr;
};

class AddEditClassification : public QWidget {
    Q_OBJECT
public:
    AddEditClassification(AddEditMode mode, std::optional<ClassificationEntity> entity,
                          std::optional<qint64> classificationId, QWidget* parent = nullptr);
    ~AddEditClassification() override;

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] CustomTextField* dateField() const { return m_date; }
    [[nodiscard]] CustomTextField* nameEnField() const { return m_nameEn; }
    [[nodiscard]] CustomTextField* nameArField() const { return m_nameAr; }
    [[nodiscard]] CustomTextField* taxField() const { return m_tax; }
    [[nodiscard]] CustomSwitch* activeSwitch() const { return m_active; }
    [[nodiscard]] media::ImagePDFPickerController& picture() { return m_picture; }
    [[nodiscard]] SpecificationsManagerController& specifications() { return m_specifications; }
    [[nodiscard]] SpecificationsManager* specificationsSection() const { return m_specificationsView; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] ClassificationEntries entries() const;

    QCoro::Task<> save();

private:
    void build();
    void fill();
    void retranslate();
    [[nodiscard]] bool adding() const { return m_mode == AddEditMode::add; }

    AddEditMode m_mode;
    std::optional<ClassificationEntity> m_entity;
    std::optional<qint64> m_classificationId;
    std::optional<bool> m_activeValue;
    media::ImagePDFPickerController m_picture;
    SpecificationsManagerController m_specifications;
    TitleWidget* m_frame = nullptr;
    QWidget* m_host = nullptr;
    CustomSwitch* m_active = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_date = nullptr;
    CustomTextField* m_nameEn = nullptr;
    CustomTextField* m_nameAr = nullptr;
    CustomTextField* m_tax = nullptr;
    QLabel* m_taxHelp = nullptr;
    media::ImagePDFPickerView* m_pictureView = nullptr;
    SpecificationsManager* m_specificationsView = nullptr;
    SubmitButton* m_submit = nullptr;
    EditorPage<ClassificationEntries, ClassificationEntity>* m_page = nullptr;
};

} // namespace catalog
} // namespace velmora
