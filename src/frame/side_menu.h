#pragma once

// The side menu of the wide layout and the drawer of the narrow one: the panel, its header (the store's
// logo and the titles) and the scrolling column of page tiles.

#include "frame/tab_catalogue.h"

#include <QList>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace velmora {

class TileWidget;

// The column of tiles of the side menu and the drawer; its scroll offset is the process-wide one.
class MenuList : public QScrollArea {
public:
    explicit MenuList(QWidget* parent);

    void fill(const QList<TabPageModel>& pages, bool animate);
    [[nodiscard]] const QList<TileWidget*>& tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_column;
    QVBoxLayout* m_layout = nullptr;
    // Made last: the scroll area sends events to the filter while it is being built.
    QWidget* m_fade = nullptr;
    QList<TileWidget*> m_tiles;
};

// Plain background; in the wide layout dragging it moves the window and a double click maximises it.
class MenuPanel : public QWidget {
public:
    MenuPanel(bool windowMove, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_windowMove;
};

// Menu header, titles and tiles of the side menu and the drawer. `opening` runs as the drawer's logo
// placeholder opens the store's page, before anything is asked.
void addMenuHeader(QVBoxLayout* column, bool drawer, QWidget* parent,
                   const std::function<void()>& opening = {});
// A thin light line across (`width` long) or, `vertical`, upright.
[[nodiscard]] QFrame* separatorLine(QWidget* parent, int width, bool vertical = false);
// A see-through row that scrolls sideways (the drawer's tab row); `layout` receives its layout.
[[nodiscard]] QScrollArea* horizontalRow(QWidget* parent, QHBoxLayout** layout);

} // namespace velmora
