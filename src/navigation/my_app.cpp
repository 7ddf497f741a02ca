#include "navigation/my_app.h"

#include "navigation/leave_guard.h"
#include "navigation/router.h"
#include "net/user_feedback.h"
#include "ui/button_keys.h"
#include "ui/typed_direction.h"

#include <QEvent>
#include <QVBoxLayout>

namespace velmora {

namespace my_app {
// The request layer replaces the stack (sign-out to "/login") through this.
class RootNavigator : public net::Navigator {
public:
    void replaceAll(const QString& route) override {
        if (Router* router = Router::root()) router->replaceAll(route);
    }
};
RootNavigator g_rootNavigator;
} // namespace my_app

using namespace my_app;

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
    , m_navigator(new Router(m_content)) {
    setObjectName(QStringLiteral("MyApp"));
    // Every text input of the program, in this window and in its dialogs, follows what is typed.
    followTypedDirection();
    // A focused button takes Enter as it takes Space, in this window and in its dialogs.
    answerEnterOnButtons();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Index 0 is kept for the banner; the pages measure only the room under it.
    column->addWidget(m_content, 1);
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_navigator);
    m_content->installEventFilter(this);
    Router::setRoot(m_navigator);
    net::Navigator::setCurrent(&g_rootNavigator);
}

MyApp::~MyApp() {
    if (Router::root() == m_navigator) Router::setRoot(nullptr);
    if (&net::Navigator::current() == &g_rootNavigator) net::Navigator::setCurrent(nullptr);
}

void MyApp::setBanner(QWidget* banner) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    delete m_banner;
    m_banner = banner;
    if (m_banner) column->insertWidget(0, m_banner);
}

void MyApp::setTitleBar(QWidget* titleBar) {
    delete m_titleBar;
    m_titleBar = titleBar;
    if (!m_titleBar) return;
    // Not in the layout: it lies over the pages, which run under it to the top edge.
    m_titleBar->setParent(m_content);
    m_titleBar->show();
    m_titleBar->raise();
    placeTitleBar();
}

void MyApp::start() {
    m_navigator->replaceAll(QStringLiteral("/"));
}

void MyApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window's close asks the pages first. Installed last, this filter sees the close before the
    // window's own watchers do.
    if (QWidget* top = window(); top != m_closeWatched) {
        if (m_closeWatched) m_closeWatched->removeEventFilter(this);
        m_closeWatched = top;
        top->installEventFilter(this);
    }
}

bool MyApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize) placeTitleBar();
    if (watched == m_closeWatched && event->type() == QEvent::Close && !mayCloseWindow(m_closeWatched)) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MyApp::placeTitleBar() {
    if (!m_titleBar) return;
    m_titleBar->setGeometry(0, 0, m_content->width(), m_titleBar->sizeHint().height());
    m_titleBar->raise();
}

} // namespace velmora

#include "moc_my_app.cpp"
