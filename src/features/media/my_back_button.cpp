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
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Square at the window's edge, rounded on the end side.
    QPainterPath path;
    const qreal radius = std::min<qreal>(look::mediaBackBoxRadius, box.height() / 2);
    path.addRoundedRect(box, radius, radius);
    const QRectF edge = rightToLeft ? QRectF(box.center().x(), box.top(), box.width() / 2, box.height())
                                    : QRectF(box.left(), box.top(), box.width() / 2, box.height());
    path.addRect(edge);
    path.setFillRule(Qt::WindingFill);
    paintSoftShadow(painter, box, radius, look::mediaBackShadow, look::mediaBackShadowBlur,
                    {0, qreal(look::mediaBackShadowOffsetY)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::palette().color1);
    painter.drawPath(path.simplified());
}

void placeBackTab(BackButtonTab* tab, const QRect& area) {
    const bool rightToLeft = tab->layoutDirection() == Qt::RightToLeft;
    // Room for the shadow below and at the end side; the start side lies on the window's edge.
    const int room = int(look::mediaBackShadowBlur);
    tab->layout()->setContentsMargins(rightToLeft ? room : 0, 0, rightToLeft ? 0 : room, room);
    tab->adjustSize();
    const int x = rightToLeft ? area.right() + 1 - tab->width() : area.left();
    tab->move(x, area.top() + look::mediaBackTop);
    tab->raise();
}

} // namespace velmora::media

#include "moc_my_back_button.cpp"
