#include "ui/custom_switch.h"
#include "ui/switch_knob.h"

#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/soft_shadow.h"
#include "ui/tooltips.h"
#include "ui/window_watch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

// The track and the thumb in the widget's rectangle, the thumb where switchThumbAtRight puts it.
void paintKnob(QPainter& painter, QSizeF size, bool value, Qt::LayoutDirection direction) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor track = value ? AppTheme::palette().color1 : look::switchTrackOff;
    if (value) track.setAlpha(look::switchTrackOnAlpha);
    painter.setBrush(track);
    const qreal inset = look::switchTrackInset;
    const qreal trackHeight = look::switchTrackHeight;
    painter.drawRoundedRect(QRectF(inset, look::switchTrackTop, size.width() - 2 * inset, trackHeight),
                            trackHeight / 2, trackHeight / 2);
    painter.setBrush(value ? AppTheme::palette().color1 : look::switchThumbOff);
    const qreal side = look::switchThumbSide;
    const qreal x = switchThumbAtRight(value, direction) ? size.width() - look::switchThumbInset - side
                                                         : look::switchThumbInset;
    const QRectF thumb(x, look::switchThumbInset, side, side);
    paintSoftShadow(painter, thumb, side / 2, look::softShadow, look::switchThumbShadowBlur,
                    {0, look::switchThumbShadowOffsetY});
    painter.drawEllipse(thumb);
}

// The keyboard's mark: a ring around the track, the bare switch's and the tile's alike.
void paintKnobFocus(QPainter& painter, QSizeF size) {
    painter.setPen(QPen(look::accentBlue, look::dialogTextButtonFocusWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF track(look::switchTrackInset, look::switchTrackTop,
                       size.width() - 2 * look::switchTrackInset, look::switchTrackHeight);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
}

// The switch of a tile; it does not react to input (the tile does), and wears the ring while the tile has
// the keyboard.
class Knob : public QWidget {
public:
    explicit Knob(const bool& value, QWidget* parent)
        : QWidget(parent)
        , m_value(value) {
        setFixedSize(look::switchKnobWidth, look::switchKnobHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        repaintOnPaletteChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintKnob(painter, size(), m_value, layoutDirection());
        if (parentWidget()->hasFocus()) paintKnobFocus(painter, size());
    }

private:
    const bool& m_value;
};

} // namespace

bool switchThumbAtRight(bool on, Qt::LayoutDirection direction) {
    return on != (direction == Qt::RightToLeft);
}

SwitchKnob::SwitchKnob(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    repaintOnPaletteChange(this);
}

QSize SwitchKnob::sizeHint() const {
    return {look::switchKnobWidth, look::switchKnobHeight};
}

void SwitchKnob::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled()) painter.setOpacity(look::switchDisabledOpacity);
    paintKnob(painter, size(), isChecked(), layoutDirection());
    if (hasFocus()) paintKnobFocus(painter, size());
}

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
        const qreal size = m_options.titleSize.value_or(look::switchTitleSize);
        m_title->setFont(uiFont(size));
        m_title->setMinimumFontSize(m_options.isFlexible ? look::textMinimumSize : size);
        m_title->setSizePolicy(m_options.isFlexible ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                               QSizePolicy::Preferred);
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (!m_options.tooltipTitle.isEmpty() && m_options.tooltipDescription)
        m_tooltip = new WidgetTooltip(m_options.tooltipDescription, m_options.tooltipTitle,
                                      {.width = m_options.tooltipWidth,
                                       .tapToDismiss = m_options.tooltipTapToDismiss,
                                       .mobilePadding = look::switchTooltipMobilePadding},
                                      this);
    setCursor(m_options.enable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_options.enable ? Qt::StrongFocus : Qt::NoFocus);
    if (m_options.background.followsPalette()) repaintOnPaletteChange(this);
    onWindowResized(this, [this] { applyLayout(); });
    applyLayout();
}

int CustomSwitch::startSpace() const {
    if (!m_title) return look::switchStartNoTitle;
    return isLandscape(this) ? look::switchStart : look::switchStartPortrait;
}

QColor CustomSwitch::shadowColor() const {
    return m_options.enable ? look::softShadow : look::switchTileShadowDisabled;
}

void CustomSwitch::applyLayout() {
    while (m_row->count() > 0)
        delete m_row->takeAt(0);
    const bool landscape = isLandscape(this);
    m_row->setContentsMargins(look::switchTileShadowRoom, look::switchTileShadowRoom,
                              look::switchTileShadowRoom,
                              look::switchTileShadowRoomBelow); // room for the tile's shadow
    m_row->addSpacing(startSpace());
    if (m_title) m_row->addWidget(m_title, m_options.isFlexible ? 1 : 0);
    m_row->addWidget(m_knob);
    if (m_options.customWidget) {
        m_row->addWidget(m_options.customWidget);
        m_row->addSpacing(landscape ? look::switchGapAfterCustom : look::switchGapAfterCustomPortrait);
    }
    if (m_tooltip) {
        // The knob's round end stands clear of the help button, by the gap that follows the button.
        if (!m_options.customWidget) m_row->addSpacing(look::switchGapAfterTooltip);
        m_row->addWidget(m_tooltip);
        if (landscape) m_row->addSpacing(look::switchGapAfterTooltip);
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
    const QRectF tile =
        QRectF(rect()).adjusted(look::switchTileShadowRoom, look::switchTileShadowRoom,
                                -look::switchTileShadowRoom, -look::switchTileShadowRoomBelow);
    if (m_options.shadowEnabled)
        paintSoftShadow(painter, tile, look::switchTileRadius, shadowColor(), look::switchTileShadowBlur,
                        {0, look::switchTileShadowOffsetY});
    QPainterPath path;
    path.addRoundedRect(tile, look::switchTileRadius, look::switchTileRadius);
    painter.fillPath(path, (m_hovered || hasFocus()) && m_options.enable ? look::switchTileHover
                                                                         : m_options.background.resolve());
}

void CustomSwitch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_options.enable) return;
    setValue(!m_value);
    if (m_onChanged) m_onChanged(m_value);
}

void CustomSwitch::keyPressEvent(QKeyEvent* event) {
    if (!m_options.enable ||
        (event->key() != Qt::Key_Space && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    setValue(!m_value);
    if (m_onChanged) m_onChanged(m_value);
}

void CustomSwitch::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    m_knob->update();
}

void CustomSwitch::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
    m_knob->update();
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

#include "moc_switch_knob.cpp"
