#pragma once

// What ties the storefront design pages together: the pages a merchant can choose among, opening one,
// the design bar on top of every design page (the page chooser, the button that opens the store's live
// editor in the browser, and the how-to), its two animated pieces, and the grey help line that design
// pages show above their content.

#include "frame/tab_catalogue.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <optional>

class QGridLayout;

namespace velmora {
struct FieldProblem;
class HowToUseTooltip;
class LoopingFrames;
class ProgressRing;
} // namespace velmora

namespace velmora::storefront {

class SiteLook {
public:
    SiteLook() = delete;

    // The design pages a merchant chooses among: all but the second tabs of two-tab pages.
    [[nodiscard]] static QList<TabPageModel> choices();
    // Opens the entry's page in place of the whole stack, the page id noted for its frame's bar.
    static void go(const TabPageModel& entry);
    // Opens the design area on its first page.
    static void open();
    // The chosen page that holds `pageId` (a second tab maps to its page); none for a page that is no
    // design page.
    [[nodiscard]] static std::optional<QString> choiceOf(const std::optional<QString>& pageId);
    // The bar of that page; null for a page without one.
    [[nodiscard]] static QWidget* barFor(const std::optional<QString>& pageId);
    // What a design page's save says while the store's design it edits has not loaded.
    [[nodiscard]] static FieldProblem notLoaded();
};

// A glyph painted with a diagonal gradient of two colours that slides across it once per period. It
// repaints only itself, only while shown, and stands still at its start when animations are instant.
class ColorIcon final : public QWidget {
    Q_OBJECT
public:
    // With a `ground`, the icon stands on that colour and paints it: a frame of the moving colours then
    // repaints the icon alone, not everything under it.
    ColorIcon(IconGlyph icon, qreal size, QColor first, QColor second, QWidget* parent = nullptr,
              QColor ground = {});
    // Where the gradient is now, from 0 to 1.
    [[nodiscard]] qreal phase() const;
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] bool standsOnGround() const { return m_ground.isValid() && m_ground.alpha() == 255; }
    // The picture of the gradient at `t` through the glyph, on the ground.
    [[nodiscard]] QImage drawFrame(qreal t) const;

    IconGlyph m_icon;
    qreal m_size;
    QColor m_first;
    QColor m_second;
    QColor m_ground;
    LoopingFrames* m_loop = nullptr;
    QImage m_glyph;         // the glyph as a mask, drawn once per size
    QList<QImage> m_frames; // each frame's picture, drawn when first shown
};

// The design bar's page chooser: a dense outlined box with the chosen page, and a list of at most 350
// under it, each row an icon and a title, the icons of the animated rows moving in their two colours.
class IconRowDropdown final : public QAbstractButton {
    Q_OBJECT
public:
    struct Row {
        QString id;
        IconGlyph icon;
        qreal iconSize = 20;
        QString title;
        // Drawn as a ColorIcon in these two colours; otherwise plain in grey.
        bool animated = false;
        QColor first;
        QColor second;
    };
    IconRowDropdown(QString label, QList<Row> rows, QString selectedId,
                    std::function<void(const Row&)> onChosen, QWidget* parent = nullptr);

    [[nodiscard]] const QList<Row>& rows() const { return m_rows; }
    [[nodiscard]] QString selectedId() const { return m_selected; }
    void setSelectedId(const QString& id);
    [[nodiscard]] QString label() const { return m_label; }
    // The open list (null while closed).
    [[nodiscard]] QWidget* list() const { return m_list; }
    // Opens the list with the keyboard in it, the page shown its current row: Up, Down, Home and End move
    // the current row, Enter or Space picks it, Escape closes the list.
    void showList();
    // The open list's current row (-1 while closed).
    [[nodiscard]] qsizetype currentRow() const;
    // A click on the row at `index` of the open list, or with the list closed.
    void chooseRow(qsizetype index);

    // One row as the box and the list draw it; the box's row stands on its white `ground`.
    [[nodiscard]] static QWidget* pageRow(const Row& row, bool bold, QWidget* parent = nullptr,
                                          const QColor& ground = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildShown();

    QString m_label;
    QList<Row> m_rows;
    QString m_selected;
    std::function<void(const Row&)> m_onChosen;
    QWidget* m_shown = nullptr;
    QPointer<QWidget> m_list;
};

// The button that opens the store's live editor: a card whose colours slide across it without end.
class LiveDesignButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit LiveDesignButton(QWidget* parent = nullptr);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] qreal phase() const;
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The texts and icons, drawn once per size, text and state.
    void drawContent();
    // Two turns of the colours, drawn once per size.
    void drawFrames();
    // What covers the colours, drawn again whenever the content or the ground changes.
    void drawCover();

    bool m_busy = false;
    LoopingFrames* m_loop = nullptr;
    QImage m_content;
    QImage m_cover;
    QImage m_colours;
    ProgressRing* m_ring = nullptr;
};

class SiteLookBar final : public QWidget {
    Q_OBJECT
public:
    explicit SiteLookBar(QString pageId, QWidget* parent = nullptr);

    [[nodiscard]] IconRowDropdown* chooser() const { return m_chooser; }
    [[nodiscard]] LiveDesignButton* liveButton() const { return m_live; }
    [[nodiscard]] bool isOneRow() const { return m_oneRow; }
    [[nodiscard]] bool isOpening() const { return m_opening; }
    // A tap on the live button: asks for the editor's address and opens it in the browser.
    QCoro::Task<> openEditor();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout(bool oneRow);
    void retranslate();

    QString m_pageId;
    IconRowDropdown* m_chooser = nullptr;
    LiveDesignButton* m_live = nullptr;
    HowToUseTooltip* m_help = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_oneRow = true;
    bool m_opening = false;
};

// A design page's help paragraph: grey, its line breaks (and the blanks around them) read as one space.
class DesignPageHelp final : public QLabel {
    Q_OBJECT
public:
    DesignPageHelp(const QString& text, QMargins inset, QWidget* parent = nullptr);
    void setHelpText(const QString& text);
    [[nodiscard]] static QString oneParagraph(const QString& text);
};

// Installs the design bar of the page being opened into every page frame.
void installDesignBar();

} // namespace velmora::storefront
