#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QVBoxLayout;

namespace velmora::storefront {

// The two tabs of a two-tab design page (the footer's and the navigation bar's look and list, a site
// page's two languages): 34 high, equal halves, the chosen one tinted.
class DesignTabBar final : public QWidget {
    Q_OBJECT
public:
    DesignTabBar(std::function<QString()> first, std::function<QString()> second, int index,
                 QWidget* parent = nullptr);
    [[nodiscard]] int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    [[nodiscard]] QAbstractButton* tab(int index) const { return m_tabs[index]; }
    // Wide (as the page's window is): 280 wide in the frame's top row `topSlot`, before a stretch; narrow:
    // across the whole width in `bodySlot`. Nothing moves while it stands in its place already.
    void place(const QWidget* page, QWidget* topSlot, QVBoxLayout* bodySlot);
signals:
    void currentChanged(int index);

private:
    void restyle();
    QAbstractButton* m_tabs[2] = {nullptr, nullptr};
    std::function<QString()> m_texts[2];
    int m_index = 0;
};

} // namespace velmora::storefront
