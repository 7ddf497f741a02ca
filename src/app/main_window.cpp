#include "app/main_window.h"

#include "navigation/my_app.h"

namespace velmora::app {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_root(new MyApp(this)) {
    setWindowTitle(QStringLiteral("Velmora"));
    // The dashboard draws its own title bar; the window keeps its taskbar button.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setCentralWidget(m_root);
}

} // namespace velmora::app

#include "moc_main_window.cpp"
