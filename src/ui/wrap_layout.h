#pragma once

#include <QLayout>
#include <QList>

namespace velmora {

// Its items side by side in reading order (the reading direction's start first), wrapping to a new line
// when the width is used up; hidden items take no room, and an item wider than the whole width is given
// that width (unless it cannot shrink). By default the lines start at the reading direction's start and
// stand from the top; setLineAlignment(Qt::AlignHCenter) centres each line across the width,
// Qt::AlignVCenter the lines together in a taller place.
class WrapLayout : public QLayout {
public:
    WrapLayout(QWidget* parent, int spacing, int lineSpacing);
    ~WrapLayout() override;

    void setSpacings(int spacing, int lineSpacing);
    void setLineAlignment(Qt::Alignment alignment);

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
    Qt::Alignment m_lineAlignment;
};

} // namespace velmora
