#include "navigation/router.h"

#include "navigation/app_routes.h"
#include "navigation/leave_guard.h"
#include "navigation/permissions.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/look.h"
#include "ui/title_bar_space.h"
#include "ui/title_widget.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

namespace router {
QPointer<Router> g_root;
// A guard's redirect target is guarded too; routes never redirect in a circle, but a bad table must not hang.
constexpr int kMaxRedirects = 4;
const char* const kAdoptedProperty = "velmoraRouteAdopted";
} // namespace router

using namespace router;

RoutePage::RoutePage(QString routeName, QString pattern, QWidget* screen, QWidget* parent)
    : RoutePage(std::move(routeName), std::move(pattern), screen, false, parent) {}

RoutePage::RoutePage(QString routeName, QString pattern, QWidget* screen, bool fullWindow, QWidget* parent)
    : QWidget(parent)
    , m_routeName(std::move(routeName))
    , m_pattern(std::move(pattern))
    , m_screen(screen) {
    // A screen that leaves its ground unset stands on the page ground, not on the window's.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, look::windowBackground);
    setPalette(ground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (fullWindow) {
        m_titleBarSpace = new QWidget(this);
        m_titleBarSpace->setObjectName(QStringLiteral("titleBarSpace"));
        m_titleBarSpace->setFixedHeight(look::titleBarHeight);
        m_titleBarSpace->setAutoFillBackground(true);
        QPalette dark = m_titleBarSpace->palette();
        dark.setColor(QPalette::Window, AppTheme::palette().dashMenuBackground);
        m_titleBarSpace->setPalette(dark);
        column->addWidget(m_titleBarSpace);
    }
    if (m_screen) column->addWidget(m_screen, 1);
    adoptFrames();
}

void RoutePage::followTitleBarSpace() {
    if (m_titleBarSpace) m_titleBarSpace->setVisible(!m_screen || !keepsClearOfTitleBar(m_screen));
}

void RoutePage::adoptFrames() {
    // A waiting page calls this again once its real screen (and with it, perhaps, its frame) is built.
    followTitleBarSpace();
    for (TitleWidget* frame : findChildren<TitleWidget*>()) {
        if (frame->property(kAdoptedProperty).toBool()) continue;
        frame->setProperty(kAdoptedProperty, true);
        connect(frame, &TitleWidget::backRequested, this, [this](bool result) {
            for (QWidget* w = parentWidget(); w; w = w->parentWidget())
                if (auto* router = qobject_cast<Router*>(w)) {
                    // A page with unsaved changes asks first.
                    if (router->currentPage() == this)
                        QCoro::connect(leaveBack(router, this, result), this, [] {});
                    return;
                }
        });
    }
}

Router::Router(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this)) {
    m_stack->setContentsMargins(0, 0, 0, 0);
}

Router::~Router() {
    if (g_root == this) g_root = nullptr;
}

Router* Router::root() {
    return g_root.data();
}

void Router::setRoot(Router* router) {
    g_root = router;
}

RoutePage* Router::open(const QString& requested, const QVariant& requestedArgument, bool newStack) {
    QString name = requested;
    QVariant argument = requestedArgument;
    const RouteEntry* entry = nullptr;
    RouteParams params;
    RouteName parts;
    for (int hop = 0;; ++hop) {
        parts = splitRouteName(name);
        entry = &AppRoutes::resolve(parts.path, &params);
        const std::optional<QString> redirect = entry->redirect(name);
        if (!redirect || hop == kMaxRedirects) break;
        name = *redirect;
        argument = QVariant();
    }
    // The page id is published before the screen is built, so that its page frame reads it.
    if (const std::optional<QString> pageId = entry->pageId(); pageId || newStack) {
        RouteState::setOpeningPageId(pageId);
        SessionRights::instance().setCurrentRoutePageId(pageId);
    }
    const RouteContext context{name, parts.path, params, parts.query, argument};
    QWidget* screen = entry->build ? entry->build(context) : nullptr;
    return new RoutePage(name, entry->pattern, screen, this);
}

RoutePage* Router::push(const QString& name, const QVariant& argument) {
    RoutePage* page = open(name, argument, false);
    m_pages.append(page);
    m_stack->addWidget(page);
    showTop(true);
    return page;
}

RoutePage* Router::pushBuilt(QWidget* screen) {
    const RoutePage* under = currentPage();
    auto* page = new RoutePage(under ? under->routeName() : QString(), under ? under->pattern() : QString(),
                               screen, true, this);
    m_pages.append(page);
    m_stack->addWidget(page);
    showTop(true);
    return page;
}

RoutePage* Router::replaceAll(const QString& name, const QVariant& argument) {
    RoutePage* page = open(name, argument, true);
    const QList<RoutePage*> old = std::exchange(m_pages, {page});
    m_stack->addWidget(page);
    showTop(true);
    for (RoutePage* gone : old) {
        m_stack->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    for (RoutePage* gone : old)
        emit gone->closed(QVariant());
    return page;
}

bool Router::back(const QVariant& result) {
    if (!canPop()) return false;
    RoutePage* gone = m_pages.takeLast();
    m_stack->removeWidget(gone);
    gone->hide();
    gone->deleteLater();
    showTop(false);
    // Last, as the opener may navigate again on the result.
    emit gone->closed(result);
    return true;
}

QString Router::currentRouteName() const {
    return m_pages.isEmpty() ? QString() : m_pages.last()->routeName();
}

QStringList Router::routeNames() const {
    QStringList names;
    for (const RoutePage* page : m_pages)
        names << page->routeName();
    return names;
}

void Router::showTop(bool fadeIn) {
    RoutePage* top = currentPage();
    if (!top) return;
    m_stack->setCurrentWidget(top);
    const int duration = Animations::duration(look::routeFadeMs);
    // The first page of the window comes at once: there is nothing to fade from, and its first frame
    // would otherwise be painted blank and then once more through the effect's offscreen copy.
    const bool firstPage = m_stack->count() == 1;
    if (fadeIn && !firstPage && duration > 0) {
        auto* effect = new QGraphicsOpacityEffect(top);
        effect->setOpacity(0);
        top->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", top);
        fade->setDuration(duration);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        // The effect would keep redirecting every paint of the page through an offscreen pixmap.
        connect(fade, &QPropertyAnimation::finished, top, [top] { top->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    emit currentPageChanged();
}

} // namespace velmora

#include "moc_router.cpp"
