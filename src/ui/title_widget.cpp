#include "ui/title_widget.h"

#include "ui/app_theme.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/focus_mark.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/window_watch.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

enum class Width { narrow, medium, wide };

Width widthOf(const QWidget* widget) {
    return differentScreenBreakpoints(widget, Width::narrow, std::optional(Width::medium),
                                      std::optional(Width::wide));
}

QFrame* divider(QWidget* parent, const QColor& color) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(look::dividerThickness);
    line->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(look::css(color)));
    return line;
}

class BackArrow : public QToolButton {
public:
    explicit BackArrow(QWidget* parent)
        : QToolButton(parent) {
        setFixedSize(look::pageBackArrowSide, look::pageBackArrowSide);
        setCursor(Qt::PointingHandCursor);
        setAutoRaise(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The arrow points to where the reading starts.
        if (layoutDirection() == Qt::RightToLeft) {
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        paintIcon(painter, rect(), icons::arrowLeft, look::pageBackArrowIconSize,
                  underMouse() ? look::pageBackArrowHover : look::pageBackArrow);
        if (m_focusMark.shown()) paintFocusRing(painter, rect(), look::pageBackArrow);
    }

private:
    KeyboardFocusMark m_focusMark{this};
};

PageFrameFactory& pageFrame() {
    static PageFrameFactory factory;
    return factory;
}

DesignBarProvider& designBarProvider() {
    static DesignBarProvider provider;
    return provider;
}

// The framed column goes into the navigation frame, which fills this widget.
void putIntoPageFrame(QWidget* self, QWidget* framed, bool hideNav) {
    if (framed == self) return;
    auto* outer = new QVBoxLayout(self);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pageFrame()(framed, hideNav));
}

} // namespace

void setPageFrameFactory(PageFrameFactory factory) {
    pageFrame() = std::move(factory);
}

void setDesignBarProvider(DesignBarProvider provider) {
    designBarProvider() = std::move(provider);
}

TitleWidget::TitleWidget(QWidget* body, bool showBack, const QString& title, Options options, QWidget* parent)
    : QWidget(parent)
    , m_body(body)
    , m_options(std::move(options)) {
    QWidget* framed = pageFrame() ? new QWidget(this) : this;
    m_column = new QVBoxLayout(framed);
    m_column->setSpacing(0);
    if (m_options.hideNav) {
        // The body bare: no margin, header, loading indicator or bottom bar.
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->addWidget(body);
        putIntoPageFrame(this, framed, true);
        return;
    }

    if (!showBack && designBarProvider()) {
        m_designBar = designBarProvider()();
        if (m_designBar) m_column->addWidget(m_designBar);
    }
    auto* header = new QHBoxLayout;
    m_header = header;
    header->setSpacing(0);
    header->setContentsMargins(0, 0, 0, 0);
    if (showBack) {
        auto* back = new BackArrow(this);
        m_back = back;
        connect(back, &QToolButton::clicked, this,
                [this] { emit backRequested(m_options.backButtonResult); });
        header->addWidget(back, 0, Qt::AlignVCenter);
    }
    header->addSpacing(0); // the gap after the arrow, set by width
    auto* titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    m_title = new FitTextLabel(title, this);
    m_title->setMaxLines(1);
    m_title->setTextShadow(look::faintShadow, {look::pageTitleShadowOffsetX, look::pageTitleShadowOffsetY},
                           look::pageTitleShadowBlur);
    m_title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    if (m_options.onTitleTap) m_title->setCursor(Qt::PointingHandCursor);
    titleRow->addWidget(m_title, 0, Qt::AlignVCenter);
    m_topStandIn = new QWidget(this);
    m_topStandIn->setFixedSize(0, 0);
    titleRow->addWidget(m_topStandIn);
    if (m_options.topChild) {
        // The top component keeps its distance from the title, whatever its own first widget is.
        titleRow->addSpacing(look::pageGapAfterTitle);
        titleRow->addWidget(m_options.topChild, 1, Qt::AlignVCenter);
        // A top child that cannot grow would cap the header's width, and a capped header stands in the
        // middle of the frame: what it leaves stays empty at the row's end.
        titleRow->addStretch(0);
    } else {
        titleRow->addStretch(1);
    }
    titleColumn->addLayout(titleRow);
    if (m_options.subtitle) titleColumn->addWidget(m_options.subtitle, 0, Qt::AlignLeading);
    header->addLayout(titleColumn, 1);
    m_column->addLayout(header);
    m_column->addSpacing(0); // the gap under the header, set by width
    if (m_options.titleLine) m_column->addWidget(divider(this, look::hairline));

    m_bodyStack = new QStackedLayout;
    m_loading = new MiniCustomLoading(this);
    m_bodyStack->addWidget(m_loading);
    m_bodyStack->addWidget(body);
    m_column->addLayout(m_bodyStack, 1);

    if (m_options.botChild) {
        m_bottomBar = new QWidget(this);
        auto* bar = new QVBoxLayout(m_bottomBar);
        bar->setContentsMargins(0, 0, 0, 0);
        bar->setSpacing(look::pageBottomBarSpacing);
        bar->addWidget(divider(m_bottomBar, look::faintHairline));
        bar->addWidget(m_options.botChild, 0, Qt::AlignBottom | Qt::AlignTrailing);
        m_column->addWidget(m_bottomBar);
    }
    applyLoading();
    onWindowResized(this, [this] { applyLayout(); });
    applyLayout();
    putIntoPageFrame(this, framed, false);
}

