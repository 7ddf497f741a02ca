#include "features/storefront/site_look.h"

#include "core/checked.h"
#include "core/clock.h"
#include "features/storefront/storefront_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/route_guards.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/elided_text.h"
#include "ui/frame_tick.h"
#include "ui/icon_font.h"
#include "ui/opaque_paint.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace velmora::storefront {

namespace site_look {

// The hidden second tabs and the page that holds each.
const QHash<QString, QString>& subPages() {
    static const QHash<QString, QString> map{
        {QStringLiteral("navigation_elements"), QStringLiteral("navigation_list")},
        {QStringLiteral("footer_links"), QStringLiteral("page_footer")},
    };
    return map;
}

// The live button's card inside the button: room for its shadow below.
QRect liveCard(const QRect& rect) {
    return rect.adjusted(1, 1, -1, -3);
}

// A loop's pictures: one per frame of its period.
int framesOf(int periodMs) {
    return std::max(1, periodMs / look::designFlowFrameMs);
}

QFont fontOf(int pixels, int weight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

IconRowDropdown::Row rowOf(const TabPageModel& page) {
    IconRowDropdown::Row row;
    row.id = page.pageId;
    row.icon = page.icon;
    row.iconSize = page.iconSize.value_or(20);
    row.title = page.title;
    row.animated = page.shimmer;
    row.first = page.color.value_or(look::siteLookPurpleAccent);
    row.second = page.secondColor.value_or(look::siteLookTealAccent);
    return row;
}

// One row of an open icon-row list: the drawn row, a shade while it is the list's current row, a click.
class ListRow final : public QAbstractButton {
public:
    ListRow(QWidget* content, std::function<void()> onClick, std::function<void()> onHover)
        : m_onClick(std::move(onClick))
        , m_onHover(std::move(onHover)) {
        setObjectName(QStringLiteral("iconRowChoice"));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // The list takes the keys: a row never holds the keyboard.
        setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(look::iconRowListPaddingX, look::iconRowListPaddingY,
                                look::iconRowListPaddingX, look::iconRowListPaddingY);
        content->setParent(this);
        row->addWidget(content);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_onClick) m_onClick();
        });
    }
    [[nodiscard]] bool isCurrent() const { return m_current; }
    void setCurrent(bool current) {
        if (m_current == current) return;
        m_current = current;
        update();
    }

protected:
    void enterEvent(QEnterEvent* event) override {
        QAbstractButton::enterEvent(event);
        if (m_onHover) m_onHover();
    }
    void paintEvent(QPaintEvent*) override {
        if (!m_current) return;
        QPainter painter(this);
        painter.fillRect(rect(), look::iconRowHover);
    }

private:
    std::function<void()> m_onClick;
    std::function<void()> m_onHover;
    bool m_current = false;
};

