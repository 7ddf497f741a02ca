#pragma once

// The pieces the dashboard frame is built of: the tab groups of the wide tab strip and of the drawer,
// the page tiles of the side menu, and the round buttons of the top bar. They are painted by hand so
// that the shared elastic tap animation scales the whole component, text included.

#include "frame/frame_look.h"
#include "frame/tab_catalogue.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace velmora {

class LoopingFrames;
class ProgressRing;

// The elastic scale every component here plays on a tap: settled at full size after the first frame,
// replayed from part of its course on each tap.
class ElasticTap : public QObject {
    Q_OBJECT
public:
    ElasticTap(QWidget* owner, int durationMs, qreal replayFrom);
    [[nodiscard]] qreal scale() const;
    void play();
    [[nodiscard]] bool running() const;

private:
    QVariantAnimation* m_animation;
    qreal m_replayFrom;
};

// A tap on a tab group: selects it now, settles `previousTabIndex` 100 ms later, and reloads the
// menu at once unless the group was already the one shown.
void selectTabFromTap(int groupIndex, const std::function<void()>& refreshTabs);

// The title font of a tab of the drawer's row: the tab title's font, made smaller until its ink fits
// drawerTabTitleRoom(), a margin short of the tab's box on either side, in either script.
[[nodiscard]] QFont drawerTabTitleFont(const QString& title, int boxWidth = look::dashTabPortraitWidth);
[[nodiscard]] qreal drawerTabTitleRoom(int boxWidth = look::dashTabPortraitWidth);
// The narrowest box that holds `title` whole at the least title size.
[[nodiscard]] int drawerTabLeastBox(const QString& title);

// One group of the wide layout's tab strip (wide: true) or of the drawer's tab row.
class DashboardTab : public QWidget {
    Q_OBJECT
public:
    DashboardTab(const DashboardTabModel& model, bool portrait, std::function<void()> refreshTabs,
                 QWidget* parent = nullptr);
    [[nodiscard]] int groupIndex() const { return m_index; }
    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] bool selected() const;
    // The size at the window's breakpoint; the wide strip is drawn scaled down as a whole when it
    // does not fit.
    [[nodiscard]] QSize sizeHint() const override;
    void tap();
    // A drawer tab's box width (the drawer's row shares its width among its tabs when they fit).
    void setBoxWidth(int width);
    [[nodiscard]] int boxWidth() const { return m_boxWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The press is taken so that the release comes back here, also through a scaling frame.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    [[nodiscard]] QRectF boxRect() const;
    [[nodiscard]] int sideSpace() const;

    IconGlyph m_icon;
    qreal m_iconSize;
    QString m_title;
    int m_index;
    bool m_portrait;
    std::function<void()> m_refreshTabs;
    ElasticTap* m_tap;
    bool m_hovered = false;
    int m_boxWidth = look::dashTabPortraitWidth;
};

// One page entry of the side menu and the drawer.
class TileWidget : public QWidget {
    Q_OBJECT
public:
    explicit TileWidget(TabPageModel page, QWidget* parent = nullptr);
    [[nodiscard]] const QString& pageId() const { return m_page.pageId; }
    [[nodiscard]] const QString& title() const { return m_page.title; }
    [[nodiscard]] bool comingSoon() const { return m_page.comingSoon; }
    [[nodiscard]] bool showsAttentionMark() const;
    [[nodiscard]] qreal titleLetterSpacing() const;
    [[nodiscard]] QSize sizeHint() const override;
    // Fades in while sliding in from a fifth of the window width, after `delayMs`.
    void playEntrance(int delayMs);
    [[nodiscard]] bool entering() const { return m_entrance < 1.0; }
    // The shimmering icon's sweep is running (only while the tile is shown).
    [[nodiscard]] bool shimmering() const;
    // Where a frame of the sweep repaints the tile.
    [[nodiscard]] QRect iconBoxArea() const { return iconBoxRect().toAlignedRect(); }
    void tap();

signals:
    // A tap that opens the tile's page, just before it is opened.
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] QRectF markRect() const;
    [[nodiscard]] QRectF iconBoxRect() const;
    // The icon's glyph in its colours as it stands now, each picture drawn the first time it is shown.
    [[nodiscard]] const QPixmap& glyphFrame(qreal iconSize, const QColor& start, const QColor& end);
    void paintIconBox(QPainter& p, const QRectF& iconBox);
    // The icon's box in place (`area`, in the tile) as this frame of the sweep shows it.
    [[nodiscard]] const QPixmap& sweepFrame(const QRect& area);

    TabPageModel m_page;
    ElasticTap* m_tap;
    LoopingFrames* m_shimmer = nullptr; // repaints the sweeping icon
    QList<QPixmap> m_glyphFrames;       // one per frame of the sweep, or the one still picture
    QColor m_framesStart;
    QColor m_framesEnd;
    QList<QPixmap> m_sweepFrames; // the icon's box on its ground, one per frame of the sweep
    QList<QRgb> m_sweepKey;       // the colours they were drawn in
    QRect m_sweepArea;
    qreal m_entrance = 1.0;
    bool m_hovered = false;
};

// A round button of the top bar.
class OptionButton : public QWidget {
    Q_OBJECT
public:
    OptionButton(QColor color, IconGlyph icon, std::function<void()> action, const QString& tooltip,
                 qreal iconSize, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The press is taken so that the release comes back here, also through a scaling frame.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color;
    IconGlyph m_icon;
    std::function<void()> m_action;
    qreal m_iconSize;
    ElasticTap* m_tap;
};

// The notifications button inside the unread-count badge.
class NotificationsButton : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsButton(bool wide, QWidget* parent = nullptr);
    [[nodiscard]] OptionButton* button() const { return m_button; }
    // The number the badge shows; empty below 1.
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OptionButton* m_button;
    QWidget* m_badge;
    QVariantAnimation* m_slide;
};

// The store website button, a progress circle while the address is being refreshed.
class WebsiteButton : public QWidget {
    Q_OBJECT
public:
    explicit WebsiteButton(QWidget* parent = nullptr);
    [[nodiscard]] bool loading() const;
    [[nodiscard]] OptionButton* button() const { return m_button; }
    [[nodiscard]] QSize sizeHint() const override;

private:
    void follow();

    OptionButton* m_button;
    ProgressRing* m_ring;
};

[[nodiscard]] OptionButton* makeSettingsButton(bool wide, QWidget* parent);

} // namespace velmora
