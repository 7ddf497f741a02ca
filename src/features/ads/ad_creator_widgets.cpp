#include "features/ads/ad_creator_widgets.h"

#include "features/ads/ads_look.h"
#include "net/remote_picture.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace velmora::ads {

namespace ad_widgets {

QString fieldCss() {
    return QStringLiteral("QLineEdit,QPlainTextEdit{background:%1;border:1px solid %2;border-radius:%3px;"
                          "padding:4px 8px;}QLineEdit:focus,QPlainTextEdit:focus{border-color:%4;}")
        .arg(look::css(look::white), look::css(look::adFieldBorder))
        .arg(look::adFieldRadius)
        .arg(look::css(look::adFieldFocus));
}

bool webAddress(const QString& address) {
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A wrapping text that runs an action when tapped.
class TapLabel : public QLabel {
public:
    TapLabel(const QString& text, std::function<void()> tap)
        : QLabel(text)
        , m_tap(std::move(tap)) {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tap)
            m_tap();
    }

private:
    std::function<void()> m_tap;
};

} // namespace ad_widgets

ButtonLook adButtonLook(AdButtonKind kind) {
    ButtonLook shape;
    switch (kind) {
    case AdButtonKind::filled:
    case AdButtonKind::green:
        shape = filledButtonLook(kind == AdButtonKind::green ? look::adPublishGreen : look::adStepCurrent);
        shape.disabledFill = look::submitDisabledBackground;
        shape.disabledText = look::submitDisabledLabel;
        break;
    case AdButtonKind::text:
        shape = flatButtonLook(look::adStepCurrent);
        shape.disabledText = look::submitDisabledLabel;
        shape.focusFill = look::lightDisc;
        break;
    case AdButtonKind::outlined:
    default:
        shape = outlinedButtonLook(look::adStepCurrent, look::adFieldBorder);
        shape.disabledText = look::submitDisabledLabel;
        shape.focusBorder = look::adFieldFocus;
        shape.focusBorderWidth = 1;
        break;
    }
    shape.radius = look::adButtonRadius;
    shape.paddingX = look::adButtonPaddingX;
    shape.minHeight = look::adButtonHeight;
    shape.font = look::adButtonFont();
    shape.enterPresses = true;
    return shape;
}

QPushButton* adButton(const QString& text, std::function<void()> action, AdButtonKind kind,
                      std::optional<IconGlyph> icon, QWidget* parent) {
    // A button reads "&" as the mark of its shortcut letter; the creator's texts mean the sign itself.
    ButtonLook shape = adButtonLook(kind);
    shape.icon = icon;
    shape.iconSize = look::adTileIconSize * 0.7;
    QPushButton* button = lookButton(literalAmpersands(text), shape, parent);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

QPushButton* adIconButton(IconGlyph icon, const QString& tooltip, std::function<void()> action,
                          QWidget* parent) {
    ButtonLook round{.radius = look::adButtonHeight / 2, .hoverFill = look::lightDisc};
    round.focusFill = look::lightDisc;
    round.icon = icon;
    round.iconSize = look::adMiniToolIconSize * 1.4;
    round.iconColor = look::greyText;
    QPushButton* button = lookButton(QString(), round, parent);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setFixedSize(look::adButtonHeight, look::adButtonHeight);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

QWidget* adRebuilt(std::function<QWidget*()> build, QList<std::function<void()>>& refreshers) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> self(holder);
    const auto fill = [self, column, build = std::move(build)] {
        if (!self) return;
        const QString focus = adFocusName(self);
        while (QLayoutItem* item = column->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->setParent(nullptr);
                old->deleteLater();
            }
            delete item;
        }
        if (QWidget* content = build()) {
            column->addWidget(content);
            // What the part builds later stands where the part stands in the Tab order, not at its end.
            QWidget* before = self->previousInFocusChain();
            while (before && before != self && !(before->focusPolicy() & Qt::TabFocus))
                before = before->previousInFocusChain();
            if (before == self) before = nullptr;
            for (QWidget* child : content->findChildren<QWidget*>())
                if (child->focusPolicy() & Qt::TabFocus) {
                    if (before) QWidget::setTabOrder(before, child);
                    before = child;
                }
        }
        adRestoreFocus(self, focus);
    };
    fill();
    refreshers.append(fill);
    return holder;
}