// The open list: the rows, one of them current (the pointer's, or the one the arrow keys moved to), which
// Enter or Space picks; Escape closes the list without a choice.
class RowList final : public QFrame {
public:
    RowList(QWidget* owner, std::function<void(qsizetype)> onPicked)
        : QFrame(owner, Qt::Popup)
        , m_onPicked(std::move(onPicked)) {
        setObjectName(QStringLiteral("iconRowList"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setRows(QScrollArea* scroll, QList<ListRow*> rows) {
        m_scroll = scroll;
        m_rows = std::move(rows);
    }
    [[nodiscard]] qsizetype current() const { return m_current; }
    void setCurrent(qsizetype index) {
        if (m_rows.isEmpty()) return;
        index = std::clamp<qsizetype>(index, 0, m_rows.size() - 1);
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            m_rows[i]->setCurrent(i == index);
        m_current = index;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintPanel(painter, rect(), {.border = look::iconRowOutline, .radius = 0});
    }
    void keyPressEvent(QKeyEvent* event) override {
        const qsizetype last = m_rows.size() - 1;
        const auto moveTo = [&](qsizetype index) {
            setCurrent(index);
            if (m_scroll && m_current >= 0) m_scroll->ensureWidgetVisible(m_rows[m_current], 0, 0);
        };
        switch (event->key()) {
        case Qt::Key_Down:
            moveTo(m_current < 0 ? 0 : std::min(m_current + 1, last));
            break;
        case Qt::Key_Up:
            moveTo(m_current < 0 ? last : std::max<qsizetype>(m_current - 1, 0));
            break;
        case Qt::Key_Home:
        case Qt::Key_PageUp:
            moveTo(0);
            break;
        case Qt::Key_End:
        case Qt::Key_PageDown:
            moveTo(last);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (m_current >= 0 && m_onPicked) m_onPicked(m_current);
            break;
        default:
            QFrame::keyPressEvent(event); // Escape closes the list
            return;
        }
        event->accept();
    }

private:
    std::function<void(qsizetype)> m_onPicked;
    QScrollArea* m_scroll = nullptr;
    QList<ListRow*> m_rows;
    qsizetype m_current = -1;
};

} // namespace site_look

using namespace site_look;

// ---- SiteLook

QList<TabPageModel> SiteLook::choices() {
    QList<TabPageModel> pages = designPages();
    pages.removeIf([](const TabPageModel& page) { return page.hidden; });
    return pages;
}

void SiteLook::go(const TabPageModel& entry) {
    RouteState::setOpeningPageId(entry.pageId);
    if (entry.onTap) entry.onTap();
}

void SiteLook::open() {
    for (const TabPageModel& page : choices())
        if (page.pageId == QLatin1String("homepage_structure")) {
            go(page);
            return;
        }
}

std::optional<QString> SiteLook::choiceOf(const std::optional<QString>& pageId) {
    if (!pageId) return std::nullopt;
    const QString mapped = subPages().value(*pageId, *pageId);
    for (const TabPageModel& page : choices())
        if (page.pageId == mapped) return mapped;
    return std::nullopt;
}

QWidget* SiteLook::barFor(const std::optional<QString>& pageId) {
    const auto choice = choiceOf(pageId);
    return choice ? new SiteLookBar(*choice) : nullptr;
}

FieldProblem SiteLook::notLoaded() {
    return {QString(), S::current().PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()};
}

void installDesignBar() {
    setDesignBarProvider([] { return SiteLook::barFor(RouteState::openingPageId()); });
}

// ---- ColorIcon

ColorIcon::ColorIcon(IconGlyph icon, qreal size, QColor first, QColor second, QWidget* parent, QColor ground)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_first(std::move(first))
    , m_second(std::move(second))
    , m_ground(std::move(ground)) {
    setObjectName(QStringLiteral("colorIcon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent, standsOnGround());
    m_loop = new LoopingFrames(this, look::designFlowFrameMs, [this] { update(); });
}

bool ColorIcon::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    holdOpaquePaint(this, event, standsOnGround());
    return handled;
}

qreal ColorIcon::phase() const {
    return qreal(m_loop->frameOf(look::colorIconFlowMs)) / framesOf(look::colorIconFlowMs);
}

bool ColorIcon::isAnimating() const {
    return m_loop->running();
}

QSize ColorIcon::sizeHint() const {
    const int side = qCeil(m_size);
    return {side, side};
}

QImage ColorIcon::drawFrame(qreal t) const {
    QImage frame(m_glyph.size(), m_glyph.format());
    frame.setDevicePixelRatio(m_glyph.devicePixelRatio());
    QPainter p(&frame);
    // The mask, the gradient through it, and the ground under both.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), m_glyph);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    const QRectF box = rect();
    QLinearGradient gradient(box.left() + (2 * t - 1) * box.width(), box.top() + (2 * t - 1) * box.height(),
                             box.left() + (2 * t + 1) * box.width(), box.top() + (2 * t + 1) * box.height());
    gradient.setColorAt(0, m_first);
    gradient.setColorAt(0.5, m_second);
    gradient.setColorAt(1, m_first);
    gradient.setSpread(QGradient::RepeatSpread);
    p.fillRect(box, gradient);
    if (m_ground.isValid()) {
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.fillRect(box, m_ground);
    }
    return frame;
}

void ColorIcon::paintEvent(QPaintEvent*) {
    // The glyph as a mask (drawn once per size), and each frame's picture drawn the first time it is
    // shown: the loop shows the same few again and again.
    const qreal ratio = devicePixelRatioF();
    if (m_glyph.size() != size() * ratio || m_glyph.devicePixelRatio() != ratio) {
        m_glyph = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_glyph.setDevicePixelRatio(ratio);
        m_glyph.fill(Qt::transparent);
        QPainter mask(&m_glyph);
        paintIcon(mask, rect(), m_icon, m_size, Qt::black);
        m_frames = QList<QImage>(framesOf(look::colorIconFlowMs));
    }
    const int index = m_loop->frameOf(look::colorIconFlowMs);
    if (m_frames[index].isNull()) m_frames[index] = drawFrame(qreal(index) / m_frames.size());
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_frames[index]);
}

// ---- IconRowDropdown

IconRowDropdown::IconRowDropdown(QString label, QList<Row> rows, QString selectedId,
                                 std::function<void(const Row&)> onChosen, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(std::move(label))
    , m_rows(std::move(rows))
    , m_selected(std::move(selectedId))
    , m_onChosen(std::move(onChosen)) {
    setObjectName(QStringLiteral("iconRowDropdown"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(look::iconRowBoxHeight);
    setAccessibleName(m_label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::iconRowPaddingX, 0, look::iconRowPaddingX, 0);
    row->setSpacing(0);
    rebuildShown();
    connect(this, &QAbstractButton::clicked, this, &IconRowDropdown::showList);
}

QWidget* IconRowDropdown::pageRow(const Row& row, bool bold, QWidget* parent, const QColor& ground) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("iconRow"));
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* box = new QWidget;
    box->setFixedSize(look::iconRowIconBox, look::iconRowIconBox);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    const qreal size = row.iconSize * look::iconRowIconScale;
    if (row.animated)
        centre->addWidget(new ColorIcon(row.icon, size, row.first, row.second, nullptr, ground), 0,
                          Qt::AlignCenter);
    else
        centre->addWidget(new IconView(row.icon, size, look::iconRowGrey), 0, Qt::AlignCenter);
    line->addWidget(box);
    line->addSpacing(10);
    auto* title = new QLabel(row.title);
    title->setObjectName(QStringLiteral("iconRowTitle"));
    title->setFont(fontOf(look::iconRowTitleSize, bold ? QFont::Bold : QFont::Normal));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(title, 1);
    return holder;
}

void IconRowDropdown::rebuildShown() {
    delete m_shown;
    m_shown = nullptr;
    for (const Row& row : m_rows)
        if (row.id == m_selected) {
            m_shown = pageRow(row, false, this, QColor(Qt::white));
            break;
        }
    if (!m_shown) {
        auto* placeholder = new QLabel(m_label, this);
        placeholder->setObjectName(QStringLiteral("iconRowLabel"));
        m_shown = placeholder;
    }
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (row->count() > 0)
        delete row->takeAt(0);
    row->addWidget(m_shown, 1);
    row->addWidget(new IconView(icons::chevronDown, look::iconRowArrowSize, look::iconRowGrey, this));
    setToolTip(m_label);
}

void IconRowDropdown::setSelectedId(const QString& id) {
    m_selected = id;
    rebuildShown();
}

void IconRowDropdown::showList() {
    if (m_list || !isEnabled()) return;
    auto* popup = new RowList(this, [this](qsizetype index) { chooseRow(index); });
    auto* outer = new QVBoxLayout(popup);
    outer->setContentsMargins(2, 2, 2, 2); // 1 px inside the outline
    auto* scroll = new QScrollArea(popup);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QList<ListRow*> shown;
    qsizetype selected = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        auto* row = new ListRow(
            pageRow(m_rows[i], m_rows[i].id == m_selected), [this, i] { chooseRow(i); },
            [popup, i] { popup->setCurrent(i); });
        rows->addWidget(row);
        shown.append(row);
        if (m_rows[i].id == m_selected) selected = i;
    }
    scroll->setWidget(column);
    // The list's white shows under the rows (taking the column, the area would fill it grey), so that
    // the current row's shade stands out.
    column->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    popup->setRows(scroll, shown);
    const int listHeight = std::min(column->sizeHint().height() + 2, look::iconRowListMaxHeight);
    popup->resize(std::max(width(), look::iconRowListMinWidth), listHeight);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QPoint below = mapToGlobal(QPoint(rightToLeft ? width() - popup->width() : 0, height() + 2));
    popup->move(below);
    m_list = popup;
    popup->show();
    // The keys start from the page shown.
    popup->setFocus(Qt::PopupFocusReason);
    popup->setCurrent(selected);
    if (!shown.isEmpty()) scroll->ensureWidgetVisible(shown[selected], 0, 0);
}

qsizetype IconRowDropdown::currentRow() const {
    const auto* list = static_cast<const RowList*>(m_list.data());
    return list ? list->current() : -1;
}

void IconRowDropdown::chooseRow(qsizetype index) {
    if (m_list) m_list->close();
    if (index < 0 || index >= m_rows.size()) return;
    const Row row = m_rows[index];
    if (row.id == m_selected) return; // the page already shown
    if (m_onChosen) m_onChosen(row);
}

void IconRowDropdown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the keyboard on it the outline is the theme's colour and thicker, inside the same box.
    const bool focused = hasFocus();
    const qreal stroke = focused ? look::designFocusStroke : 1;
    painter.setPen(QPen(focused        ? AppTheme::palette().color1
                        : underMouse() ? look::iconRowGrey
                                       : look::iconRowOutline,
                        stroke));
    painter.setBrush(Qt::white);
    const qreal inset = stroke / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), look::iconRowRadius,
                            look::iconRowRadius);
}

