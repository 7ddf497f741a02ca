#pragma once

// The back arrow of the full-window viewers, and the tab it sits on over the page's top start corner.

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace velmora::media {

class MyBackButton : public QAbstractButton {
    Q_OBJECT
public:
    // A press hides the loading overlay when it is shown, then runs onPressed.
    explicit MyBackButton(std::function<void()> onPressed, QWidget* parent = nullptr);

    // In Arabic the arrow points right (the forward arrow drawn left to right), otherwise left.
    [[nodiscard]] static bool pointsRight();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// MyBackButton on a round box in the dashboard's main colour with a light shadow; placed by its parent
// 15 below the top, a little inside the start corner (placeBackTab).
class BackButtonTab : public QWidget {
    Q_OBJECT
public:
    explicit BackButtonTab(std::function<void()> onPressed, QWidget* parent = nullptr);
    [[nodiscard]] MyBackButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MyBackButton* m_button;
};

// Moves the tab to the top start corner of its parent's area `area`.
void placeBackTab(BackButtonTab* tab, const QRect& area);

} // namespace velmora::media
