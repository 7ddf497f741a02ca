#include "ui/custom_switch.h"

#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/soft_shadow.h"
#include "ui/tooltips.h"
#include "ui/window_watch.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

// The switch itself; it does not react to input (the tile does).
class Knob : public QWidget {
public:
    explicit Knob(const bool& value, QWidget* parent)
        : QWidget(parent)
        , m_value(value) {
        setFixedSize(40, 24);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor track = m_value ? AppTheme::palette().color1 : QColor(0xFFBDBDBD);
        track.setAlpha(m_value ? 128 : 255);
        painter.setBrush(track);
        painter.drawRoundedRect(QRectF(2, 5, 36, 14), 7, 7);
        painter.setBrush(m_value ? AppTheme::palette().color1 : QColor(0xFFFAFAFA));
        const qreal x = m_value ? 18 : 2;
        paintSoftShadow(painter, QRectF(x, 2, 20, 20), 10, QColor::fromRgba(0x42000000), 2, {0, 1});
        painter.drawEllipse(QRectF(x, 2, 20, 20));
    }

private:
    const bool& m_value;
};

} // namespace

CustomSwitch::CustomSwitch(std::function<void(bool)> onChanged, bool value, Options options, QWidget* parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_value(value)
    , m_options(std::move(options))
    , m_row(new QHBoxLayout(this))
    , m_knob(new Knob(m_value, this)) {
    m_row->setSpacing(0);
    if (!m_options.title.isEmpty()) {
        m_title = new FitTextLabel(m_options.title, this);
        m_title->setFont(uiFont(m_options.titleSize.value_or(14)));
        m_title->setMinimumFontSize(m_options.isFlexible ? 10 : m_options.titleSize.value_or(14));
        m_title->setSizePolicy(m_options.isFlexible ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                               QSizePolicy::Preferred);
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (!m_options.tooltipTitle.isEmpty() && m_options.tooltipDescription)
        m_tooltip = new WidgetTooltip(m_options.tooltipDescription, m_options.tooltipTitle,
                                      {.width = m_options.tooltipWidth, .tapToDismiss = m_options.tooltipTapToDismiss},
                                      this);
    setCursor(m_options.enable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    onWindowResized(this, [this] { applyLayout(); });
    applyLayout();
}

int CustomSwitch::startSpace() const {
    if (!m_title) return 2;
    return isLandscape(this) ? 10 : 6;
}

QColor CustomSwitch::shadowColor() const {
    return QColor::fromRgba(m_options.enable ? 0x42000000 : 0x73000000);
}

void CustomSwitch::applyLayout() {
    while (m_row->count() > 0) delete m_row->takeAt(0);
    const bool landscape = isLandscape(this);
    m_row->setContentsMargins(5, 5, 5, 7); // room for the tile's shadow
    m_row->addSpacing(startSpace());
    if (m_title) m_row->addWidget(m_title, m_options.isFlexible ? 1 : 0);
    m_row->addWidget(m_knob);
    if (m_options.customWidget) {
        m_row->addWidget(m_options.customWidget);
        m_row->addSpacing(landscape ? 7 : 4);
    }
    if (m_tooltip) {
        m_row->addWidget(m_tooltip);
        if (landscape) m_row->addSpacing(7);
    }
}

void CustomSwitch::setValue(bool value) {
    m_value = value;
    update();
    m_knob->update();
}

void CustomSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(tileOpacity());
    const QRectF tile = QRectF(rect()).adjusted(5, 5, -5, -7);
    if (m_options.shadowEnabled) paintSoftShadow(painter, tile, 12, shadowColor(), 5, {0, 2});
    QPainterPath path;
    path.addRoundedRect(tile, 12, 12);
    painter.fillPath(path, m_hovered && m_options.enable ? QColor(0xFFEEEEEE) : m_options.background);
}

void CustomSwitch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_options.enable) return;
    setValue(!m_value);
    if (m_onChanged) m_onChanged(m_value);
}

void CustomSwitch::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void CustomSwitch::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

} // namespace velmora
