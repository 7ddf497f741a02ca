#include "features/media/my_back_button.h"

#include "core/session_facts.h"
#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora::media {
namespace my_back_button_detail {

constexpr IconGlyph kArrowLeft = solidIcon(0xF060);
constexpr IconGlyph kArrowRight = solidIcon(0xF061);

} // namespace my_back_button_detail

MyBackButton::MyBackButton(std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (LoadingOverlay::instance().isShown()) LoadingOverlay::instance().dismiss();
        if (onPressed) onPressed();
    });
}

bool MyBackButton::pointsRight() {
    return SessionFacts::currentLocale() == QLatin1String("ar");
}

QSize MyBackButton::sizeHint() const {
    const int side = int(std::ceil(look::mediaBackIconSize)) + 2 * look::mediaBackMargin;
    return {side, side};
}

void MyBackButton::paintEvent(QPaintEvent*) {
    using namespace my_back_button_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF icon = QRectF(rect()).adjusted(look::mediaBackMargin, look::mediaBackMargin,
                                                -look::mediaBackMargin, -look::mediaBackMargin);
    paintIcon(painter, icon, pointsRight() ? kArrowRight : kArrowLeft, look::mediaBackIconSize, look::white);
}

BackButtonTab::BackButtonTab(std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent)
    , m_button(new MyBackButton(std::move(onPressed), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_button);
    repaintOnPaletteChange(this);
    adjustSize();
}

void BackButtonTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(m_button->geometry());
    // A round box a little inside the start edge, so that the whole arrow is seen on the window.
    QPainterPath path;
    const qreal radius = std::min<qreal>(look::mediaBackBoxRadius, box.height() / 2);
    path.addRoundedRect(box, radius, radius);
    paintSoftShadow(painter, box, radius, look::mediaBackShadow, look::mediaBackShadowBlur,
                    {0, qreal(look::mediaBackShadowOffsetY)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::palette().color1);
    painter.drawPath(path.simplified());
}

void placeBackTab(BackButtonTab* tab, const QRect& area) {
    const bool rightToLeft = tab->layoutDirection() == Qt::RightToLeft;
    // Room for the shadow around the box, which stands a little inside the start edge.
    const int room = int(look::mediaBackShadowBlur);
    tab->layout()->setContentsMargins(room, 0, room, room);
    tab->adjustSize();
    const int inset = std::max(0, look::mediaBackStartInset - room);
    const int x = rightToLeft ? area.right() + 1 - tab->width() - inset : area.left() + inset;
    tab->move(x, area.top() + look::mediaBackTop);
    tab->raise();
}

} // namespace velmora::media

#include "moc_my_back_button.cpp"
