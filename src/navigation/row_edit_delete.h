#pragma once

// The row buttons of a simple list, written once: "edit" opens the row's editor by its route, with its
// record, and loads the list again when the editor saved; "delete" asks the list's question, runs the
// call under the loading overlay, says it is deleted and loads the list again. A row without an id
// opens nothing and deletes nothing.
//
//     setEditDeleteActions(m_page, kBrandActions, m_list,
//                          {.id = [](const BrandEntity& b) { return b.id; },
//                           .editRoute = QStringLiteral("/brands/:id/edit"),
//                           .icon = kBrandIcon,
//                           .question = [] { return S::current().BRANDSVIEW_deleteThisBrand(); },
//                           .title = [] { return S::current().BRANDSVIEW_brands(); }},
//                          [](qint64 id) { return calls().deleteBrand(id); });

#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/route_path.h"
#include "ui/confirmed_call.h"

#include <QPointer>
#include <QVariant>

namespace velmora {

template <class Item> struct EditDeleteRow {
    std::function<std::optional<qint64>(const Item&)> id;
    QString editRoute;  // the editor's route, its ":id" the row's
    ListText editTitle; // none: "Edit"
    IconGlyph icon;     // the delete question's
    ListText question;
    ListText title;
    // Buttons of the row's own between the pair (a toggle) and after it.
    std::function<QList<RowAction>(int row)> between;
    std::function<QList<RowAction>(int row)> more;
};

// The row's delete after its question; the list loads again once it is deleted.
template <class Item, class Filter, class Remove>
QCoro::Task<> deleteListRow(ListPage* page, ListQuery<Item, Filter>* query, int row,
                            EditDeleteRow<Item> texts, Remove remove) {
    QPointer<ListPage> self(page);
    if (row < 0 || row >= query->rows().size()) co_return;
    const std::optional<qint64> id = texts.id(query->rows()[row]);
    if (!id) co_return;
    const S s = S::current();
    const bool done = co_await confirmedCall(
        page->screen(), texts.icon, texts.question(), texts.title(), [remove, id] { return remove(*id); },
        s.deletedSuccessfully());
    if (self && done) self->reload();
}

// The pair in `column`; `remove(qint64 id)` returns the delete call's reply.
template <class Item, class Filter, class Remove>
void setEditDeleteActions(ListPage* page, int column, ListQuery<Item, Filter>& query,
                          EditDeleteRow<Item> texts, Remove remove) {
    ListQuery<Item, Filter>* rows = &query;
    page->setRowActions(column, [page, rows, texts, remove](int row) {
        QList<RowAction> actions{editAction(
            [page, rows, texts, row] {
                if (row < 0 || row >= rows->rows().size()) return;
                const Item& item = rows->rows()[row];
                if (const std::optional<qint64> id = texts.id(item))
                    page->openForEdit(Routes::withId(texts.editRoute, *id), QVariant::fromValue(item));
            },
            texts.editTitle ? texts.editTitle() : QString())};
        if (texts.between) actions += texts.between(row);
        actions << deleteAction([page, rows, texts, remove, row] {
            QCoro::connect(deleteListRow(page, rows, row, texts, remove), page, [] {});
        });
        if (texts.more) actions += texts.more(row);
        return actions;
    });
}

} // namespace velmora
