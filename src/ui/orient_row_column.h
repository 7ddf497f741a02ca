#pragma once

#include <QList>
#include <QWidget>

class QBoxLayout;

namespace velmora {

class OrientRowColumn : public QWidget {
    Q_OBJECT
public:
    // `wideSwitch`: the row needs a window at least 992 wide instead of 700.
    OrientRowColumn(QList<QWidget*> children, bool wideSwitch = false, QWidget* parent = nullptr);
    [[nodiscard]] bool isRow() const;
    [[nodiscard]] QBoxLayout* box() const { return m_box; }

private:
    QBoxLayout* m_box;
    bool m_wideSwitch;
};

} // namespace velmora