void IconRowDropdown::keyPressEvent(QKeyEvent* event) {
    // As a drop-down: the arrows (and F4) open the list; Space and Enter do as a click.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up || event->key() == Qt::Key_F4) {
        showList();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// ---- LiveDesignButton

LiveDesignButton::LiveDesignButton(QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("liveDesignButton"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(look::liveButtonMinHeight);
    setAccessibleName(title());
    // It paints the ground it stands on (its palette's, which it takes from the page), so that a frame of
    // its moving colours repaints the button alone, not the page under it; a frame repaints the card.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_loop = new LoopingFrames(this, look::designFlowFrameMs, [this] { update(liveCard(rect())); });
    m_ring = new ProgressRing(QColor(Qt::white), 2, this);
    m_ring->setFixedSize(look::liveButtonRingSize, look::liveButtonRingSize);
    m_ring->hide();
    l10n::onLanguageChanged(this, [this] {
        setAccessibleName(title());
        drawContent();
        update();
    });
}

QString LiveDesignButton::title() const {
    const S s = S::current();
    return m_busy ? s.HOMEPAGESTRUCTURE_openingMyStore() : s.SITELOOK_designLive();
}

void LiveDesignButton::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleName(title());
    drawContent();
    update();
}

qreal LiveDesignButton::phase() const {
    return qreal(m_loop->frameOf(look::liveButtonFlowMs)) / framesOf(look::liveButtonFlowMs);
}

bool LiveDesignButton::isAnimating() const {
    return m_loop->running();
}

QSize LiveDesignButton::sizeHint() const {
    return {look::liveButtonWidth, look::liveButtonMinHeight};
}

QSize LiveDesignButton::minimumSizeHint() const {
    return {look::liveButtonMinHeight * 2, look::liveButtonMinHeight};
}

bool LiveDesignButton::event(QEvent* event) {
    const bool handled = QAbstractButton::event(event);
    holdOpaquePaint(this, event);
    return handled;
}

void LiveDesignButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    drawContent();
    drawFrames();
}

void LiveDesignButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::EnabledChange)
        drawContent();
    else if (event->type() == QEvent::PaletteChange)
        drawCover();
}

void LiveDesignButton::drawContent() {
    // A button the layout has not given room yet has nothing to draw into.
    if (size().isEmpty()) {
        m_content = m_cover = QImage();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    m_content = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_content.setDevicePixelRatio(ratio);
    m_content.fill(Qt::transparent);
    {
        QPainter p(&m_content);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        const int w = width();
        const int h = height();
        // Start 8, top 5, end 14, bottom 5.
        const int start = look::liveButtonPaddingStart;
        const int end = look::liveButtonPaddingEnd;
        const int circle = look::liveButtonCircle;
        const auto flip = [&](qreal x, qreal width) { return rightToLeft ? w - x - width : x; };
        const QRectF circleBox(flip(start, circle), (h - circle) / 2.0, circle, circle);
        p.setPen(Qt::NoPen);
        p.setBrush(look::liveButtonCircleFill);
        p.drawEllipse(circleBox);
        if (!m_busy) paintIcon(p, circleBox, solidIcon(0xF0D0), look::liveButtonIconSize, Qt::white);
        m_ring->move(circleBox.center().toPoint() - QPoint(m_ring->width() / 2, m_ring->height() / 2));
        m_ring->setVisible(m_busy);

        const qreal arrow = look::liveButtonIconSize;
        const QRectF arrowBox(flip(w - end - arrow, arrow), (h - arrow) / 2.0, arrow, arrow);
        paintIcon(p, arrowBox, rightToLeft ? icons::arrowLeft : solidIcon(0xF061), arrow, Qt::white);

        const qreal textStart = start + circle + 10;
        const qreal textWidth = std::max<qreal>(0, w - textStart - end - arrow - 8);
        const QRectF textBox(flip(textStart, textWidth), 0, textWidth, h);
        const QFont titleFont = fontOf(look::liveButtonTitleSize, QFont::Bold);
        const QFont hintFont = fontOf(look::liveButtonHintSize, QFont::Normal);
        const QFontMetricsF titleMetrics(titleFont);
        const QFontMetricsF hintMetrics(hintFont);
        const QString titleText = elidedToFit(titleMetrics, title(), Qt::ElideRight, textWidth);
        const QString hint = m_busy ? QString()
                                    : elidedToFit(hintMetrics, S::current().SITELOOK_designLiveHint(),
                                                  Qt::ElideRight, textWidth);
        const qreal block = titleMetrics.height() + (hint.isEmpty() ? 0 : hintMetrics.height());
        const qreal top = (h - block) / 2.0;
        const Qt::Alignment align = (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        p.setFont(titleFont);
        // A soft dark shadow under the title.
        p.setPen(look::liveButtonTextShadow);
        p.drawText(QRectF(textBox.left(), top + 1, textBox.width(), titleMetrics.height()), align, titleText);
        p.setPen(Qt::white);
        p.drawText(QRectF(textBox.left(), top, textBox.width(), titleMetrics.height()), align, titleText);
        if (!hint.isEmpty()) {
            p.setFont(hintFont);
            p.setPen(look::liveButtonHint);
            p.drawText(
                QRectF(textBox.left(), top + titleMetrics.height(), textBox.width(), hintMetrics.height()),
                align, hint);
        }
    }
    drawCover();
}

void LiveDesignButton::drawFrames() {
    const QRectF card = liveCard(rect());
    if (card.isEmpty()) {
        m_colours = QImage();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The colours run from 2t - 1 to 2t + 1 of the card's width and repeat: one turn is two widths. Two
    // turns side by side hold every place a frame can start at.
    const qreal turn = 2 * card.width();
    m_colours = QImage(QSize(qCeil(2 * turn + card.width()), qCeil(card.height())) * ratio,
                       QImage::Format_ARGB32_Premultiplied);
    m_colours.setDevicePixelRatio(ratio);
    QPainter p(&m_colours);
    QLinearGradient gradient(0, 0, turn, 0);
    gradient.setColorAt(0, look::liveButtonPurple);
    gradient.setColorAt(0.5, look::liveButtonTeal);
    gradient.setColorAt(1, look::liveButtonPurple);
    gradient.setSpread(QGradient::RepeatSpread);
    p.fillRect(QRectF(QPointF(0, 0), m_colours.deviceIndependentSize()), gradient);
    p.end();
    drawCover();
}

void LiveDesignButton::drawCover() {
    if (m_content.isNull()) return;
    // Everything of a frame but its colours: the ground and the shadow with the card's shape cut out of
    // them, and the content over it all.
    const QRectF card = liveCard(rect());
    m_cover = QImage(m_content.size(), QImage::Format_ARGB32_Premultiplied);
    m_cover.setDevicePixelRatio(m_content.devicePixelRatio());
    m_cover.fill(palette().color(QPalette::Window));
    QPainter p(&m_cover);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shadow;
    shadow.addRoundedRect(card.translated(0, 3), look::liveButtonRadius, look::liveButtonRadius);
    p.fillPath(shadow, look::liveButtonShadow);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    QPainterPath body;
    body.addRoundedRect(card, look::liveButtonRadius, look::liveButtonRadius);
    p.fillPath(body, Qt::black);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(QPointF(0, 0), m_content);
}

void LiveDesignButton::paintEvent(QPaintEvent*) {
    if (m_cover.size() != size() * devicePixelRatioF()) {
        drawContent();
        drawFrames();
    }
    // A frame copies two pictures: the colours at the phase's place, and the cover over them.
    const QRect card = liveCard(rect());
    const qreal turn = 2 * card.width();
    // The colour at x of the card is the picture's at x + start, start in [0, turn).
    const qreal t = phase();
    const qreal start = std::fmod(std::fmod((1 - 2 * t) * card.width(), turn) + turn, turn);
    QPainter p(this);
    p.setClipRect(card);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(card.left() - start, card.top()), m_colours);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!isEnabled()) p.fillRect(card, look::liveButtonDisabledVeil);
    p.setClipping(false);
    p.drawImage(0, 0, m_cover);
    if (hasFocus()) {
        // The keyboard's mark: a ring inside the card, over the moving colours.
        p.setRenderHint(QPainter::Antialiasing);
        const qreal stroke = look::designFocusStroke;
        const qreal inset = stroke / 2 + 2;
        p.setPen(QPen(look::liveButtonFocusRing, stroke));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset), look::liveButtonRadius - inset,
                          look::liveButtonRadius - inset);
    }
}

