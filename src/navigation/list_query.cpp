#include "navigation/list_query.h"

#include "core/clock.h"
#include "ui/look.h"
#include "ui/title_widget.h"

namespace velmora {

ListQueryBase::ListQueryBase(ListOptions options, QObject* parent)
    : QObject(parent)
    , m_options(options) {
    m_searchPause.setSingleShot(true);
    connect(&m_searchPause, &QTimer::timeout, this, [this] { QCoro::connect(reload(), this, [] {}); });
}

void ListQueryBase::setSearch(const QString& text) {
    if (text == m_search) return;
    m_search = text;
    toFirstPage();
    Clock::start(m_searchPause,
                 m_options.searchDelayMs < 0 ? look::listSearchDelayMs : m_options.searchDelayMs);
}

void ListQueryBase::searchNow(const QString& text) {
    replaceSearch(text);
    QCoro::connect(reload(), this, [] {});
}

void ListQueryBase::replaceSearch(const QString& text) {
    m_search = text;
    toFirstPage();
}

void ListQueryBase::toFirstPage() {
    m_searchPause.stop();
    paging.pageIndex = 0;
}

int ListQueryBase::begin(bool hasRows) {
    paging.isLoading = true;
    m_loadingMore = false; // a next page on its way is of the list this load replaces
    if (!hasRows) m_state = ListState::loading;
    emit changed();
    return ++m_request;
}

int ListQueryBase::beginMore() {
    m_loadingMore = true;
    emit changed();
    return m_request;
}

void ListQueryBase::finishMore() {
    m_loadingMore = false;
    emit changed();
}

void ListQueryBase::finish(bool failed, qsizetype rowCount) {
    m_answered = true;
    paging.isLoading = false;
    if (failed && !m_options.clearOnFailure)
        m_state = ListState::failed;
    else
        m_state = rowCount > 0 ? ListState::shown : ListState::empty;
    emit changed();
}

void bindFrameLoading(TitleWidget* frame, ListQueryBase* query) {
    frame->setLoading(!query->answered());
    QObject::connect(query, &ListQueryBase::changed, frame,
                     [frame, query] { frame->setLoading(!query->answered()); });
}

void bindStatePanel(ListStatePanel* panel, ListQueryBase* query) {
    panel->setState(query->state());
    QObject::connect(query, &ListQueryBase::changed, panel,
                     [panel, query] { panel->setState(query->state()); });
    QObject::connect(panel, &ListStatePanel::retryRequested, query,
                     [query] { QCoro::connect(query->reload(), query, [] {}); });
}

} // namespace velmora

#include "moc_list_query.cpp"
