#include "features/storefront/site_look.h"

#include "core/checked.h"
#include "core/clock.h"
#include "features/storefront/storefront_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/route_guards.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/custom_loading.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>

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

// One tick for every moving colour on screen (the chooser's icon, the live button): they repaint in one
// pass per frame, not in a pass each, and the tick stops once none of them is shown.
QTimer& flowTick() {
    static QTimer* tick = new QTimer(qApp);
    return *tick;
}

int& flowFollowers() {
    static int followers = 0;
    return followers;
}

QMetaObject::Connection followFlow(QWidget* widget) {
    if (Animations::instant()) return {};
    if (flowFollowers()++ == 0) Clock::start(flowTick(), look::designFlowFrameMs);
    return QObject::connect(&flowTick(), &QTimer::timeout, widget, qOverload<>(&QWidget::update));
}

// The live button's card inside the button: room for its shadow below.
QRectF liveCard(const QRect& rect) {
    return QRectF(rect).adjusted(1, 1, -1, -3);
}

void leaveFlow(QMetaObject::Connection& connection) {
    if (!connection) return;
    QObject::disconnect(connection);
    connection = {};
    if (--flowFollowers() == 0) flowTick().stop();
}

// Where a looping animation of `periodMs` stands now, from 0 to 1; 0 while animations are instant.
qreal phaseOf(int periodMs) {
    if (Animations::instant()) return 0;
    return qreal(Clock::nowMs() % periodMs) / periodMs;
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

// One row of an open icon-row list: the drawn row, a hover shade, a click.
class ListRow final : public QAbstractButton {
public:
    ListRow(QWidget* content, std::function<void()> onClick)
        : m_onClick(std::move(onClick)) {
        setObjectName(QStringLiteral("iconRowChoice"));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(look::iconRowListPaddingX, look::iconRowListPaddingY,
                                look::iconRowListPaddingX, look::iconRowListPaddingY);
        content->setParent(this);
        row->addWidget(content);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_onClick) m_onClick();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!underMouse()) return;
        QPainter painter(this);
        painter.fillRect(rect(), look::iconRowHover);
    }

private:
    std::function<void()> m_onClick;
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
    setAttribute(Qt::WA_OpaquePaintEvent, m_ground.isValid() && m_ground.alpha() == 255);
}

qreal ColorIcon::phase() const {
    return phaseOf(look::colorIconFlowMs);
}

QSize ColorIcon::sizeHint() const {
    const int side = qCeil(m_size);
    return {side, side};
}

void ColorIcon::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_tick) m_tick = followFlow(this);
}

void ColorIcon::hideEvent(QHideEvent* event) {
    leaveFlow(m_tick);
    QWidget::hideEvent(event);
}

ColorIcon::~ColorIcon() {
    leaveFlow(m_tick);
}

