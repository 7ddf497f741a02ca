#pragma once

// The loads of a list screen, written once: the page (PaginationController), the search text, the
// screen's filter struct and the state the list is in (ListState). Every load is numbered and only the
// answer of the newest one is applied, so a slow answer never replaces a newer page. Typing in the
// search waits for a pause (on the clock seam) and goes back to the first page; a new filter goes back to
// the first page at once. A failed load keeps the rows shown and leaves the list in `failed`, whose retry
// is reload(): the same page, search and filter again. A screen whose failed load shows its empty text
// instead sets `clearOnFailure`.
//
//     struct OrderFilter {
//         std::optional<qint64> state;
//         friend bool operator==(const OrderFilter&, const OrderFilter&) = default;
//     };
//     ListQuery<OrderEntity, OrderFilter> orders([](ListRequest<OrderFilter> r) { return loadOrders(r); });
//
// The loader returns the rows, or nothing when the call failed (the call has shown its own error):
//
//     QCoro::Task<ListAnswer<OrderEntity>> loadOrders(ListRequest<OrderFilter> r) {
//         const auto page = co_await api::APICaller::instance().orders().getOrders(r.pageIndex, r.pageSize);
//         if (page.failed() || !page.entity()) co_return {};
//         co_return *page.entity();
//     }

#include "ui/list_state_panel.h"
#include "ui/pagination.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace velmora {

class TitleWidget;
template <class T> class RecordTableModel;

// A list without a filter of its own.
struct NoListFilter {
    friend bool operator==(const NoListFilter&, const NoListFilter&) = default;
};

struct ListOptions {
    bool clearOnFailure = false; // a failed load empties the list (the state is then `empty`)
    int searchDelayMs = -1;      // the pause before a search; below 0 the style table's
};

template <class Filter> struct ListRequest {
    int pageIndex = 0;
    int pageSize = 10;
    QString search;
    Filter filter;
};

// An answer: the rows, or nothing for a failed call (`co_return {};`); `whenApplied` runs only when this
// answer is the one shown (an unread count that comes with the page, say).
template <class Item> struct ListAnswer {
    bool failed = true;
    QList<Item> rows;
    std::function<void()> whenApplied;

    ListAnswer() = default;
    ListAnswer(QList<Item> shown, std::function<void()> applied = {}) // NOLINT(google-explicit-constructor)
        : failed(false)
        , rows(std::move(shown))
        , whenApplied(std::move(applied)) {}
};

// What does not depend on the row type: the numbering, the state, the search pause, the signal.
class ListQueryBase : public QObject {
    Q_OBJECT
public:
    explicit ListQueryBase(ListOptions options, QObject* parent = nullptr);

    PaginationController paging;

    [[nodiscard]] ListState state() const { return m_state; }
    // A load is on its way (the first or any later one).
    [[nodiscard]] bool busy() const { return paging.isLoading; }
    // A next page is on its way (loadMore).
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    // True once some load was answered.
    [[nodiscard]] bool answered() const { return m_answered; }
    [[nodiscard]] const QString& search() const { return m_search; }

    // Loads the page, search and filter of now.
    virtual QCoro::Task<> reload() = 0;
    // The next page after the rows shown (see ListQuery::loadMore).
    virtual QCoro::Task<> loadMore() = 0;
    // The search text as typed: the list loads its first page after the pause; the same text changes
    // nothing.
    void setSearch(const QString& text);
    // A search that does not wait for a pause (a scanned code): the first page of it, at once.
    void searchNow(const QString& text);

signals:
    // The state, the rows or `busy` changed.
    void changed();

protected:
    // The search text set by a choice, not typed: no pause, and the first page.
    void replaceSearch(const QString& text);
    // Starts a numbered load; the number is the one finish() and isNewest() compare.
    int begin(bool hasRows);
    [[nodiscard]] bool isNewest(int request) const { return request == m_request; }
    // A next page starts (it takes no number of its own: a load started after it replaces its answer),
    // and ends.
    [[nodiscard]] int beginMore();
    void finishMore();
    // The newest load ended: `failed`, or answered; `rowCount` rows are shown now.
    void finish(bool failed, qsizetype rowCount);
    void toFirstPage();

    ListOptions m_options;

private:
    int m_request = 0;
    bool m_answered = false;
    bool m_loadingMore = false;
    ListState m_state = ListState::loading;
    QString m_search;
    QTimer m_searchPause;
};

