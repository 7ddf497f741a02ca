#pragma once

// The dialog that links a group of the merchant's option-group library to the product: the groups that
// are not on the product yet, a search on the server (Enter), and "Add to product" on each. Nothing is
// copied: the product gets the very group, shared with the other products that use it.

#include "models/commerce/option_specification_records.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class ListStatePanel;
class S;

namespace catalog {

// "Single choice (pick one) — S · M · L": the group's type, then its named values when it has any.
[[nodiscard]] QString reuseGroupSummary(const ProductOptionEntity& group, const S& s);

class ReuseOptionGroupPicker : public QWidget {
    Q_OBJECT
public:
    ReuseOptionGroupPicker(QSet<qint64> excludedIds, std::function<void(const ProductOptionEntity&)> onPicked,
                           QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] const QList<ProductOptionEntity>& shown() const { return m_groups; }
    [[nodiscard]] bool loading() const { return m_loading; }

signals:
    void picked();

private:
    QCoro::Task<> load();
    void redraw();
    void retranslate();

    QSet<qint64> m_excluded;
    std::function<void(const ProductOptionEntity&)> m_onPicked;
    QLineEdit* m_search;
    QStackedWidget* m_area;
    ListStatePanel* m_state;
    QVBoxLayout* m_rows;
    QList<ProductOptionEntity> m_groups;
    bool m_loading = true;
    quint64 m_serial = 0;
};

// Completes when the dialog has closed, whether a group was picked or not.
QCoro::Task<> showReuseOptionGroupDialog(QWidget* context, QSet<qint64> excludedIds,
                                         std::function<void(const ProductOptionEntity&)> onPicked);

} // namespace catalog
} // namespace velmora