void ColorIcon::paintEvent(QPaintEvent*) {
    // The glyph as a mask (drawn once per size), the gradient laid through it.
    const qreal ratio = devicePixelRatioF();
    if (m_glyph.size() != size() * ratio || m_glyph.devicePixelRatio() != ratio) {
        m_glyph = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_glyph.setDevicePixelRatio(ratio);
        m_glyph.fill(Qt::transparent);
        QPainter mask(&m_glyph);
        paintIcon(mask, rect(), m_icon, m_size, Qt::black);
        m_frame = QImage(m_glyph.size(), m_glyph.format());
        m_frame.setDevicePixelRatio(ratio);
    }
    {
        // The frame's buffer is the mask again, then the gradient through it.
        QPainter mask(&m_frame);
        mask.setCompositionMode(QPainter::CompositionMode_Source);
        mask.drawImage(QPointF(0, 0), m_glyph);
        mask.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const qreal t = phase();
        const QRectF box = rect();
        QLinearGradient gradient(
            box.left() + (2 * t - 1) * box.width(), box.top() + (2 * t - 1) * box.height(),
            box.left() + (2 * t + 1) * box.width(), box.top() + (2 * t + 1) * box.height());
        gradient.setColorAt(0, m_first);
        gradient.setColorAt(0.5, m_second);
        gradient.setColorAt(1, m_first);
        gradient.setSpread(QGradient::RepeatSpread);
        mask.fillRect(box, gradient);
    }
    QPainter painter(this);
    if (m_ground.isValid()) painter.fillRect(rect(), m_ground);
    painter.drawImage(QPointF(0, 0), m_frame);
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
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("iconRowList"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setStyleSheet(QStringLiteral("#iconRowList { background: white; border: 1px solid %1; }")
                             .arg(look::css(look::iconRowOutline)));
    auto* outer = new QVBoxLayout(popup);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new QScrollArea(popup);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        rows->addWidget(
            new ListRow(pageRow(m_rows[i], m_rows[i].id == m_selected), [this, i] { chooseRow(i); }));
    scroll->setWidget(column);
    outer->addWidget(scroll);
    const int listHeight = std::min(column->sizeHint().height() + 2, look::iconRowListMaxHeight);
    popup->resize(std::max(width(), look::iconRowListMinWidth), listHeight);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QPoint below = mapToGlobal(QPoint(rightToLeft ? width() - popup->width() : 0, height() + 2));
    popup->move(below);
    m_list = popup;
    popup->show();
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
    painter.setPen(QPen(underMouse() ? look::iconRowGrey : look::iconRowOutline, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::iconRowRadius,
                            look::iconRowRadius);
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
    // its moving colours repaints the button alone, not the page under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    return phaseOf(look::liveButtonFlowMs);
}

QSize LiveDesignButton::sizeHint() const {
    return {look::liveButtonWidth, look::liveButtonMinHeight};
}

QSize LiveDesignButton::minimumSizeHint() const {
    return {look::liveButtonMinHeight * 2, look::liveButtonMinHeight};
}

LiveDesignButton::~LiveDesignButton() {
    leaveFlow(m_tick);
}

void LiveDesignButton::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    if (!m_tick) m_tick = followFlow(this);
}

void LiveDesignButton::hideEvent(QHideEvent* event) {
    leaveFlow(m_tick);
    QAbstractButton::hideEvent(event);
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
}

void LiveDesignButton::drawContent() {
    const qreal ratio = devicePixelRatioF();
    m_content = QPixmap(size() * ratio);
    m_content.setDevicePixelRatio(ratio);
    m_content.fill(Qt::transparent);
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
    const QString titleText = titleMetrics.elidedText(title(), Qt::ElideRight, textWidth);
    const QString hint =
        m_busy ? QString()
               : hintMetrics.elidedText(S::current().SITELOOK_designLiveHint(), Qt::ElideRight, textWidth);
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
        p.drawText(QRectF(textBox.left(), top + titleMetrics.height(), textBox.width(), hintMetrics.height()),
                   align, hint);
    }
}

void LiveDesignButton::drawFrames() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    const QRectF card = liveCard(rect());
    m_shadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_shadow.setDevicePixelRatio(ratio);
    m_shadow.fill(Qt::transparent);
    m_cardMask = m_shadow;
    m_body = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_body.setDevicePixelRatio(ratio);
    {
        QPainter p(&m_shadow);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shadow;
        shadow.addRoundedRect(card.translated(0, 3), look::liveButtonRadius, look::liveButtonRadius);
        p.fillPath(shadow, look::liveButtonShadow);
    }
    {
        QPainter p(&m_cardMask);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath body;
        body.addRoundedRect(card, look::liveButtonRadius, look::liveButtonRadius);
        p.fillPath(body, Qt::black);
    }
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
}

void LiveDesignButton::paintEvent(QPaintEvent*) {
    if (m_cardMask.size() != size() * devicePixelRatioF()) drawFrames();
    // A frame copies pictures: the shadow, the colours at the phase's place cut to the card, the content.
    const QRectF card = liveCard(rect());
    const qreal turn = 2 * card.width();
    // The colour at x of the card is the picture's at x + start, start in [0, turn).
    const qreal t = phase();
    const qreal start = std::fmod(std::fmod((1 - 2 * t) * card.width(), turn) + turn, turn);
    {
        // The frame's buffer is the card's shape again, then the colours through it.
        QPainter b(&m_body);
        b.setCompositionMode(QPainter::CompositionMode_Source);
        b.drawImage(QPointF(0, 0), m_cardMask);
        b.setCompositionMode(QPainter::CompositionMode_SourceIn);
        b.drawImage(QPointF(card.left() - start, card.top()), m_colours);
        if (!isEnabled()) {
            b.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            b.fillRect(card, look::liveButtonDisabledVeil);
        }
    }
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.drawImage(0, 0, m_shadow);
    p.drawImage(0, 0, m_body);
    p.drawPixmap(0, 0, m_content);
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
