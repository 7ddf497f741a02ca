#pragma once

// The connector lines of the section tree view, each filling the strip at the start edge of one child:
// the elbow beside the child's header (down to its middle, on down unless it is the last child, and a
// stub across to the header), and the trunk beside the body of a child that is not the last. Both
// follow the text direction: the line stands 10 from the start edge and the stub points to the end.

#include <QWidget>

namespace velmora::storefront {

class TreeElbowPainter final : public QWidget {
    Q_OBJECT
public:
    explicit TreeElbowPainter(bool isLast, QWidget* parent = nullptr);
    [[nodiscard]] bool isLast() const { return m_isLast; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isLast;
};

class TreeTrunkPainter final : public QWidget {
    Q_OBJECT
public:
    explicit TreeTrunkPainter(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora::storefront