// ---- SiteLookBar

SiteLookBar::SiteLookBar(QString pageId, QWidget* parent)
    : QWidget(parent)
    , m_pageId(std::move(pageId)) {
    setObjectName(QStringLiteral("siteLookBar"));
    const S s = S::current();
    const QList<TabPageModel> pages = SiteLook::choices();
    QList<IconRowDropdown::Row> rows;
    for (const TabPageModel& page : pages)
        rows.append(rowOf(page));
    QString selected = rows.isEmpty() ? QString() : rows.first().id;
    for (const auto& row : rows)
        if (row.id == m_pageId) selected = row.id;
    m_chooser =
        new IconRowDropdown(s.SITELOOK_choosePage(), rows, selected, [](const IconRowDropdown::Row& row) {
            for (const TabPageModel& page : SiteLook::choices())
                if (page.pageId == row.id) SiteLook::go(page);
        });
    m_chooser->setObjectName(QStringLiteral("siteLookChooser"));
    m_live = new LiveDesignButton;
    // A member who may only look at the page opens no editor.
    m_live->setEnabled(!PageAccess::currentPageIsReadOnly());
    connect(m_live, &QAbstractButton::clicked, this, [this] { QCoro::connect(openEditor(), this, [] {}); });
    m_help = new HowToUseTooltip(s.SITELOOK_howToUse(), false, {}, std::nullopt, look::siteLookHowToWidth);
    m_grid = new QGridLayout(this);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    m_grid->setContentsMargins(
        rightToLeft ? look::siteLookBarEnd : look::siteLookBarStart, look::siteLookBarTop,
        rightToLeft ? look::siteLookBarStart : look::siteLookBarEnd, look::siteLookBarBottom);
    applyLayout(true);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

void SiteLookBar::retranslate() {
    const S s = S::current();
    QList<IconRowDropdown::Row> rows;
    for (const TabPageModel& page : SiteLook::choices())
        rows.append(rowOf(page));
    auto* chooser = new IconRowDropdown(s.SITELOOK_choosePage(), rows, m_chooser->selectedId(),
                                        [](const IconRowDropdown::Row& row) {
                                            for (const TabPageModel& page : SiteLook::choices())
                                                if (page.pageId == row.id) SiteLook::go(page);
                                        });
    chooser->setObjectName(QStringLiteral("siteLookChooser"));
    delete m_grid->replaceWidget(m_chooser, chooser); // the layout hands back the old item
    m_chooser->deleteLater();
    m_chooser = chooser;
    m_help->setText(s.SITELOOK_howToUse());
}

void SiteLookBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool oneRow = width() >= look::siteLookBarOneRowWidth;
    if (oneRow != m_oneRow) applyLayout(oneRow);
}