QString adFocusName(const QWidget* root) {
    const QWidget* focused = QApplication::focusWidget();
    if (!root || !focused || !root->isAncestorOf(focused)) return {};
    for (const QWidget* w = focused; w && w != root; w = w->parentWidget())
        if (!w->objectName().isEmpty()) return w->objectName();
    return {};
}

void adRestoreFocus(QWidget* root, const QString& name) {
    if (!root || name.isEmpty()) return;
    // The new part shows once the event that built it is over; the keyboard goes to it then.
    QTimer::singleShot(0, root, [root, name] {
        QWidget* again = root->findChild<QWidget*>(name);
        if (!again || !again->isVisible()) return;
        if (auto* field = qobject_cast<AdField*>(again)) again = field->input();
        if (again && again->focusPolicy() != Qt::NoFocus) again->setFocus(Qt::OtherFocusReason);
    });
}

void adRunAll(const QList<std::function<void()>>& refreshers) {
    const auto copy = refreshers;
    for (const auto& refresh : copy)
        refresh();
}

QAbstractButton* adChoiceChip(const QString& text, bool chosen, std::function<void()> action,
                              std::optional<IconGlyph> icon) {
    ButtonLook chipLook{.fill = chosen ? look::adSegmentOnFill : look::white,
                        .text = chosen ? look::adSegmentOnText : look::greyText,
                        .border = chosen ? look::adPresetOnBorder : look::adFieldBorder};
    chipLook.radius = look::adChipRadius;
    chipLook.paddingX = look::adChipPaddingX;
    chipLook.paddingY = look::adChipPaddingY;
    chipLook.focusBorder = look::adFieldFocus;
    chipLook.focusBorderWidth = 1;
    chipLook.font = look::adBodyFont();
    chipLook.icon = icon;
    chipLook.iconSize = look::adTileIconSize * 0.6;
    chipLook.enterPresses = true;
    QPushButton* chip = lookButton(literalAmpersands(text), chipLook);
    chip->setCheckable(true);
    chip->setChecked(chosen);
    QObject::connect(chip, &QPushButton::clicked, chip, [action = std::move(action)] {
        if (action) action();
    });
    return chip;
}

QWidget* adCheckRow(const QString& text, bool checked, std::function<void(bool)> toggle) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* box = new QCheckBox;
    box->setChecked(checked);
    box->setAccessibleName(text);
    QObject::connect(box, &QCheckBox::clicked, row, [toggle](bool on) {
        if (toggle) toggle(on);
    });
    line->addWidget(box, 0, Qt::AlignTop);
    auto* label = new ad_widgets::TapLabel(text, [box] { box->click(); });
    label->setFont(look::adBodyFont());
    line->addWidget(label, 1);
    return row;
}

QLabel* adLabel(const QString& text, std::optional<QColor> color, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(bold ? look::adBoldFont() : look::adBodyFont());
    if (color) label->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(*color)));
    return label;
}

QWidget* adBox(QWidget* child, const QString& title, const QString& hint, QWidget* trailing, bool ai) {
    // The AI's boxes fade from violet to blue; the content stands inside the 1-px border.
    auto* box = new Panel({.fill = ai ? look::adAiFillStart : look::adBoxFill,
                           .fillEnd = ai ? look::adAiFillEnd : QColor(),
                           .border = ai ? look::adAiBorder : look::adBoxBorder,
                           .radius = look::adBoxRadius,
                           .padding = look::adBoxPadding + 1,
                           .gap = look::adBoxInnerGap});
    box->setObjectName(QStringLiteral("adBox"));
    QVBoxLayout* column = box->body();
    if (!title.isEmpty()) {
        auto* row = new QHBoxLayout;
        auto* titleLabel = new QLabel(title);
        titleLabel->setFont(look::adBoxTitleFont());
        if (ai) titleLabel->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::adAiTitle)));
        row->addWidget(titleLabel);
        if (!hint.isEmpty()) {
            auto* hintLabel = new QLabel;
            hintLabel->setFont(look::adBoxHintFont());
            hintLabel->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::greyText)));
            hintLabel->setMinimumWidth(0);
            hintLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            hintLabel->setText(hint);
            hintLabel->setToolTip(hint);
            row->addWidget(hintLabel, 1);
        } else {
            row->addStretch(1);
        }
        if (trailing) row->addWidget(trailing);
        column->addLayout(row);
    }
    if (child) column->addWidget(child);
    return box;
}

