#pragma once

#include <QMainWindow>

namespace velmora {
class MyApp;
}

namespace velmora::app {

// The dashboard's one top-level window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    // The root application; its navigator opens the first route once start-up has read the sign-in
    // state and the language.
    [[nodiscard]] MyApp* root() const { return m_root; }

private:
    MyApp* m_root;
};

} // namespace velmora::app
