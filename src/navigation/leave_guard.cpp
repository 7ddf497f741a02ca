#include "navigation/leave_guard.h"

#include "l10n/s.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_font.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace velmora {

namespace leave_guards {

// The guard lives as a child of its screen, so it ends with the screen and is found inside a page.
class Guard : public QObject {
public:
    Guard(QObject* screen, std::function<bool()> hasChanges)
        : QObject(screen)
        , changes(std::move(hasChanges)) {
        setObjectName(QStringLiteral("leaveGuard"));
    }
    std::function<bool()> changes;
};

// The discard question is open.
bool g_asking = false;

// The guards inside an object (Guard has no meta-object of its own, so the name finds them).
QList<Guard*> guardsIn(const QObject* object, Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    QList<Guard*> guards;
    for (QObject* child : object->findChildren<QObject*>(QStringLiteral("leaveGuard"), options))
        if (auto* guard = dynamic_cast<Guard*>(child)) guards << guard;
    return guards;
}

QList<Guard*> guardsOf(const QList<RoutePage*>& pages) {
    QList<Guard*> guards;
    for (RoutePage* page : pages)
        if (page) guards << guardsIn(page);
    return guards;
}

class EscapeBack final : public QObject {
public:
    EscapeBack(QWidget* screen, std::function<QAbstractButton*()> back)
        : QObject(screen)
        , m_screen(screen)
        , m_back(std::move(back)) {
        screen->installEventFilter(this);
        QPointer<QWidget> shown(screen);
        QTimer::singleShot(0, screen, [shown] {
            QWidget* focused = QApplication::focusWidget();
            if (shown && (!focused || !shown->isAncestorOf(focused))) shown->setFocus();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_screen || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        Router* router = Router::root();
        if (!router || !router->currentPage() || !router->currentPage()->isAncestorOf(m_screen)) return false;
        QAbstractButton* back = m_back ? m_back() : nullptr;
        if (!back) return false;
        event->accept();
        back->click();
        return true;
    }

private:
    QWidget* m_screen;
    std::function<QAbstractButton*()> m_back;
};

} // namespace leave_guards

void setLeaveGuard(QWidget* screen, std::function<bool()> hasChanges) {
    if (!screen) return;
    qDeleteAll(leave_guards::guardsIn(screen, Qt::FindDirectChildrenOnly));
    new leave_guards::Guard(screen, std::move(hasChanges));
}

bool hasUnsavedChanges(const QList<RoutePage*>& pages) {
    for (const leave_guards::Guard* guard : leave_guards::guardsOf(pages))
        if (guard->changes && guard->changes()) return true;
    return false;
}

QCoro::Task<bool> mayLeave(QList<RoutePage*> pages, QWidget* context) {
    if (!hasUnsavedChanges(pages)) co_return true;
    if (leave_guards::g_asking) co_return false;
    QList<QPointer<leave_guards::Guard>> guards;
    for (leave_guards::Guard* guard : leave_guards::guardsOf(pages))
        guards << guard;
    leave_guards::g_asking = true;
    const S s = S::current();
    const bool discard = co_await confirm(context, icons::circleWarning, s.LEAVE_PAGE_discardQuestion(),
                                          s.LEAVE_PAGE_discardTitle());
    leave_guards::g_asking = false;
    if (!discard) co_return false;
    // Answered: leaving these pages asks nothing more, whichever way out follows.
    for (const QPointer<leave_guards::Guard>& guard : guards)
        delete guard.data();
    co_return true;
}

QCoro::Task<> leaveBack(Router* router, RoutePage* page, QVariant result) {
    QPointer<Router> navigator(router);
    QPointer<RoutePage> leaving(page);
    QList<RoutePage*> pages{page};
    if (!co_await mayLeave(pages, page)) co_return;
    if (navigator && leaving && navigator->currentPage() == leaving) navigator->back(result);
}

QCoro::Task<> leaveAllFor(QString route, QVariant argument) {
    QPointer<Router> router(Router::root());
    if (!router) co_return;
    QList<RoutePage*> pages = router->pages();
    if (!co_await mayLeave(pages, router)) co_return;
    if (router) router->replaceAll(route, argument);
}

void escapePressesBack(QWidget* screen, std::function<QAbstractButton*()> back) {
    if (screen) new leave_guards::EscapeBack(screen, std::move(back));
}

bool mayCloseWindow(QWidget* window) {
    Router* router = Router::root();
    if (!router || !hasUnsavedChanges(router->pages())) return true;
    QPointer<QWidget> closing(window);
    QCoro::connect(mayLeave(router->pages(), router), router, [closing](bool leave) {
        if (leave && closing) closing->close();
    });
    return false;
}

} // namespace velmora
