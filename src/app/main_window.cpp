#include "app/main_window.h"

#include "features/entry/entry_backdrop.h"
#include "navigation/my_app.h"
#include "navigation/router.h"

#include <QPainter>

namespace velmora::app {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_root(new MyApp(this)) {
    setWindowTitle(QStringLiteral("Velmora"));
    // The dashboard draws its own title bar; the window keeps its taskbar button.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setCentralWidget(m_root);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    if (m_root->navigator()->currentPage()) {
        QMainWindow::paintEvent(event);
        return;
    }
    QPainter painter(this);
    entry::paintEntryGradient(painter, rect());
}

} // namespace velmora::app

#include "moc_main_window.cpp"
