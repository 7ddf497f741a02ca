#include "frame/side_menu.h"

#include "frame/dashboard_tabs.h"
#include "frame/frame_look.h"
#include "frame/tab_selection.h"
#include "frame/user_details.h"
#include "l10n/s.h"
#include "navigation/leave_guard.h"
#include "navigation/router.h"
#include "session/app_configuration.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/fonts.h"
#include "ui/transparent_scroll.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace velmora {
namespace {

QFont fontOf(const TextStyle& style) {
    QFont font = uiFont(style.size.value_or(16), style.weight.value_or(look::regularWeight));
    if (style.letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
    return font;
}

void applyPanelTitleStyle(QLabel* label) {
    const TextStyle& style = AppTheme::palette().dashLeftPanelTitleStyle;
    label->setFont(fontOf(style));
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(style.color.value_or(Qt::white).name(QColor::HexArgb)));
}

// The title takes the side panel's title style, again whenever the merchant's colour changes it.
QLabel* panelTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // A long store name takes more lines rather than losing both its ends to the menu's width.
    label->setWordWrap(true);
    applyPanelTitleStyle(label);
    QObject::connect(&AppTheme::instance(), &AppTheme::paletteChanged, label,
                     [label] { applyPanelTitleStyle(label); });
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The menu background shows through a scrolling list; its scroll bar is a thin light handle.
void makeTransparent(QScrollArea* area, QWidget* inner) {
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; } ") +
                        thinScrollBarSheet(Qt::Vertical, look::frameMenuScrollWidth,
                                           look::frameMenuScrollMinHandle, look::frameMenuScrollHandle));
    area->viewport()->setAutoFillBackground(false);
    area->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    inner->setAutoFillBackground(false);
    inner->setStyleSheet(QStringLiteral("background: transparent;"));
}

// The store's logo for the menu header: the picture in its link, or the upload placeholder.
class LogoPlaceholder : public QWidget {
public:
    LogoPlaceholder(QString text, bool clickable, std::function<void()> opening, QWidget* parent)
        : QWidget(parent)
        , m_text(std::move(text))
        , m_clickable(clickable)
        , m_opening(std::move(opening)) {
        setFixedSize(look::frameLogoPlaceholderSide, look::frameLogoPlaceholderSide);
        if (clickable)
            setCursor(Qt::PointingHandCursor);
        else
            setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(look::frameLogoPlaceholderRing, 2));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        p.setPen(Qt::white);
        p.setFont(look::frameLogoPlaceholderFont());
        const int textWidth = look::frameLogoPlaceholderTextWidth;
        p.drawText(QRectF((width() - textWidth) / 2.0, 0, textWidth, height()),
                   Qt::AlignCenter | Qt::TextWordWrap, m_text);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_clickable || event->button() != Qt::LeftButton) return;
        if (m_opening) m_opening();
        (void)leaveAllFor(QStringLiteral("/my-store"));
    }

private:
    QString m_text;
    bool m_clickable;
    std::function<void()> m_opening;
};

// The store's name over the menu, upper case; "Merchant" without one.
QString storeNameText() {
    const auto& company = session::signedIn().currentCompany;
    const QString name = company && company->name && !company->name->trimmed().isEmpty()
                             ? *company->name
                             : S::current().MAINPAGE_merchant();
    return name.toUpper();
}

QString companyPhoto() {
    const auto& company = session::signedIn().currentCompany;
    return company && company->photoURL ? company->photoURL->trimmed() : QString();
}

QWidget* menuLogo(bool drawer, const std::function<void()>& opening, QWidget* parent) {
    const QString photo = companyPhoto();
    if (photo.isEmpty()) {
        // In the wide layout the header belongs to the window-move area: the placeholder is no button.
        // Both layouts ask in the interface language.
        auto* placeholder =
            new LogoPlaceholder(S::current().MAINPAGE_pleaseUploadLogo(), drawer, opening, parent);
        placeholder->setObjectName(QStringLiteral("logoPlaceholder"));
        return placeholder;
    }
    const int side = drawer ? look::frameDrawerLogoSide : look::frameLogoSide;
    auto* logo = new StoreLogo(photo, {side, side});
    // In the wide layout the window's own mark stands in the menu's top corner: the picture keeps
    // below it, so that a square logo covers no part of it.
    if (!drawer)
        logo->setPictureInsets({0,
                                std::max(0, look::frameMarkInset + look::frameMarkHeight +
                                                look::frameMarkGap - look::frameLogoTop),
                                0, 0});
    logo->setShadow(AppTheme::palette().dashLogoShadowOpacity, look::frameLogoShadowBlur);
    auto* link = new StoreLogoLink(logo, parent);
    if (!drawer) link->setAttribute(Qt::WA_TransparentForMouseEvents);
    return link;
}

} // namespace

MenuList::MenuList(QWidget* parent)
    : QScrollArea(parent)
    , m_column(new QWidget(this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(0, look::frameMenuListPadding, 0, look::frameMenuListPadding);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setWidget(m_column);
    makeTransparent(this, m_column);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [](int value) { MainPageSlots::instance().menuScrollOffset = value; });
    m_fade = new QWidget(viewport());
    m_fade->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->installEventFilter(this);
}

void MenuList::fill(const QList<TabPageModel>& pages, bool animate) {
    for (TileWidget* tile : std::as_const(m_tiles))
        delete tile;
    m_tiles.clear();
    int step = 0;
    for (const TabPageModel& page : pages) {
        auto* tile = new TileWidget(page, m_column);
        m_layout->insertWidget(m_layout->count() - 1, tile);
        m_tiles.append(tile);
        if (animate) tile->playEntrance(look::frameTileStepMs * step++);
    }
}

