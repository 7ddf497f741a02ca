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

protected:
    // Until the first route opens, the window shows the start screen's backdrop: the first frame is
    // the splash, not an empty window.
    void paintEvent(QPaintEvent* event) override;

private:
    MyApp* m_root;
};

} // namespace velmora::app
