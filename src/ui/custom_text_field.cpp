#include "ui/custom_text_field.h"

#include "core/text_direction.h"
#include "ui/app_theme.h"
#include "ui/field_box.h"
#include "ui/field_look.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/typed_direction.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace velmora {
namespace {

class Divider : public QWidget {
public:
    Divider(int slot, QWidget* parent)
        : QWidget(parent) {
        setFixedWidth(slot);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const qreal line = look::dividerThickness;
        painter.fillRect(QRectF((width() - line) / 2, look::fieldDividerInset, line,
                                height() - 2 * look::fieldDividerInset),
                         look::dividerLine);
    }
};

FieldBoxLook boxLook(const CustomTextField::Options& options) {
    const bool outlined = options.style == FieldStyle::Outlined;
    return {.radius = options.borderRadius,
            .fill = options.fillColor,
            .shadow = options.shadowColor,
            .outlined = outlined};
}

Qt::Alignment startSide(Qt::LayoutDirection outer) {
    return outer == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
}
Qt::Alignment endSide(Qt::LayoutDirection outer) {
    return outer == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight;
}

// A caption's direction: the page's above a field forced left to right, else the field's own.
Qt::LayoutDirection captionDirection(const CustomTextField::Options& options, Qt::LayoutDirection page,
                                     Qt::LayoutDirection field) {
    return options.forceLtr && !options.textDirection ? page : field;
}

} // namespace

FieldDirections fieldDirections(Qt::LayoutDirection page, std::optional<Qt::LayoutDirection> textDirection,
                                bool forceLtr, std::optional<Qt::LayoutDirection> content,
                                Qt::Alignment textAlign) {
    const Qt::LayoutDirection outer = textDirection ? *textDirection : forceLtr ? Qt::LeftToRight : page;
    const Qt::LayoutDirection input = content.value_or(outer);
    const Qt::Alignment base = forceLtr ? Qt::AlignTrailing : textAlign;
    Qt::Alignment side = base;
    // Start and end are the outer direction's sides, whichever way the letters run.
    if (base & Qt::AlignLeading && !(base & Qt::AlignAbsolute))
        side = startSide(outer);
    else if (base & Qt::AlignTrailing && !(base & Qt::AlignAbsolute))
        side = endSide(outer);
    return {outer, input, side | Qt::AlignAbsolute};
}

