#pragma once

// Where a push button's icon and label are drawn, read from its pixels: what the person sees of the
// button, whatever style and direction laid it out.

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace velmora::test {

namespace button_ink {

// The first and last column, in logical pixels, whose middle band differs from the button's ground
// beside its edge (a focus ring left out); -1 for none.
inline std::pair<int, int> inkedColumns(QAbstractButton* button) {
    const QImage shot = button->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const int inset = int(6 * ratio);
    const QColor ground = shot.pixelColor(inset, shot.height() / 2);
    int first = -1;
    int last = -1;
    for (int x = inset; x < shot.width() - inset; ++x)
        for (int y = shot.height() / 4; y < shot.height() * 3 / 4; ++y) {
            const QColor at = shot.pixelColor(x, y);
            if (std::abs(at.red() - ground.red()) + std::abs(at.green() - ground.green()) +
                    std::abs(at.blue() - ground.blue()) <
                60)
                continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    return {first < 0 ? -1 : int(first / ratio), last < 0 ? -1 : int(last / ratio)};
}

} // namespace button_ink

// Fails unless the button's icon and label stand together in its middle: what is inked is no wider than
// the two and a gap, and is centred on the button.
inline void expectIconBesideLabel(QAbstractButton* button, const std::string& when) {
    ASSERT_TRUE(button && button->isVisible()) << when;
    const auto [first, last] = button_ink::inkedColumns(button);
    ASSERT_GE(first, 0) << when;
    const int inked = last - first + 1;
    const int pair = button->iconSize().width() + button->fontMetrics().horizontalAdvance(button->text());
    EXPECT_LE(inked, pair + 12) << when << ": " << inked << " inked of a button " << button->width();
    EXPECT_GE(inked, pair - 8) << when; // the icon and the label are both drawn
    EXPECT_LE(std::abs((first + last) / 2 - button->width() / 2), 8) << when;
}

} // namespace velmora::test
