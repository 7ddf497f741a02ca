#include "app/main_window.h"

#include <QLabel>

namespace velmora::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velmora"));
    // The dashboard draws its own title bar; the window keeps its taskbar button.
    setWindowFlag(Qt::FramelessWindowHint, true);
    // The root application takes this place once the routes exist.
    auto* root = new QLabel(QStringLiteral("Velmora"), this);
    root->setAlignment(Qt::AlignCenter);
    root->setStyleSheet(QStringLiteral("QLabel { font-size: 28px; color: #FD7201; background: #ffffff; }"));
    setCentralWidget(root);
}

} // namespace velmora::app
