#include "features/catalog/selector_field.h"

#include "features/catalog/catalog_look.h"
#include "net/remote_picture.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace selector_field {

constexpr IconGlyph pencil = solidIcon(0xF303);

// The leading square: the tint, and the picture scaled to fit whole when there is one.
class Square : public QWidget {
public:
    explicit Square(const QPixmap* picture, QWidget* parent)
        : QWidget(parent)
        , m_picture(picture) {
        setFixedSize(look::selectorSquare, look::selectorSquare);
        repaintOnPaletteChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), look::selectorSquareRadius, look::selectorSquareRadius);
        painter.setClipPath(clip);
        QColor tint = AppTheme::palette().color1;
        tint.setAlphaF(look::selectorSquareTint);
        painter.fillPath(clip, tint);
        if (m_picture->isNull()) return;
        const QSize fitted = m_picture->size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, *m_picture);
    }

private:
    const QPixmap* m_picture;
};

// The rounded square in the dashboard's colour with its white pencil or plus.
class ActionSquare : public QAbstractButton {
public:
    explicit ActionSquare(QWidget* parent)
        : QAbstractButton(parent) {
        setFixedSize(look::selectorButton, look::selectorButton);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        repaintOnPaletteChange(this);
    }
    void setGlyph(IconGlyph glyph) {
        m_glyph = glyph;
        update();
    }
    [[nodiscard]] IconGlyph glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::palette().color1;
        if (isDown()) fill = fill.darker(115);
        painter.setPen(hasFocus() ? QPen(look::selectorValueText, 1.5) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::selectorButtonRadius,
                                look::selectorButtonRadius);
        paintIcon(painter, QRectF(rect()), m_glyph, look::selectorButtonIconSize, look::white);
    }

private:
    IconGlyph m_glyph = icons::plus;
};

} // namespace selector_field

SelectorField::SelectorField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    setFixedHeight(look::selectorHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::selectorPadding, 0, look::selectorPadding, 0);
    row->setSpacing(look::selectorGap);

    m_square = new selector_field::Square(&m_picture, this);
    auto* squareLayout = new QHBoxLayout(m_square);
    squareLayout->setContentsMargins(0, 0, 0, 0);
    m_icon = new IconView(m_options.icon, look::selectorIconSize, &DashboardPalette::color1, m_square);
    squareLayout->addWidget(m_icon, 0, Qt::AlignCenter);
    row->addWidget(m_square);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addStretch();
    m_caption = new FitTextLabel(m_options.label, this);
    m_caption->setFont(look::selectorLabelFont());
    m_caption->setMinimumFontSize(fontSize(look::selectorLabelFont()));
    m_caption->setColor(look::greyText);
    texts->addWidget(m_caption);
    m_text = new FitTextLabel(QString(), this);
    texts->addWidget(m_text);
    texts->addStretch();
    row->addLayout(texts, 1);

    auto* button = new selector_field::ActionSquare(this);
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_options.onTap) m_options.onTap();
    });
    m_button = button;
    row->addWidget(button);
    redraw();
    loadPicture();
}

bool SelectorField::hasValue() const {
    return !m_options.value.value_or(QString()).trimmed().isEmpty();
}

bool SelectorField::hasImage() const {
    return !m_options.imageUrl.value_or(QString()).isEmpty();
}

void SelectorField::setChoice(std::optional<QString> value, std::optional<QString> imageUrl) {
    const bool newPicture = imageUrl != m_options.imageUrl;
    m_options.value = std::move(value);
    m_options.imageUrl = std::move(imageUrl);
    if (newPicture) {
        m_picture = QPixmap();
        loadPicture();
    }
    redraw();
}

void SelectorField::setLabel(const QString& label) {
    m_options.label = label;
    m_caption->setText(label);
}

void SelectorField::setPlaceholder(const QString& placeholder) {
    m_options.placeholder = placeholder;
    redraw();
}

void SelectorField::redraw() {
    const bool chosen = hasValue();
    m_text->setText(chosen ? *m_options.value : m_options.placeholder);
    const QFont font = chosen ? look::selectorValueFont() : look::selectorPlaceholderFont();
    m_text->setFont(font);
    m_text->setMinimumFontSize(fontSize(font));
    m_text->setColor(chosen ? look::selectorValueText : look::selectorPlaceholderText);
    static_cast<selector_field::ActionSquare*>(m_button)->setGlyph(chosen ? selector_field::pencil
                                                                          : icons::plus);
    // While a picture loads the square stays empty; without one, or when it failed, the icon shows.
    m_icon->setVisible(!hasImage() || m_pictureFailed);
    m_square->update();
}

void SelectorField::loadPicture() {
    const quint64 serial = ++m_pictureSerial;
    m_pictureFailed = false;
    if (!hasImage()) return;
    QPointer<SelectorField> self(this);
    const QString address = *m_options.imageUrl;
    QCoro::connect(net::remotePicture(address, look::selectorPictureWidth), this,
                   [self, serial](const QImage& image) {
                       if (!self || serial != self->m_pictureSerial) return;
                       self->m_picture = QPixmap::fromImage(image);
                       // A picture that could not be loaded shows the icon.
                       self->m_pictureFailed = image.isNull();
                       self->redraw();
                   });
}

QSize SelectorField::sizeHint() const {
    return {QWidget::sizeHint().width(), look::selectorHeight};
}

void SelectorField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card =
        QRectF(rect()).adjusted(look::selectorShadowBlur / 2.0, look::selectorShadowBlur / 4.0,
                                -look::selectorShadowBlur / 2.0, -look::selectorShadowBlur / 2.0);
    paintSoftShadow(painter, card, look::selectorRadius, look::faintShadow, look::selectorShadowBlur,
                    QPointF(0, look::selectorShadowY));
    painter.setPen(QPen(look::selectorOutline, 1));
    painter.setBrush(look::white);
    painter.drawRoundedRect(card, look::selectorRadius, look::selectorRadius);
}

} // namespace velmora::catalog

#include "moc_selector_field.cpp"
