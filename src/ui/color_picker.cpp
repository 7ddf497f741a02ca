#include "ui/color_picker.h"

#include "core/color.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/blend_mask.h"
#include "ui/fit_text_label.h"
#include "ui/soft_shadow.h"
#include "ui/toasts.h"

#include <QConicalGradient>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include <cmath>

namespace velmora {

int fittedColorPickerWidth(int windowWidth) {
    return std::min(windowWidth - look::colorPanelWindowMargin, look::colorPanelMaxWidth);
}

int fittedColorPickerWidth(const QWidget* context) {
    return fittedColorPickerWidth(context && context->window()
                                      ? context->window()->width()
                                      : look::colorPanelMaxWidth + look::colorPanelWindowMargin);
}

void paintChecker(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, look::checkerLight);
    const int cell = look::checkerCell;
    for (int row = 0; row * cell < area.height(); ++row)
        for (int column = row % 2; column * cell < area.width(); column += 2)
            painter.fillRect(QRectF(area.left() + column * cell, area.top() + row * cell, cell, cell),
                             look::checkerDark);
    painter.restore();
}

// ---- The wheel

ColorWheel::ColorWheel(QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::CrossCursor);
}

QSize ColorWheel::sizeHint() const {
    return {look::colorPanelMaxWidth, look::colorPanelMaxWidth};
}

void ColorWheel::setHsv(double hue, double saturation, double value) {
    m_hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    m_saturation = std::clamp(saturation, 0.0, 1.0);
    m_value = std::clamp(value, 0.0, 1.0);
    update();
}

qreal ColorWheel::outerRadius() const {
    return std::min(width(), height()) / 2.0;
}

QRectF ColorWheel::square() const {
    // The largest square inside the ring's inner edge.
    const qreal inner = outerRadius() - look::colorRingWidth - look::colorRingGap;
    const qreal half = std::max<qreal>(0, inner / std::sqrt(2.0));
    const QPointF centre = QRectF(rect()).center();
    return {centre.x() - half, centre.y() - half, 2 * half, 2 * half};
}

void ColorWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal outer = outerRadius();
    const qreal ringMid = outer - look::colorRingWidth / 2;

    QConicalGradient hues(centre, 0);
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, QColor::fromHsvF(std::min(step / 6.0, 0.9999), 1, 1));
    QPainterPath ring;
    ring.addEllipse(centre, outer, outer);
    ring.addEllipse(centre, outer - look::colorRingWidth, outer - look::colorRingWidth);
    painter.fillPath(ring, hues);

    const QRectF box = square();
    painter.fillRect(box, QColor::fromHsvF(m_hue / 360.0, 1, 1));
    QLinearGradient whiteToHue(box.topLeft(), box.topRight());
    whiteToHue.setColorAt(0, look::white);
    whiteToHue.setColorAt(1, Qt::transparent);
    painter.fillRect(box, whiteToHue);
    QLinearGradient toBlack(box.topLeft(), box.bottomLeft());
    toBlack.setColorAt(0, Qt::transparent);
    toBlack.setColorAt(1, look::black);
    painter.fillRect(box, toBlack);

    auto marker = [&](QPointF at) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look::white, look::colorMarkerLine));
        painter.drawEllipse(at, look::colorMarkerRadius, look::colorMarkerRadius);
        painter.setPen(QPen(look::black, look::colorMarkerLine / 2));
        painter.drawEllipse(at, look::colorMarkerRadius + look::colorMarkerLine / 2,
                            look::colorMarkerRadius + look::colorMarkerLine / 2);
    };
    const double angle = qDegreesToRadians(m_hue);
    marker(centre + QPointF(std::cos(angle) * ringMid, -std::sin(angle) * ringMid));
    marker({box.left() + m_saturation * box.width(), box.top() + (1 - m_value) * box.height()});
}

void ColorWheel::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const QLineF fromCentre(QRectF(rect()).center(), at);
    if (square().contains(at))
        m_drag = Drag::square;
    else if (fromCentre.length() <= outerRadius() &&
             fromCentre.length() >= outerRadius() - look::colorRingWidth - look::colorRingGap)
        m_drag = Drag::ring;
    else
        return;
    dragTo(at);
}

void ColorWheel::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag != Drag::none) dragTo(event->position());
}

void ColorWheel::mouseReleaseEvent(QMouseEvent*) {
    m_drag = Drag::none;
}

void ColorWheel::dragTo(QPointF at) {
    if (m_drag == Drag::ring) {
        const QPointF centre = QRectF(rect()).center();
        setHsv(qRadiansToDegrees(std::atan2(-(at.y() - centre.y()), at.x() - centre.x())), m_saturation,
               m_value);
    } else {
        const QRectF box = square();
        if (box.isEmpty()) return;
        setHsv(m_hue, (at.x() - box.left()) / box.width(), 1 - (at.y() - box.top()) / box.height());
    }
    emit changed();
}

// ---- The panel