void SiteLookBar::applyLayout(bool oneRow) {
    m_oneRow = oneRow;
    // The same three widgets in another arrangement: they keep their state.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_chooser), static_cast<QWidget*>(m_live), static_cast<QWidget*>(m_help)})
        m_grid->removeWidget(widget);
    for (int column = 0; column < 3; ++column) {
        m_grid->setColumnStretch(column, 0);
        m_grid->setColumnMinimumWidth(column, 0);
    }
    if (oneRow) {
        m_grid->setHorizontalSpacing(look::siteLookBarGap);
        m_grid->setVerticalSpacing(0);
        m_grid->addWidget(m_chooser, 0, 0);
        m_live->setFixedWidth(look::liveButtonWidth);
        m_grid->addWidget(m_live, 0, 1);
        m_grid->addWidget(m_help, 0, 2, Qt::AlignCenter);
        m_grid->setColumnStretch(0, 1);
    } else {
        m_grid->setHorizontalSpacing(look::siteLookBarNarrowGap);
        m_grid->setVerticalSpacing(look::siteLookBarRowGap);
        m_grid->addWidget(m_chooser, 0, 0, 1, 2);
        m_live->setMinimumWidth(0);
        m_live->setMaximumWidth(QWIDGETSIZE_MAX);
        m_grid->addWidget(m_live, 1, 0);
        m_grid->addWidget(m_help, 1, 1, Qt::AlignCenter);
        m_grid->setColumnStretch(0, 1);
    }
}

QCoro::Task<> SiteLookBar::openEditor() {
    if (m_opening) co_return;
    QPointer<SiteLookBar> self(this);
    m_opening = true;
    m_live->setBusy(true);
    (void)co_await session::openStoreEditor();
    if (!self) co_return;
    m_opening = false;
    m_live->setBusy(false);
}

// ---- DesignPageHelp

DesignPageHelp::DesignPageHelp(const QString& text, QMargins inset, QWidget* parent)
    : QLabel(parent) {
    setObjectName(QStringLiteral("designPageHelp"));
    setWordWrap(true);
    setContentsMargins(inset);
    QFont font = QApplication::font();
    font.setPixelSize(look::designHelpTextSize);
    setFont(font);
    setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    setHelpText(text);
}

void DesignPageHelp::setHelpText(const QString& text) {
    setText(oneParagraph(text));
}

QString DesignPageHelp::oneParagraph(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\\s*\\n\\s*"));
    return text.trimmed().replace(breaks, QStringLiteral(" "));
}

} // namespace velmora::storefront

#include "moc_site_look.cpp"