template <class Item, class Filter = NoListFilter> class ListQuery : public ListQueryBase {
public:
    using Loader = std::function<QCoro::Task<ListAnswer<Item>>(ListRequest<Filter>)>;

    explicit ListQuery(Loader loader, ListOptions options = {}, QObject* parent = nullptr)
        : ListQueryBase(options, parent)
        , m_loader(std::move(loader)) {}

    [[nodiscard]] const QList<Item>& rows() const { return m_rows; }
    [[nodiscard]] QList<Item>& rows() { return m_rows; } // a screen marks a shown row (then changed())
    [[nodiscard]] const Filter& filter() const { return m_filter; }

    // A new filter: the first page of it, at once; the same filter changes nothing.
    void setFilter(Filter filter) {
        if (filter == m_filter) return;
        m_filter = std::move(filter);
        toFirstPage();
        QCoro::connect(reload(), this, [] {});
    }

    // The filter loaded from its first page, awaited (the same filter loads again); done when its answer
    // came, or a newer load's.
    QCoro::Task<> loadFilter(Filter filter) {
        m_filter = std::move(filter);
        toFirstPage();
        co_await reload();
    }

    using ListQueryBase::setSearch;
    // Typed text that also moves the filter (a search that leaves the chosen tab, say): both wait for
    // the pause, so the keys of one pause still ask once.
    void setSearch(const QString& text, Filter filter) {
        if (text == search()) {
            setFilter(std::move(filter));
            return;
        }
        m_filter = std::move(filter);
        ListQueryBase::setSearch(text);
    }

    // A choice that sets the filter and the search text together (a tab tapped, which clears the
    // search): the first page, at once, even when both are the ones shown.
    void choose(Filter filter, const QString& text = {}) {
        m_filter = std::move(filter);
        replaceSearch(text);
        QCoro::connect(reload(), this, [] {});
    }

    // "Load more": the next page of the same search and filter, its rows after those shown. Nothing while
    // a load or another next page is on its way. A failed next page keeps the rows and the page (asking
    // again asks for the same page); a load started meanwhile (a search, a filter) drops its answer.
    QCoro::Task<> loadMore() override {
        if (busy() || loadingMore()) co_return;
        QPointer<ListQueryBase> self(this);
        const ListRequest<Filter> request{paging.pageIndex + 1, paging.pageSize, search(), m_filter};
        const int number = beginMore();
        const Loader loader = m_loader;
        ListAnswer<Item> answer = co_await loader(request);
        if (!self || !isNewest(number)) co_return;
        if (!answer.failed) {
            if (answer.whenApplied) answer.whenApplied();
            paging.pageIndex = request.pageIndex;
            m_rows.append(std::move(answer.rows));
        }
        finishMore();
    }

    QCoro::Task<> reload() override {
        QPointer<ListQueryBase> self(this);
        const ListRequest<Filter> request{paging.pageIndex, paging.pageSize, search(), m_filter};
        const int number = begin(!m_rows.isEmpty());
        // The loader is copied into this frame: the list may end while its answer is on the way.
        const Loader loader = m_loader;
        ListAnswer<Item> answer = co_await loader(request);
        if (!self || !isNewest(number)) co_return;
        if (answer.whenApplied) answer.whenApplied();
        if (!answer.failed)
            m_rows = std::move(answer.rows);
        else if (m_options.clearOnFailure)
            m_rows.clear();
        finish(answer.failed, m_rows.size());
    }

private:
    Loader m_loader;
    Filter m_filter{};
    QList<Item> m_rows;
};

// The panel follows the list's state, and its retry loads the same page, search and filter again.
void bindStatePanel(ListStatePanel* panel, ListQueryBase* query);

// The page frame shows its loading state until the list's first answer.
void bindFrameLoading(TitleWidget* frame, ListQueryBase* query);

// A list drawn as a table: every change of the list shows its rows in the model, and the frame shows its
// loading state until the first answer.
template <class Item, class Filter>
void bindTableRows(ListQuery<Item, Filter>* query, RecordTableModel<Item>* model, TitleWidget* frame) {
    bindFrameLoading(frame, query);
    QObject::connect(query, &ListQueryBase::changed, model,
                     [query, model] { model->setRows(query->rows()); });
}

} // namespace velmora