QWidget* adTintedBox(QWidget* child, const QColor& fill, const QColor& border) {
    auto* box = new Panel(
        {.fill = fill, .border = border, .radius = look::adBoxRadius, .padding = look::adBoxPadding});
    box->setObjectName(QStringLiteral("adTinted"));
    box->body()->addWidget(child);
    return box;
}

QWidget* adWarn(const QString& text, QWidget* action) {
    auto* strip =
        new Panel({.fill = look::adWarnFill, .border = look::adWarnBorder, .radius = look::adFieldRadius});
    strip->setObjectName(QStringLiteral("adWarn"));
    QVBoxLayout* body = strip->body();
    body->setContentsMargins(look::adBoxPadding, look::adBoxInnerGap, look::adBoxPadding,
                             look::adBoxInnerGap);
    auto* row = new QHBoxLayout;
    row->addWidget(adLabel(text, look::adWarnText), 1);
    if (action) row->addWidget(action);
    body->addLayout(row);
    return strip;
}

QWidget* adColumn(int gap) {
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    return part;
}

void adClearColumn(QLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            adClearColumn(inner);
        }
        delete item;
    }
}

QWidget* adH1(const QString& title, const QString& subtitle) {
    auto* heading = new QWidget;
    auto* column = new QVBoxLayout(heading);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* titleLabel = new QLabel(title);
    titleLabel->setFont(look::adH1Font());
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    QLabel* line = adLabel(subtitle, look::greyText);
    line->setFont(look::adH1SubtitleFont());
    column->addWidget(line);
    return heading;
}

AdField::AdField(const QString& text, Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    if (!m_options.label.isEmpty()) {
        auto* label = new QLabel(m_options.label);
        label->setFont(look::adFieldLabelFont());
        label->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::fieldLabel)));
        column->addWidget(label);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    if (m_options.lines > 1) {
        m_multi = new QPlainTextEdit;
        m_multi->setFont(look::adFieldFont());
        m_multi->setPlaceholderText(m_options.hint);
        m_multi->setStyleSheet(ad_widgets::fieldCss());
        m_multi->setTabChangesFocus(true);
        m_multi->setFixedHeight(QFontMetrics(m_multi->font()).lineSpacing() * m_options.lines + 16);
        m_multi->setPlainText(text);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_setting) return;
            QString value = m_multi->toPlainText();
            if (m_options.maxLength > 0 && value.size() > m_options.maxLength) {
                m_setting = true;
                value.truncate(m_options.maxLength);
                m_multi->setPlainText(value);
                m_multi->moveCursor(QTextCursor::End);
                m_setting = false;
            }
            showCount();
            emit edited(value);
        });
        row->addWidget(m_multi, 1);
    } else {
        CustomTextField::Options options = outlinedField({}, m_options.hint);
        options.text = text;
        options.height = look::adFieldHeight;
        options.borderRadius = look::adFieldRadius;
        auto* box = new CustomTextField(std::move(options));
        m_line = box->input();
        if (m_options.maxLength > 0) m_line->setMaxLength(m_options.maxLength);
        if (m_options.validator) {
            m_options.validator->setParent(m_line);
            m_line->setValidator(m_options.validator);
        }
        // The start of a filled-in text shows, not its end scrolled into a field still being laid out. Set
        // last: a new length limit sets the text again, which puts the cursor at its end.
        m_line->setCursorPosition(0);
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString& value) {
            showCount();
            emit edited(value);
        });
        row->addWidget(box, 1);
    }
    if (!m_options.suffix.isEmpty()) {
        auto* suffix = new QLabel(m_options.suffix);
        suffix->setFont(look::adBodyFont());
        suffix->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::greyText)));
        row->addWidget(suffix);
    }
    column->addLayout(row);
    if (m_options.showCounter) {
        m_counter = new QLabel;
        m_counter->setFont(look::adBoxHintFont());
        m_counter->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::greyText)));
        m_counter->setAlignment(Qt::AlignTrailing);
        column->addWidget(m_counter);
        showCount();
    }
}

