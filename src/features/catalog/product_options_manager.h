#pragma once

// The "Options" section of the product form: loads the product's option groups into the form's
// controller once, when first shown, and lists one group editor per group, with a new group, a group
// reused from the merchant's library, reordering and unlinking. It sends nothing: the form saves the
// groups from the controller.

#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace velmora {

class Header;
class ProgressLine;

namespace catalog {

class ProductOptionsManagerController;
class ProductOptionGroupEditor;

class ProductOptionsManager : public QWidget {
    Q_OBJECT
public:
    // Without a product id the product is new: it has no groups yet.
    ProductOptionsManager(ProductOptionsManagerController& controller, std::optional<qint64> productId,
                          QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QAbstractButton* newGroupButton() const { return m_newGroup; }
    [[nodiscard]] QAbstractButton* reuseButton() const { return m_reuse; }
    [[nodiscard]] QLabel* emptyText() const { return m_empty; }
    [[nodiscard]] ProductOptionGroupEditor* editorFor(qint64 groupId) const {
        return m_editors.value(groupId);
    }

    void addNewGroup();
    QCoro::Task<> reuseExisting();
    void move(qint64 groupId, int delta);
    void unlink(qint64 groupId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> load();
    // While the groups are not known, an addition would be lost at the save: refuse it and load again.
    [[nodiscard]] bool refuseIfNotLoaded();
    void redraw();
    void retranslate();

    ProductOptionsManagerController& m_controller;
    std::optional<qint64> m_productId;
    bool m_loading = false;
    bool m_started = false;
    Header* m_header;
    QLabel* m_help;
    QAbstractButton* m_newGroup;
    QAbstractButton* m_reuse;
    ProgressLine* m_progress;
    QLabel* m_empty;
    QVBoxLayout* m_groups;
    QHash<qint64, ProductOptionGroupEditor*> m_editors;
};

} // namespace catalog
} // namespace velmora
