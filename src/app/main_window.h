#pragma once

#include <QMainWindow>

namespace velmora::app {

// The dashboard's one top-level window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace velmora::app
