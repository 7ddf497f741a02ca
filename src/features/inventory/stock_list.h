#pragma once

// What the branch, inventory and supplier lists share: the table with its state panel under it, the
// row actions of the table form, and the title bar's add button.

#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_glyph.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace velmora {

class ListStatePanel;
class ResponsiveTable;
class WizardDropdown;
struct CompanyBranchEntity;
struct InventoryEntity;

namespace inventory {

inline constexpr IconGlyph kAddIcon = solidIcon(0xF067);       // plus
inline constexpr IconGlyph kEditIcon = solidIcon(0xF304);      // pen
inline constexpr IconGlyph kDeleteIcon = solidIcon(0xF1F8);    // trash-can
inline constexpr IconGlyph kSupplierIcon = solidIcon(0xF0D1);  // truck
inline constexpr IconGlyph kInventoryIcon = solidIcon(0xF494); // warehouse
inline constexpr IconGlyph kBranchIcon = solidIcon(0xF126);    // code-branch
inline constexpr IconGlyph kShopIcon = solidIcon(0xF54F);      // shop
inline constexpr IconGlyph kWarningIcon = solidIcon(0xF071);   // triangle-exclamation
inline constexpr IconGlyph kPosIcon = solidIcon(0xF788);       // cash-register
inline constexpr IconGlyph kLockIcon = solidIcon(0xF023);      // lock

// A row's action buttons: "Edit" (blue pencil, for everyone) and, when `remove` is given, "Delete" (red
// bin, disabled with the permission text for a member who may only view the page).
[[nodiscard]] QWidget* rowActions(std::function<void()> edit, std::function<void()> remove);

// The list body: the table over its rows, the state panel under it. `actionsColumn` (when not negative)
// receives the widget that `actions` makes for each row whenever the rows change; a card of the narrow
// form opens its row's editor on a double click or Enter.
struct StockTable {
    QWidget* body = nullptr;
    ResponsiveTable* table = nullptr;
    ListStatePanel* panel = nullptr;
};
[[nodiscard]] StockTable stockTable(QAbstractItemModel* model, QList<int> cardColumns, QList<int> cardShares,
                                    int actionsColumn, std::function<QWidget*(int row)> actions,
                                    std::function<void(int row)> open);

// Shows the branches (by name) or inventories (by title) in the drop-down with the one whose id is `chosenId`
// selected, and answers its row (-1 for none). With `allText` an entry of that text heads the inventories
// and stands for no choice.
int showChoices(WizardDropdown* box, const QList<CompanyBranchEntity>& branches,
                const std::optional<qint64>& chosenId);
int showChoices(WizardDropdown* box, const QList<InventoryEntity>& inventories,
                const std::optional<qint64>& chosenId, const QString& allText = {});

// The title bar's add button (not gated: the backend refuses what the member may not do).
[[nodiscard]] QWidget* addButton(std::function<void()> add);

// The column of an editor's fields, padded, and the scroll area around the form.
[[nodiscard]] QVBoxLayout* editorColumn(QWidget* form);
[[nodiscard]] QScrollArea* scrolled(QWidget* content);

// A row's delete: the yes/no question, then the call under the loading overlay and "Deleted
// Successfully". True when the record is gone (the list loads again); a failed call has shown its error.
// `call` returns the reply of the delete call.
template <class Call>
QCoro::Task<bool> confirmedDelete(QWidget* page, IconGlyph icon, QString message, QString title, Call call) {
    QPointer<QWidget> self(page);
    const bool yes = co_await confirm(page, icon, std::move(message), std::move(title));
    if (!self || !yes) co_return false;
    LoadingHold hold(page);
    const auto response = co_await call();
    if (!self) co_return false;
    hold.release();
    if (response.failed()) co_return false;
    toastSuccessShow(S::current().deletedSuccessfully());
    co_return true;
}

} // namespace inventory
} // namespace velmora
