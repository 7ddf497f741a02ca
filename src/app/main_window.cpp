#include "app/main_window.h"

namespace velmora::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velmora"));
    resize(1300, 790);
}

} // namespace velmora::app