namespace {

class ColorThumb : public QWidget {
public:
    explicit ColorThumb(const ColorPanel* panel, QWidget* parent)
        : QWidget(parent)
        , m_panel(panel) {
        setFixedSize(look::colorThumbSide, look::colorThumbSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath disc;
        disc.addEllipse(QRectF(rect()));
        painter.setClipPath(disc);
        paintChecker(painter, rect());
        painter.fillPath(disc, m_panel->color());
    }

private:
    const ColorPanel* m_panel;
};

QString hexText(const QColor& color) {
    return HexColor::toHex(color.rgba());
}

} // namespace

ColorPanel::ColorPanel(const QColor& start, int width, QWidget* parent)
    : QWidget(parent)
    , m_wheel(new ColorWheel(this))
    , m_thumb(new ColorThumb(this, this))
    , m_opacity(new QSlider(Qt::Horizontal, this))
    , m_values(new QLabel(this))
    , m_hex(new QLineEdit(this)) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::colorPanelGap);
    m_wheel->setFixedSize(width, width);
    column->addWidget(m_wheel);

    auto* row = new QHBoxLayout;
    row->setSpacing(look::colorPanelGap);
    row->addWidget(m_thumb);
    m_opacity->setObjectName(QStringLiteral("opacity"));
    m_opacity->setRange(0, 255);
    row->addWidget(m_opacity, 1);
    column->addLayout(row);

    m_values->setObjectName(QStringLiteral("values"));
    m_values->setFont(look::colorValuesFont());
    m_values->setTextFormat(Qt::PlainText);
    m_values->setLayoutDirection(Qt::LeftToRight); // numbers read left to right in both languages
    column->addWidget(m_values);

    m_hex->setObjectName(QStringLiteral("hex"));
    m_hex->setFont(look::colorHexFont());
    m_hex->setLayoutDirection(Qt::LeftToRight);
    m_hex->setMaxLength(9);
    column->addWidget(m_hex);

    connect(m_wheel, &ColorWheel::changed, this, [this] { showValues(); });
    connect(m_opacity, &QSlider::valueChanged, this, [this](int alpha) {
        if (std::lround(m_alpha * 255) == alpha) return;
        m_alpha = alpha / 255.0;
        showValues();
    });
    connect(m_hex, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Applied as soon as it reads as a colour; until then the colour stays and the field says so.
        const std::optional<Argb> typed = HexColor::fromHexNullable(text.trimmed());
        m_hex->setProperty("invalid", !typed.has_value());
        m_hex->setStyleSheet(
            QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: %3px; padding: %4px; }")
                .arg(look::colorHexFieldBorder)
                .arg(look::css(typed ? look::greyGlow : look::dangerText))
                .arg(look::colorHexFieldRadius)
                .arg(look::colorHexFieldPadding));
        if (!typed) return;
        const QColor color = QColor::fromRgba(*typed);
        m_alpha = color.alphaF();
        const QSignalBlocker quiet(m_wheel);
        m_wheel->setHsv(color.hsvHueF() < 0 ? m_wheel->hue() : color.hsvHueF() * 360, color.hsvSaturationF(),
                        color.valueF());
        showValues(true);
    });
    m_hex->setStyleSheet(
        QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: %3px; padding: %4px; }")
            .arg(look::colorHexFieldBorder)
            .arg(look::css(look::greyGlow))
            .arg(look::colorHexFieldRadius)
            .arg(look::colorHexFieldPadding));
    setColor(start);
}

QColor ColorPanel::color() const {
    QColor color = QColor::fromHsvF(m_wheel->hue() / 360.0, m_wheel->saturation(), m_wheel->value());
    color.setAlphaF(m_alpha);
    return color.toRgb();
}

void ColorPanel::setColor(const QColor& color) {
    m_alpha = color.alphaF();
    // A grey has no hue of its own: keep the ring where it is.
    const double hue = color.hsvHueF() < 0 ? m_wheel->hue() : color.hsvHueF() * 360;
    m_wheel->setHsv(hue, color.hsvSaturationF(), color.valueF());
    showValues();
}

void ColorPanel::showValues(bool fromHexField) {
    const QColor c = color();
    {
        const QSignalBlocker quiet(m_opacity);
        m_opacity->setValue(c.alpha());
    }
    const auto percent = [](double f) { return QString::number(std::lround(f * 100)); };
    const auto degrees = [](double hue) {
        return QString::number(std::lround(std::max(0.0, hue) * 360) % 360);
    };
    m_values->setText(QStringLiteral("RGB  %1, %2, %3\nHSV  %4°, %5%, %6%\nHSL  %7°, %8%, %9%")
                          .arg(c.red())
                          .arg(c.green())
                          .arg(c.blue())
                          .arg(degrees(m_wheel->hue() / 360.0), percent(c.hsvSaturationF()),
                               percent(c.valueF()), degrees(m_wheel->hue() / 360.0),
                               percent(c.hslSaturationF()), percent(c.lightnessF())));
    if (!fromHexField) {
        m_hex->setText(hexText(c));
        m_hex->setProperty("invalid", false);
    }
    m_thumb->update();
    emit colorChanged(c);
}

// ---- The swatch

