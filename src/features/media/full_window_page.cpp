#include "features/media/full_window_page.h"

#include "navigation/router.h"
#include "ui/overlay_host.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace velmora::media {
namespace full_window_page_detail {

constexpr auto kFullWindowPage = "velmoraFullWindowPage";

// Keeps the page the size of the navigator it covers.
class FollowHostSize : public QObject {
public:
    FollowHostSize(QWidget* host, QWidget* page)
        : QObject(page)
        , m_page(page) {
        host->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && m_page)
            m_page->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QPointer<QWidget> m_page;
};

} // namespace full_window_page_detail

void pushFullWindowPage(QWidget* page) {
    using namespace full_window_page_detail;
    page->setProperty(kFullWindowPage, true);
    // Over the navigator, a page of its stack above the screen that opened it.
    if (Router* router = Router::root()) {
        router->pushBuilt(page);
        page->setFocus();
        return;
    }
    // Without a navigator (a window of viewers alone) the page covers the overlay window as a child of it.
    QWidget* host = OverlayHost::window();
    if (!host) {
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
        return;
    }
    page->setParent(host);
    page->setGeometry(host->rect());
    new FollowHostSize(host, page);
    page->show();
    page->raise();
    page->setFocus();
}

void closeFullWindowPage(QWidget* pageOrChild) {
    QWidget* page = pageOrChild;
    while (page && !page->property(full_window_page_detail::kFullWindowPage).toBool())
        page = page->parentWidget();
    if (!page) page = pageOrChild ? pageOrChild->window() : nullptr;
    if (!page) return;
    if (Router* router = Router::root()) {
        const RoutePage* top = router->currentPage();
        if (top && top->isAncestorOf(page)) {
            router->back();
            return;
        }
    }
    page->hide();
    page->deleteLater();
}

} // namespace velmora::media