QWidget* TitleWidget::loadingIndicator() const {
    return m_loading;
}

void TitleWidget::setLoading(bool loading) {
    const bool changed = loading != m_options.loadingBoolToCheck;
    m_options.loadingBoolToCheck = loading;
    applyLoading();
    if (changed) emit loadingChanged(loading);
}

void TitleWidget::applyLoading() {
    if (m_options.hideNav) return;
    const bool loading = m_options.loadingBoolToCheck;
    m_bodyStack->setCurrentWidget(loading ? static_cast<QWidget*>(m_loading) : m_body);
    if (m_options.topChild) m_options.topChild->setVisible(!loading);
    if (m_bottomBar) m_bottomBar->setVisible(!loading);
}

void TitleWidget::applyLayout() {
    if (m_options.hideNav) return;
    const Width width = widthOf(this);
    const int pageSide = width == Width::wide ? look::pageSideWide : look::pageSide;
    const int side = m_options.noPadding ? 0 : pageSide;
    const int top = width == Width::narrow ? look::pageTopNarrow : look::pageTop;
    const int bottom = width == Width::narrow ? 0 : look::pageBottom;
    m_column->setContentsMargins(side, top, side, bottom);
    const int headerSide = m_options.noPadding && m_options.paddedHeader ? pageSide : 0;
    m_header->setContentsMargins(headerSide, 0, headerSide, 0);

    // Index 0 holds the back arrow when there is one; the gap follows it.
    const int gapIndex = m_back ? 1 : 0;
    const int gap =
        m_back ? (width == Width::wide ? look::pageGapAfterBackWide : 0)
               : (width == Width::narrow ? look::pageGapBeforeTitleNarrow : look::pageGapBeforeTitle);
    if (auto* item = m_header->itemAt(gapIndex); item && item->spacerItem())
        item->spacerItem()->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* item = m_column->itemAt(1); item && item->spacerItem())
        item->spacerItem()->changeSize(0, width == Width::wide ? 0 : look::pageGapUnderHeader,
                                       QSizePolicy::Minimum, QSizePolicy::Fixed);

    const qreal size = width == Width::narrow ? m_options.titleFontSize : look::pageTitleWideSize;
    m_title->setFont(uiFont(size, look::pageTitleWeight));
    m_title->setMinimumFontSize(size);
    m_header->invalidate();
    m_column->invalidate();
}

bool TitleWidget::focusNextPrevChild(bool next) {
    QWidget* focused = QApplication::focusWidget();
    if (!m_bottomBar || !focused || !isAncestorOf(focused)) return QWidget::focusNextPrevChild(next);
    const auto takesTab = [](const QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy();
    };
    // The page's widgets in the window's focus chain, the bottom bar's after all the others.
    QList<QWidget*> page;
    QList<QWidget*> bar;
    QWidget* firstOfPage = nullptr;
    QWidget* lastOfPage = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w)) continue;
        if (!firstOfPage) firstOfPage = w;
        lastOfPage = w;
        if (takesTab(w)) (m_bottomBar->isAncestorOf(w) ? bar : page).append(w);
    }
    page += bar;
    const qsizetype at = page.indexOf(focused);
    if (at < 0) return QWidget::focusNextPrevChild(next);
    QWidget* target = nullptr;
    if (const qsizetype to = at + (next ? 1 : -1); to >= 0 && to < page.size()) {
        target = page[to];
    } else {
        // Past the page's ends, on to what follows (or precedes) it in the window; none: round the page.
        QWidget* edge = next ? lastOfPage : firstOfPage;
        for (QWidget* w = next ? edge->nextInFocusChain() : edge->previousInFocusChain(); w && w != edge;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain())
            if (w != this && !isAncestorOf(w) && takesTab(w) && w->window() == window()) {
                target = w;
                break;
            }
        if (!target) target = next ? page.first() : page.last();
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TitleWidget::mousePressEvent(QMouseEvent* event) {
    if (m_options.onTitleTap && m_title && m_title->rect().contains(m_title->mapFrom(this, event->pos()))) {
        m_options.onTitleTap();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace velmora

#include "moc_title_widget.cpp"
