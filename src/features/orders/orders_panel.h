#pragma once

// The parts every panel of the order screens is made of: its title line (an icon in the dashboard
// colour and the title) and the white rounded box under it.

#include "ui/icon_glyph.h"

#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>

namespace velmora::orders {

[[nodiscard]] QWidget* panelTitle(IconGlyph icon, const QString& title, QWidget* parent);
[[nodiscard]] QWidget* panelDivider(QWidget* parent);

// White, corners rounded 10, a grey border and a light shadow drawn inside its own rectangle.
class PanelBox : public QWidget {
public:
    explicit PanelBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Its items in reading order, wrapping to a new line when the width is used up.
class WrapLayout : public QLayout {
public:
    WrapLayout(QWidget* parent, int spacing, int lineSpacing);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    [[nodiscard]] QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
    int m_lineSpacing;
};

} // namespace velmora::orders
