#include "ui/expansion_tile.h"

#include "ui/animations.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velmora {

CustomExpansionTile::CustomExpansionTile(QWidget* title, ExpansionTileOptions options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_expanded(m_options.initiallyExpanded)
    , m_factor(m_expanded ? 1 : 0)
    , m_header(new QWidget(this))
    , m_title(title)
    , m_body(new QWidget(this))
    , m_animation(new QVariantAnimation(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetMinimumSize);

    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(
        m_options.tilePadding.value_or(QMargins(look::tilePaddingX, 0, look::tilePaddingX, 0)));
    row->setSpacing(look::tileGap);
    m_header->setMinimumHeight(
        m_options.minTileHeight.value_or(m_options.dense ? look::tileDenseHeight : look::tileHeight));
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    m_body->installEventFilter(this);
    const bool chevronAtStart = !m_options.leading && m_options.chevronLeading;
    const bool chevronAtEnd = !m_options.chevronLeading && !m_options.hideTrailingIcon;
    auto makeChevron = [&] {
        m_chevron = new IconView(icons::chevronDown, m_options.iconSize, look::strongShadow, m_header);
        const int side = int(m_options.iconSize) + 2 * m_options.iconPadding;
        m_chevron->setFixedSize(side, side);
        return m_chevron;
    };
    if (m_options.leading) row->addWidget(m_options.leading);
    if (chevronAtStart) row->addWidget(makeChevron());
    title->setParent(m_header);
    row->addWidget(title, 1);
    if (chevronAtEnd) row->addWidget(makeChevron());
    column->addWidget(m_header);

    auto* block = new QVBoxLayout(m_body);
    block->setContentsMargins(m_options.childrenPadding.value_or(QMargins()));
    block->setSpacing(0);
    for (QWidget* child : m_options.children)
        block->addWidget(child, 0, m_options.childrenFillWidth ? Qt::Alignment() : Qt::AlignHCenter);
    column->addWidget(m_body);

    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyFactor(value.toReal()); });
    applyFactor(m_factor);
    if (m_expanded) showOpenness(); // a closed tile is built showing it
}

void CustomExpansionTile::showOpenness() {
    if (m_chevron) {
        m_chevron->setGlyph(m_expanded ? icons::chevronUp : icons::chevronDown);
        m_chevron->setColor(m_expanded ? look::dangerText : look::strongShadow);
    }
    if (m_options.textColor) {
        QPalette palette = m_title->palette();
        palette.setColor(QPalette::WindowText, m_expanded ? *m_options.textColor : look::black);
        m_title->setPalette(palette);
    }
}

void CustomExpansionTile::setExpanded(bool expanded) {
    if (expanded == m_expanded) return;
    m_expanded = expanded;
    m_animation->stop();
    m_animation->setDuration(Animations::duration(look::tileAnimationMs));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_animation->setStartValue(m_factor);
    m_animation->setEndValue(expanded ? 1.0 : 0.0);
    m_animation->start();
    if (m_animation->duration() == 0) applyFactor(expanded ? 1.0 : 0.0);
    showOpenness();
    if (m_options.onExpansionChanged) m_options.onExpansionChanged(expanded);
}

int CustomExpansionTile::fullBlockHeight() const {
    // A wrapped text is as tall as the lines it breaks into at the tile's width, which its size hint
    // (one guessed width) does not tell.
    const QLayout* block = m_body->layout();
    return block->hasHeightForWidth() ? block->totalHeightForWidth(width()) : block->sizeHint().height();
}

void CustomExpansionTile::applyFactor(qreal factor) {
    m_factor = factor;
    // The block keeps its widgets while closed; only its height follows the animation.
    const int full = fullBlockHeight();
    m_body->setMaximumHeight(int(full * factor));
    m_body->setVisible(factor > 0);
    updateGeometry();
}

QSize CustomExpansionTile::sizeHint() const {
    // The header is at least its minimum height, which its layout's hint does not count.
    const QSize head = m_header->sizeHint().expandedTo(m_header->minimumSize());
    const int block = int(m_body->layout()->sizeHint().height() * m_factor);
    return {std::max(head.width(), m_body->layout()->sizeHint().width()), head.height() + block};
}

QSize CustomExpansionTile::minimumSizeHint() const {
    return sizeHint();
}

void CustomExpansionTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An open block grows or shrinks with the lines its texts wrap into at the new width.
    if (m_factor > 0 && event->oldSize().width() != width() && m_body->layout()->hasHeightForWidth())
        applyFactor(m_factor);
}

bool CustomExpansionTile::eventFilter(QObject* watched, QEvent* event) {
    // The open block follows what changes size inside it (a tile of its own opening, its first
    // showing) as it follows a new width.
    if (watched == m_body && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) &&
        m_factor > 0)
        applyFactor(m_factor);
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        m_header->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        toggle();
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora

#include "moc_expansion_tile.cpp"
