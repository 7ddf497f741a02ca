#pragma once

// The merchant's variant collections: named sets of variants (the axes products differ along, such as
// size or colour), each with its attributes (the values of the axis). The list ("/variants") with the
// counts and the attributes of each collection, its editor ("/variants/add", "/variants/:id/edit"), and
// from each row the groups editor that gives every combination of the collection its product.

#include "core/checked.h"
#include "models/commerce/variant_records.h"
#include "navigation/list_page.h"
#include "navigation/screen_catalog.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

#include <optional>
#include <utility>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class CustomTextField;
template <class Entries, class Request> class EditorPage;
class S;
class SubmitButton;
class TitleWidget;

namespace catalog {

enum VariantColumn { kVariantId, kVariantName, kVariantCount, kVariantAttributes, kVariantActions };
[[nodiscard]] QList<RecordColumn<VariantCollectionEntity>> variantColumns();
// The attributes' names in order (English, Arabic), without those whose two names are both empty.
[[nodiscard]] QList<std::pair<QString, QString>> attributePreview(const VariantCollectionEntity& collection);
// Every attribute of every variant, named or not.
[[nodiscard]] int attributeCount(const VariantCollectionEntity& collection);

// What a save sends (the name and the variants), or its first failing check, in the order the merchant
// reads the form: the collection's name (on "variantCollectionName"), a variant at all ("addVariant"), the
// variants' English and Arabic names, then the attributes' (each for a language the store uses, as typed).
[[nodiscard]] Checked<VariantCollectionEntity>
checkVariantCollection(const QString& name, const QList<VariantEntity>& variants, const S& s);
// What the editor's form holds: the collection's name and its variants with their names as typed.
struct VariantCollectionEntries {
    QString name;
    QList<VariantEntity> variants;
    friend bool operator==(const VariantCollectionEntries&, const VariantCollectionEntries&) = default;
};
// An attribute's names in a rounded pill: the English one in bold, the Arabic one under it when it
// differs (an empty name is left out).
[[nodiscard]] QWidget* namePill(const QString& en, const QString& ar, const QColor& fill, QWidget* parent);
// A new variant: no id, not a photo variant, no names, two empty attributes.
[[nodiscard]] VariantEntity newVariant();

class VariantsView : public QWidget {
    Q_OBJECT
public:
    explicit VariantsView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] const QList<VariantCollectionEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] QAbstractButton* addButton() const { return m_page->addButton(); }
    [[nodiscard]] ActionButton* rowAction(int row, const QString& name) const;

    void openGroups(int row);

private:
    ListQuery<VariantCollectionEntity> m_list;
    RecordTableModel<VariantCollectionEntity>* m_model;
    ListPage* m_page = nullptr;
};

class AddEditVariants : public QWidget {
    Q_OBJECT
public:
    AddEditVariants(AddEditMode mode, std::optional<VariantCollectionEntity> entity,
                    QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] CustomTextField* nameField() const { return m_name; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton* addVariantButton() const { return m_addVariant; }
    // The variants with what is typed written into their names.
    [[nodiscard]] QList<VariantEntity> variants() const;
    [[nodiscard]] VariantCollectionEntries entries() const;
    [[nodiscard]] const VariantNameInputs& inputs() const { return m_inputs; }
    // The badge texts of the variant cards, in order.
    [[nodiscard]] QStringList variantBadges() const;

    void addVariant();
    void removeVariant(int index);
    void addAttribute(int variant);
    void removeAttribute(int variant, int attribute);
    // Writes into the inputs as a field would (tests, and the fields' own change).
    void setVariantName(int variant, bool arabic, const QString& text);
    void setAttributeName(int variant, int attribute, bool arabic, const QString& text);
    QCoro::Task<> save();

private:
    QCoro::Task<> loadVariants(qint64 collectionId);
    void redraw();
    void retranslate();
    QWidget* variantCard(int index);
    QWidget* attributeCard(int variant, int attribute);
    [[nodiscard]] bool adding() const { return m_mode == AddEditMode::add; }

    AddEditMode m_mode;
    std::optional<VariantCollectionEntity> m_entity;
    bool m_loaded = false; // the stored variants are known (or the collection is new)
    QList<VariantEntity> m_variants;
    VariantNameInputs m_inputs;
    TitleWidget* m_frame = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_name = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QList<QWidget*> m_cardWidgets;
    QPushButton* m_addVariant = nullptr;
    SubmitButton* m_submit = nullptr;
    EditorPage<VariantCollectionEntries, VariantCollectionEntity>* m_page = nullptr;
};

} // namespace catalog
} // namespace velmora
