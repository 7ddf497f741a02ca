#include "app/application.h"
#include "app/backend_client.h"
#include "app/main_window.h"

#include <QApplication>

namespace velmora::app {

int run(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    startBackendClient(QApplication::arguments());
    MainWindow window;
    window.show();
    return QApplication::exec();
}

} // namespace velmora::app
