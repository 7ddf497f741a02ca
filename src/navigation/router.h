#pragma once

// The navigator: a stack of route pages, of which the top one is shown. Every named navigation goes
// through the route table: the first matching route (else the splash route "/unknown"), its guard,
// the publication of its page id, and its builder; the new page fades in. Pages under the top keep
// their state. A page closes with a result, which whoever opened it may wait for.

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QStackedLayout;

namespace velmora {

class RoutePage : public QWidget {
    Q_OBJECT
public:
    RoutePage(QString routeName, QString pattern, QWidget* screen, QWidget* parent = nullptr);
    // A page built by its opener covers the whole window: unless its screen keeps clear of the window's
    // title bar itself (its dashboard frame or a strip of its own), the page puts a strip above it.
    RoutePage(QString routeName, QString pattern, QWidget* screen, bool fullWindow, QWidget* parent);

    // The name the page was opened with (after a guard's redirect), query included.
    [[nodiscard]] const QString& routeName() const { return m_routeName; }
    // The route table pattern that matched it ("/orders/:id", or "/unknown").
    [[nodiscard]] const QString& pattern() const { return m_pattern; }
    [[nodiscard]] QWidget* screen() const { return m_screen; }

    // Lets the back arrows of the page frames inside close this page (a waiting page calls it again
    // once its real screen is built).
    void adoptFrames();

signals:
    // The page left the stack: closed with this result, or an invalid value when it was replaced.
    void closed(const QVariant& result);

private:
    void followTitleBarSpace();

    QString m_routeName;
    QString m_pattern;
    QWidget* m_screen;
    QWidget* m_titleBarSpace = nullptr;
};

class Router : public QWidget {
    Q_OBJECT
public:
    explicit Router(QWidget* parent = nullptr);
    ~Router() override;

    // The root navigator of the window; nullptr while none is set.
    [[nodiscard]] static Router* root();
    static void setRoot(Router* router);

    // Opens a route on top of the stack; returns the page that opened (a guard may have redirected).
    RoutePage* push(const QString& name, const QVariant& argument = {});
    // Opens a page built by its opener on top of the stack: a sub-screen or a full-window editor that is no
    // route. It takes the route name and pattern of the page under it and leaves the page id as it is, so
    // that rights and the menu still read the page it belongs to. It closes like any page (back, closed).
    RoutePage* pushBuilt(QWidget* screen);
    // Replaces the whole stack with the route.
    RoutePage* replaceAll(const QString& name, const QVariant& argument = {});
    // Closes the top page with `result` and shows the one under it; false (and nothing) on the only page.
    bool back(const QVariant& result = {});
    [[nodiscard]] bool canPop() const { return m_pages.size() > 1; }

    [[nodiscard]] RoutePage* currentPage() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }
    [[nodiscard]] QString currentRouteName() const;
    [[nodiscard]] const QList<RoutePage*>& pages() const { return m_pages; }
    // The route names of the stack, bottom first.
    [[nodiscard]] QStringList routeNames() const;

signals:
    void currentPageChanged();

private:
    // `newStack`: the page replaces the whole stack, so a route without a page id of its own belongs to no
    // page (pushed, it belongs to the page under it).
    RoutePage* open(const QString& name, const QVariant& argument, bool newStack);
    void showTop(bool fadeIn);

    QStackedLayout* m_stack;
    QList<RoutePage*> m_pages;
};

} // namespace velmora