CustomTextField::CustomTextField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_area(new QWidget(this))
    , m_box(new FieldBox(boxLook(m_options), m_area))
    , m_input(new QLineEdit(m_box)) {
    static_cast<FieldBox*>(m_box)->setInput(m_input);
    placesOwnDirection(m_input);
    auto* row = new QHBoxLayout(m_box);
    // The box's own edge sits in from its widget (room for the shadow), then the start padding.
    const bool outlined = m_options.style == FieldStyle::Outlined;
    const QMargins room = fieldBoxRoom(boxLook(m_options));
    const int innerStart = outlined            ? look::outlinedFieldInnerStart
                           : m_options.compact ? look::fieldInnerStartCompact
                                               : look::fieldInnerStart;
    row->setContentsMargins(room.left() + innerStart, room.top(),
                            room.right() + (outlined ? look::outlinedFieldInnerEnd : 0), room.bottom());
    row->setSpacing(0);
    if (m_options.icon) {
        ThemeColor color = &DashboardPalette::color1;
        if (!m_options.enabled) color = color.withAlpha(look::fieldDisabledIconAlpha);
        m_icon = new IconView(*m_options.icon, m_options.iconSize, color, m_box);
        auto* slot = new QWidget(m_box);
        slot->setFixedWidth(look::fieldIconSlot);
        auto* slotLayout = new QHBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        slotLayout->addWidget(m_icon, 0, Qt::AlignCenter);
        row->addWidget(slot);
        row->addSpacing(m_options.compact ? look::fieldIconGapCompact : look::fieldIconGap);
        row->addWidget(
            new Divider(m_options.compact ? look::fieldDividerSlotCompact : look::fieldDividerSlot, m_box));
        if (m_options.compact && !(m_options.textAlign & Qt::AlignHCenter))
            row->addSpacing(look::fieldGapCompact);
    }
    if (m_options.prefix) row->addWidget(m_options.prefix);
    row->addWidget(m_input, 1);
    if (m_options.suffix) row->addWidget(m_options.suffix);

    m_input->setFrame(false);
    QFont font = look::fieldTextFont();
    if (m_options.fontSize) setFontSize(font, *m_options.fontSize);
    m_input->setFont(font);
    setText(m_options.text);
    m_input->installEventFilter(this);
    m_input->setPlaceholderText(m_options.hint.isEmpty() ? m_options.label : m_options.hint);
    m_input->setEnabled(m_options.enabled);
    m_input->setReadOnly(m_options.readOnly);
    if (m_options.obscure) m_input->setEchoMode(QLineEdit::Password);
    if (m_options.inputFormatter) m_input->setValidator(m_options.inputFormatter);
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::Base, m_options.fillColor);
    palette.setColor(QPalette::PlaceholderText, look::fieldHint);
    palette.setColor(QPalette::Text, look::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, look::fieldDisabledText);
    m_input->setPalette(palette);
    m_input->setTextMargins(0, look::fieldTextPaddingTop, 0, look::fieldTextPaddingBottom);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    // A read-only and obscured value cannot be copied; everything else can be selected and copied.
    if (m_options.readOnly && m_options.obscure) m_input->setContextMenuPolicy(Qt::NoContextMenu);

    connect(m_input, &QLineEdit::textChanged, this, [this](const QString& text) {
        applyDirections();
        if (m_options.onChanged) m_options.onChanged(text);
    });
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmitted) m_options.onSubmitted(m_input->text());
    });

    if (m_options.readOnly) {
        auto* fade = new QGraphicsOpacityEffect(m_area);
        fade->setOpacity(m_options.readOnlyOpacity);
        m_area->setGraphicsEffect(fade);
    }
    if (!m_options.label.isEmpty()) {
        m_caption = new FitTextLabel(m_options.label, this);
        m_caption->setFont(uiFont(m_options.labelFontSize));
        m_caption->setMinimumFontSize(look::textMinimumSize);
        m_caption->setColor(m_options.labelColor);
        if (!outlined) m_caption->setTextShadow(look::fieldLabelGlow, {0, 0}, look::fieldLabelGlowBlur);
        m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_options.tooltip) m_options.tooltip->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyDirections();
}

void CustomTextField::setLabel(const QString& label) {
    m_options.label = label;
    if (m_caption) m_caption->setText(label);
    if (m_options.hint.isEmpty()) m_input->setPlaceholderText(label);
}

int CustomTextField::wholeCaptionWidth() const {
    return m_caption ? m_options.labelStart + m_caption->sizeHint().width() : 0;
}

QString CustomTextField::text() const {
    return m_input->text();
}

void CustomTextField::setText(const QString& text) {
    m_input->setText(text);
    // A filled field that is not being typed in shows its text's start, as a longer title is read.
    if (!m_input->hasFocus()) m_input->setCursorPosition(0);
}

qreal CustomTextField::areaOpacity() const {
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(m_area->graphicsEffect());
    return fade ? fade->opacity() : 1.0;
}

QSize CustomTextField::sizeHint() const {
    return {look::fieldWidthHint,
            m_options.outerPadding.top() + m_options.height + m_options.outerPadding.bottom()};
}

Qt::LayoutDirection CustomTextField::pageDirection() const {
    return parentWidget() ? parentWidget()->layoutDirection() : QGuiApplication::layoutDirection();
}