CustomColorPicker::CustomColorPicker(std::optional<QString> hexText, QColor color,
                                     std::function<void(const QColor&)> onChanged, QString label,
                                     ColorPickerOptions options, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color)
    , m_onChanged(std::move(onChanged))
    , m_label(std::move(label))
    , m_options(std::move(options))
    , m_text(new FitTextLabel(m_label, this)) {
    // Stored text may come from anywhere: what does not read as a colour shows the colour itself.
    std::optional<Argb> stored;
    if (hexText) stored = HexColor::fromHexNullable(*hexText);
    m_shown = QColor::fromRgba(stored.value_or(HexColor::fromHex(HexColor::toHex(m_color.rgba()))));
    m_text->setFont(look::colorSwatchLabelFont());
    m_text->setMinimumFontSize(look::colorSwatchLabelMinimumSize);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setColor(m_shown);
    m_text->hide(); // drawn through the luminosity blend
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    repaintOnPaletteChange(this);
    connect(this, &QAbstractButton::clicked, this, [this] { (void)openDialog(); });
}

QSize CustomColorPicker::sizeHint() const {
    const qreal side = m_options.size + 2 * look::colorSwatchMargin;
    return {qCeil(side + 2 * m_options.padding), qCeil(side)};
}

QRectF CustomColorPicker::swatchRect() const {
    const qreal m = look::colorSwatchMargin;
    const qreal side = m_options.size;
    return {(width() - side) / 2.0, m + (height() - side - 2 * m) / 2.0, side, side};
}

QString CustomColorPicker::dialogTitle() const {
    return m_label.isEmpty() ? S::current().pickColor() : m_label;
}

void CustomColorPicker::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    if (m_initialized) return;
    m_initialized = true;
    if (m_options.onInitialize) QTimer::singleShot(0, this, [this] { m_options.onInitialize(m_color); });
}

void CustomColorPicker::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void CustomColorPicker::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

void CustomColorPicker::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    QImage swatch(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    swatch.setDevicePixelRatio(ratio);
    swatch.fill(Qt::transparent);
    const QRectF box = swatchRect();
    const qreal radius = std::min(look::colorSwatchRadius, box.width() / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    {
        QPainter painter(&swatch);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) painter.fillRect(rect(), AppTheme::palette().color1);
        painter.save();
        painter.setClipPath(shape);
        paintChecker(painter, box);
        painter.restore();
        paintSoftShadow(painter, box, radius, look::colorSwatchShadow, look::colorSwatchShadowBlur);
        painter.fillPath(shape, m_shown);
        if (m_options.circleEdgeBorderColor) {
            painter.setPen(QPen(*m_options.circleEdgeBorderColor, look::colorSwatchRingWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shape);
        }
    }
    if (!m_label.isEmpty()) {
        m_text->setGeometry(box.toRect());
        QImage layer(swatch.size(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        m_text->render(&layer, box.topLeft().toPoint(), QRegion(), QWidget::DrawChildren);
        swatch = blendLuminosity(swatch, layer);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(), swatch);
}

AlertDialog* CustomColorPicker::openDialog() {
    // The working colour lives in the panel only: Cancel leaves nothing behind.
    auto* panel = new ColorPanel(m_color, fittedColorPickerWidth(this));
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::colorDialogButtonGap);
    row->addStretch();
    auto* confirm = new QPushButton(S::current().confirm(), buttons);
    confirm->setObjectName(QStringLiteral("confirm"));
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; "
                       "padding: %4px %5px; }")
            .arg(look::css(AppTheme::palette().color1), look::css(look::white))
            .arg(look::colorDialogConfirmRadius)
            .arg(look::colorDialogButtonPaddingY)
            .arg(look::colorDialogButtonPaddingX));
    auto* cancel = new QPushButton(S::current().cancel(), buttons);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    row->addWidget(confirm);
    row->addWidget(cancel);
    row->addStretch();
    auto* gap = new QWidget;
    gap->setFixedHeight(look::colorDialogGap);

    AlertDialogOptions options;
    options.width = look::colorDialogWidth;
    options.maxHeight = look::colorDialogMaxHeight;
    AlertDialog* dialog =
        customAlertDialog({panel, gap, buttons}, this, solidIcon(0xF53F), dialogTitle(), options);
    if (!dialog) return nullptr;
    connect(confirm, &QPushButton::clicked, dialog, [this, dialog, panel] {
        // A hex code that reads as no colour is not put aside for the last good colour: the dialog stays
        // open with the code and says why.
        if (panel->hexField()->property("invalid").toBool()) {
            panel->hexField()->setFocus(Qt::OtherFocusReason);
            toastErrorShow(S::current().colorHexNotAColor());
            return;
        }
        const QColor chosen = panel->color();
        dialog->closeDialog();
        m_color = chosen;
        m_shown = chosen;
        m_text->setColor(m_shown);
        update();
        if (m_onChanged) m_onChanged(chosen);
    });
    connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    // Enter in the hex field confirms, as the button does.
    connect(panel->hexField(), &QLineEdit::returnPressed, confirm, &QPushButton::click);
    return dialog;
}

} // namespace velmora

#include "moc_color_picker.cpp"