QString AdField::text() const {
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void AdField::setText(const QString& text) {
    m_setting = true;
    if (m_line) {
        m_line->setText(text);
        m_line->setCursorPosition(0);
    } else
        m_multi->setPlainText(text);
    m_setting = false;
    showCount();
}

QWidget* AdField::input() const {
    return m_line ? static_cast<QWidget*>(m_line) : m_multi;
}

void AdField::showCount() {
    if (!m_counter) return;
    const QString count = QString::number(text().size());
    m_counter->setText(m_options.maxLength > 0 ? count + u'/' + QString::number(m_options.maxLength) : count);
}

AdSegments::AdSegments(QList<Segment> segments, const QString& current,
                       std::function<void(const QString&)> choose, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        ButtonLook segmentLook = outlinedButtonLook(look::greyText, look::adFieldBorder);
        segmentLook.paddingX = look::adSegmentPaddingX;
        segmentLook.leftRadius = i == 0 ? look::adFieldRadius : 0;
        segmentLook.rightRadius = i == segments.size() - 1 ? look::adFieldRadius : 0;
        segmentLook.checkedFill = look::adSegmentOnFill;
        segmentLook.checkedText = look::adSegmentOnText;
        segmentLook.disabledText = look::inactiveGrey;
        segmentLook.focusBorder = look::adFieldFocus;
        segmentLook.focusBorderWidth = 1;
        segmentLook.font = look::adButtonFont();
        segmentLook.enterPresses = true;
        if (segment.icon) {
            segmentLook.icon = *segment.icon;
            segmentLook.iconSize = look::adTileIconSize * 0.7;
        }
        QPushButton* button = lookButton(literalAmpersands(segment.label), segmentLook);
        button->setCheckable(true);
        button->setChecked(segment.value == current);
        button->setEnabled(segment.enabled);
        button->setMinimumHeight(look::adSegmentHeight);
        group->addButton(button);
        row->addWidget(button, 1);
        m_buttons.append({segment.value, button});
        connect(button, &QPushButton::clicked, this, [choose, value = segment.value] {
            if (choose) choose(value);
        });
    }
}

QAbstractButton* AdSegments::button(const QString& value) const {
    for (const auto& [key, button] : m_buttons)
        if (key == value) return button;
    return nullptr;
}