void MenuList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (!m_fade) return;
    m_fade->setGeometry(viewport()->rect());
    // The fade covers its two bands alone: a tile between them that repaints (the sweeping icon's) is
    // then under nothing see-through, and Qt repaints the tile without the menu and the window under it.
    const int band = qCeil(m_fade->height() * look::frameMenuFadeShare);
    m_fade->setMask(QRegion(0, 0, m_fade->width(), band) +
                    QRegion(0, m_fade->height() - band, m_fade->width(), band));
    m_fade->raise();
}

bool MenuList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_fade && event->type() == QEvent::Paint) {
        // The top and bottom 3 % of the list fade into the menu.
        QPainter p(m_fade);
        const QColor back = AppTheme::palette().dashMenuBackground;
        QColor clear = back;
        clear.setAlpha(0);
        const qreal band = m_fade->height() * look::frameMenuFadeShare;
        QLinearGradient top(0, 0, 0, band);
        top.setColorAt(0, back);
        top.setColorAt(1, clear);
        p.fillRect(QRectF(0, 0, m_fade->width(), band), top);
        QLinearGradient bottom(0, m_fade->height() - band, 0, m_fade->height());
        bottom.setColorAt(0, clear);
        bottom.setColorAt(1, back);
        p.fillRect(QRectF(0, m_fade->height() - band, m_fade->width(), band), bottom);
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

MenuPanel::MenuPanel(bool windowMove, QWidget* parent)
    : QWidget(parent)
    , m_windowMove(windowMove) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void MenuPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::palette().dashMenuBackground);
    if (m_windowMove) {
        // Scaled once: a repaint of any part of the menu would scale the whole picture again.
        static const QPixmap small = QPixmap(QStringLiteral(":/assets/images/logo.png"))
                                         .scaledToHeight(look::frameMarkHeight, Qt::SmoothTransformation);
        if (!small.isNull()) {
            const int inset = look::frameMarkInset;
            const int x = layoutDirection() == Qt::RightToLeft ? width() - inset - small.width() : inset;
            p.drawPixmap(x, inset, small);
        }
    }
}

void MenuPanel::mousePressEvent(QMouseEvent* event) {
    if (m_windowMove && event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

void MenuPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_windowMove || event->button() != Qt::LeftButton) return;
    QWidget* w = window();
    w->isMaximized() ? w->showNormal() : w->showMaximized();
}

// Menu header, titles and tiles of the side menu and the drawer.
void addMenuHeader(QVBoxLayout* column, bool drawer, QWidget* parent, const std::function<void()>& opening) {
    auto* header = new QWidget(parent);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, look::frameLogoTop, 0, drawer ? look::frameLogoTop : 0);
    headerLayout->addWidget(menuLogo(drawer, opening, header), 0, Qt::AlignHCenter | Qt::AlignTop);
    if (!drawer) {
        header->setFixedHeight(look::frameHeaderHeight + look::frameLogoTop);
        header->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    column->addWidget(header);
    const S s = S::current();
    QLabel* storeName = nullptr;
    if (!session::AppConfiguration::isMessagingOnly()) {
        storeName = panelTitle(storeNameText(), parent);
        storeName->setObjectName(QStringLiteral("menuStoreName"));
        column->addWidget(storeName);
    }
    column->addWidget(panelTitle(s.MAINPAGE_dashboard(), parent));
    column->addSpacing(look::frameTitleGap);
    column->addWidget(separatorLine(parent, look::frameSeparatorWidth), 0, Qt::AlignHCenter);
    // A saved logo or name shows at once, in this frame too.
    QObject::connect(&MainPageSlots::instance(), &MainPageSlots::companyChanged, header,
                     [header, headerLayout, drawer, opening, storeName = QPointer<QLabel>(storeName)] {
                         if (QLayoutItem* old = headerLayout->takeAt(0)) {
                             delete old->widget();
                             delete old;
                         }
                         QWidget* logo = menuLogo(drawer, opening, header);
                         headerLayout->insertWidget(0, logo, 0, Qt::AlignHCenter | Qt::AlignTop);
                         logo->show();
                         if (storeName) storeName->setText(storeNameText());
                     });
}

QFrame* separatorLine(QWidget* parent, int width, bool vertical) {
    auto* line = new QFrame(parent);
    if (vertical) {
        line->setFixedSize(look::dividerThickness, look::frameVerticalSeparatorHeight);
    } else {
        line->setFixedSize(width, look::dividerThickness);
    }
    line->setStyleSheet(
        QStringLiteral("background-color: %1; border: none;").arg(look::css(look::frameSeparator)));
    return line;
}

namespace {

// The mouse wheel moves a row that scrolls sideways: it has no bar to drag.
class SidewaysWheel : public QObject {
public:
    explicit SidewaysWheel(QScrollArea* area)
        : QObject(area)
        , m_bar(area->horizontalScrollBar()) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        QCoreApplication::sendEvent(m_bar, event);
        return true;
    }

private:
    QScrollBar* m_bar;
};

} // namespace

QScrollArea* horizontalRow(QWidget* parent, QHBoxLayout** layout) {
    auto* area = new QScrollArea(parent);
    area->viewport()->installEventFilter(new SidewaysWheel(area));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QWidget(area);
    makeTransparent(area, row);
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    (*layout)->addStretch(1);
    area->setWidget(row);
    return area;
}

} // namespace velmora
