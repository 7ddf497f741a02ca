#pragma once

#include <QList>
#include <QWidget>

class QBoxLayout;

namespace velmora {

// Widgets side by side on a wide window and under one another on a narrow one (a form's row of fields).
class OrientRowColumn : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int gap = -1;             // between the children; the style's spacing when negative
        bool wideSwitch = false;  // the row needs a window at least 992 wide instead of 700
        bool staysRow = false;    // side by side at every width (a field and its button)
        bool equalShares = false; // every child takes the same share of the room
    };
    // Null children are left out (a field the form does not show), so box() counts only the others.
    OrientRowColumn(QList<QWidget*> children, Options options, QWidget* parent = nullptr);
    OrientRowColumn(QList<QWidget*> children, bool wideSwitch = false, QWidget* parent = nullptr);
    [[nodiscard]] bool isRow() const;
    [[nodiscard]] QBoxLayout* box() const { return m_box; }

private:
    QBoxLayout* m_box;
    Options m_options;
};

} // namespace velmora
