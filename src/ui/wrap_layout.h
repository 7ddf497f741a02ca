#pragma once

#include <QLayout>
#include <QList>

namespace velmora {

// Its items side by side in reading order (the reading direction's start first), wrapping to a new line
// when the width is used up; hidden items take no room.
class WrapLayout : public QLayout {
public:
    WrapLayout(QWidget* parent, int spacing, int lineSpacing);
    ~WrapLayout() override;

    void setSpacings(int spacing, int lineSpacing);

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

} // namespace velmora