AdTile::AdTile(Options options, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_options(std::move(options)) {
    setFixedSize(m_options.size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_options.caption);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    if (m_options.address && ad_widgets::webAddress(*m_options.address)) {
        QPointer<AdTile> self(this);
        const QString address = *m_options.address;
        const int width = m_options.size.width() * 2;
        QCoro::connect(net::remotePicture(address, width), this, [self](const QImage& picture) {
            if (!self) return;
            self->m_picture = picture;
            self->update();
        });
    }
}

void AdTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(area, look::adThumbRadius, look::adThumbRadius);
    painter.fillPath(shape, m_options.fill.isValid() ? m_options.fill : look::adThumbEmpty);
    if (!m_picture.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        const QSizeF scaled = QSizeF(m_picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.drawImage(target, m_picture);
        painter.restore();
    } else if (!m_options.address) {
        const QColor ink = m_options.fill.isValid() ? look::white : look::greyText;
        QRectF iconArea = area;
        if (!m_options.caption.isEmpty()) iconArea.setHeight(area.height() * 0.6);
        paintIcon(painter, iconArea, m_options.emptyIcon, look::adTileIconSize, ink);
        if (!m_options.caption.isEmpty()) {
            painter.setPen(ink);
            painter.setFont(look::adBoxHintFont());
            painter.drawText(area.adjusted(4, area.height() * 0.55, -4, 0),
                             Qt::AlignHCenter | Qt::TextWordWrap, m_options.caption);
        }
    }
    if (m_options.chosen) {
        painter.setPen(QPen(look::adStepCurrent, look::adThumbBorder));
        painter.drawPath(shape);
    }
    if (hasFocus()) { // a dashed ring, so that the focus is never taken for the chosen picture
        QPainterPath ring;
        ring.addRoundedRect(area.adjusted(3, 3, -3, -3), look::adThumbRadius, look::adThumbRadius);
        painter.setPen(QPen(look::adFieldFocus, 1, Qt::DashLine));
        painter.drawPath(ring);
    }
}

AdRangeSlider::AdRangeSlider(int minimum, int maximum, int low, int high, QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(std::max(minimum + 1, maximum))
    , m_low(std::clamp(low, minimum, maximum))
    , m_high(std::clamp(high, m_low, maximum)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(look::adSliderHeight);
}

QSize AdRangeSlider::sizeHint() const {
    return {look::adPickerWidth, look::adSliderHeight};
}

void AdRangeSlider::setRange(int low, int high) {
    m_low = std::clamp(low, m_minimum, m_maximum);
    m_high = std::clamp(high, m_low, m_maximum);
    update();
}

qreal AdRangeSlider::xOf(int value) const {
    const qreal side = look::adSliderThumb / 2.0 + 1;
    const qreal span = width() - 2 * side;
    qreal share = qreal(value - m_minimum) / (m_maximum - m_minimum);
    if (layoutDirection() == Qt::RightToLeft) share = 1 - share;
    return side + share * span;
}

int AdRangeSlider::valueAt(qreal x) const {
    const qreal side = look::adSliderThumb / 2.0 + 1;
    qreal share = std::clamp((x - side) / std::max<qreal>(1, width() - 2 * side), 0.0, 1.0);
    if (layoutDirection() == Qt::RightToLeft) share = 1 - share;
    return m_minimum + int(std::lround(share * (m_maximum - m_minimum)));
}

void AdRangeSlider::moveThumb(bool high, int value) {
    const int low = high ? m_low : std::clamp(value, m_minimum, m_high);
    const int top = high ? std::clamp(value, m_low, m_maximum) : m_high;
    if (low == m_low && top == m_high) return;
    m_low = low;
    m_high = top;
    update();
    emit moved(m_low, m_high);
}

void AdRangeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal y = height() / 2.0;
    painter.setPen(QPen(look::adStepOpen, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(xOf(m_minimum), y), QPointF(xOf(m_maximum), y));
    painter.setPen(QPen(look::adStepCurrent, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(xOf(m_low), y), QPointF(xOf(m_high), y));
    for (const bool high : {false, true}) {
        const qreal x = xOf(high ? m_high : m_low);
        painter.setPen(QPen(hasFocus() && m_keyHigh == high ? look::adFieldFocus : look::adStepCurrent, 2));
        painter.setBrush(look::white);
        painter.drawEllipse(QPointF(x, y), look::adSliderThumb / 2.0, look::adSliderThumb / 2.0);
    }
}

void AdRangeSlider::mousePressEvent(QMouseEvent* event) {
    const qreal x = event->position().x();
    // The nearer thumb moves; on one spot the direction of the press decides.
    const qreal toLow = std::abs(x - xOf(m_low));
    const qreal toHigh = std::abs(x - xOf(m_high));
    m_dragHigh = toHigh < toLow || (toHigh == toLow && valueAt(x) > m_high);
    m_keyHigh = m_dragHigh;
    m_dragging = true;
    moveThumb(m_dragHigh, valueAt(x));
}

void AdRangeSlider::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) moveThumb(m_dragHigh, valueAt(event->position().x()));
}

void AdRangeSlider::mouseReleaseEvent(QMouseEvent*) {
    if (!m_dragging) return;
    m_dragging = false;
    emit released(m_low, m_high);
}

void AdRangeSlider::keyPressEvent(QKeyEvent* event) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = rtl ? 1 : -1;
        break;
    case Qt::Key_Right:
        step = rtl ? -1 : 1;
        break;
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Space:
        m_keyHigh = !m_keyHigh; // the other thumb takes the keys
        update();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    moveThumb(m_keyHigh, (m_keyHigh ? m_high : m_low) + step);
}

void AdRangeSlider::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                                   event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        emit released(m_low, m_high);
    QWidget::keyReleaseEvent(event);
}

ChipStyle adChipStyle() {
    ChipStyle style = defaultChipStyle();
    style.font = look::adBodyFont();
    style.paddingX = look::adChipPaddingX;
    style.paddingY = look::adChipPaddingY;
    style.radius = look::adChipRadius;
    style.mark = int(look::adMiniToolIconSize);
    style.fill = look::adSegmentOnFill;
    style.border = look::adPresetOnBorder;
    style.text = look::adSegmentOnText;
    return style;
}

} // namespace velmora::ads

#include "moc_ad_creator_widgets.cpp"
