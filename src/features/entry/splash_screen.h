#pragma once

// The screen of "/": decides once, when first shown, where the user goes (a support hand-over from
// the clipboard, a restored sign-in, or the sign-in screen). Its look is only the signed-out gradient.

#include "features/entry/entry_backdrop.h"

#include <QCoroTask>

namespace velmora::entry {

class SplashScreen : public WindowDragArea {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    [[nodiscard]] bool started() const { return m_started; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> loadingCheck();

    bool m_started = false;
};

} // namespace velmora::entry