void CustomTextField::applyDirections() {
    if (m_applying) return;
    m_applying = true;
    const FieldDirections directions =
        fieldDirections(pageDirection(), m_options.textDirection, m_options.forceLtr,
                        directionOfText(m_input->text()), m_options.textAlign);
    if (layoutDirection() != directions.outer) setLayoutDirection(directions.outer);
    // The caption and its help stand where every caption of the page does, also above a field whose
    // box is laid out left to right for its number or address; a field of one language is that
    // language's whole.
    const Qt::LayoutDirection caption = captionDirection(m_options, pageDirection(), directions.outer);
    if (m_caption && m_caption->layoutDirection() != caption) m_caption->setLayoutDirection(caption);
    m_input->setLayoutDirection(directions.input);
    m_input->setAlignment(directions.alignment | Qt::AlignVCenter);
    m_applying = false;
    resizeEvent(nullptr);
}

void CustomTextField::setError(bool error) {
    static_cast<FieldBox*>(m_box)->setError(error);
}

bool CustomTextField::hasError() const {
    return static_cast<FieldBox*>(m_box)->error();
}

void CustomTextField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) applyDirections();
    if (event->type() == QEvent::EnabledChange) m_box->update();
}

bool CustomTextField::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) applyDirections();
    return QWidget::event(event);
}

// A field that is not being typed in shows its text's start: when it is shown (a length limit set after
// its text puts the caret at the end) and when the keyboard leaves it for another part of the page. A menu
// or another window gives the keyboard back as it found it, so the caret stays for them. A page that draws
// itself anew around a field it keeps hides the field and hands the keyboard back to it before the next
// key; the field is still being typed in, so the start is shown only once the keyboard has stayed away.
bool CustomTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input) {
        bool showStart = event->type() == QEvent::Show;
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            showStart = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                        reason != Qt::MenuBarFocusReason;
        }
        if (showStart && !m_input->hasFocus())
            QMetaObject::invokeMethod(
                m_input,
                [input = m_input] {
                    if (!input->hasFocus()) input->setCursorPosition(0);
                },
                Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void CustomTextField::resizeEvent(QResizeEvent*) {
    const QMargins outer = m_options.outerPadding;
    const QRect area(outer.left(), outer.top(), width() - outer.left() - outer.right(), m_options.height);
    m_area->setGeometry(area);
    const QMargins inner = m_options.innerMargin;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The box widget takes the shadow room of FieldBox around the box itself.
    const QMargins room = fieldBoxRoom(boxLook(m_options));
    const QRect box(QPoint(rtl ? inner.right() : inner.left(), inner.top()) - QPoint(room.left(), room.top()),
                    QSize(area.width() - inner.left() - inner.right() + room.left() + room.right(),
                          area.height() - inner.top() - inner.bottom() + room.top() + room.bottom()));
    m_box->setGeometry(box);
    const int start = m_options.labelStart;
    const bool captionRtl =
        captionDirection(m_options, pageDirection(), layoutDirection()) == Qt::RightToLeft;
    if (m_caption) {
        const int w = std::max(0, width() - start);
        const int h =
            m_caption->heightForWidth(w) > 0 ? m_caption->heightForWidth(w) : m_caption->sizeHint().height();
        m_caption->setGeometry(captionRtl ? 0 : start, m_options.labelTop, w,
                               std::max(h, m_caption->sizeHint().height()));
    }
    if (m_options.tooltip) {
        const QSize size = m_options.tooltip->sizeHint();
        m_options.tooltip->setGeometry(captionRtl ? start : width() - start - size.width(),
                                       look::fieldTooltipTop, size.width(), size.height());
        m_options.tooltip->raise();
    }
}

CustomTextField::Options outlinedField(QString label, QString hint) {
    CustomTextField::Options options;
    options.style = FieldStyle::Outlined;
    options.outerPadding = {0, label.isEmpty() ? 0 : look::outlinedFieldCaptionRoom, 0, 0};
    options.label = std::move(label);
    options.hint = std::move(hint);
    options.labelFontSize = look::outlinedFieldLabelSize;
    options.labelStart = look::outlinedFieldLabelStart;
    options.labelTop = 0;
    options.labelColor = look::greyText;
    options.icon = std::nullopt;
    options.height = look::outlinedFieldHeight;
    options.borderRadius = look::outlinedFieldRadius;
    options.innerMargin = {};
    return options;
}

} // namespace velmora

#include "moc_custom_text_field.cpp"
