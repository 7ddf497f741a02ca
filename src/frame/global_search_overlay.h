#pragma once

// The global search: a round button floating over the whole dashboard window while a member is signed
// in. It can be dragged anywhere in the window (the place is remembered for the whole run); a click
// opens a panel beside it that searches the dashboard's pages and the store's classifications locally
// and its products, orders, customers and discounts through one backend search per 400 ms pause in
// typing. Only the answer for the newest text is shown.

#include "ui/icon_glyph.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QVBoxLayout;

namespace velmora {

struct GlobalSearchEntity;

// A page of the tab catalogue as the search finds and opens it.
struct SearchPage {
    QString pageId;
    QString title;
    QString altTitle; // the title in the other interface language; may be empty
    IconGlyph icon;
    std::function<void()> open;
};

// What the search asks of the session and the shell.
struct GlobalSearchHooks {
    // The e-commerce part is ready and shown; without it no backend search is sent.
    std::function<bool()> ecommerceAvailable = [] { return true; };
    // The classifications may be read (the e-commerce part and view rights on them).
    std::function<bool()> classificationsAvailable = [] { return false; };
    // The pages of every tab group, in group and page order.
    std::function<QList<SearchPage>()> pages = [] { return QList<SearchPage>{}; };
    // Selects the tab group that holds the page and opens it (the page's own action by default).
    std::function<void(const SearchPage&)> openPage = [](const SearchPage& page) {
        if (page.open) page.open();
    };
    // Opens one record: the list page's id, the named route ("/products/:id/edit") and the id. The
    // completion is called when the opened page has closed (nothing when it never reports).
    std::function<void(const QString& pageId, const QString& route, qint64 id, std::function<void()> closed)>
        openRecord = [](const QString&, const QString&, qint64, const std::function<void()>&) {};
};

class GlobalSearchFab;

// The button's home in a frame: an empty spot of the frame's top row, the size of the button, that no
// control of the page lies under. Until the member drags the button it stands on the shown dock; its
// panel stays within the dock's content card. A frame without a dock leaves the button in the window's
// bottom corner.
class SearchDock : public QWidget {
    Q_OBJECT
public:
    SearchDock(QWidget* card, QWidget* parent);
    ~SearchDock() override;
    [[nodiscard]] QWidget* card() const { return m_card; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> m_card;
};

class GlobalSearchOverlay {
public:
    // Shows the button over the context's window; nothing when it is shown already.
    static void show(QWidget* context);
    // Removes the button (sign-out, end of an impersonation) and forgets the classification list.
    static void hide();
    [[nodiscard]] static GlobalSearchFab* button();
    // The button's top-left corner when it was last removed; kept for the whole run.
    [[nodiscard]] static std::optional<QPoint> lastPosition();
    // Forgets the place the member chose, so the next button starts at its corner again (tests).
    static void forgetLastPosition();
    static void setHooks(GlobalSearchHooks hooks);
    [[nodiscard]] static const GlobalSearchHooks& hooks();
    // Drops the cached classification list: it is read again at the next search.
    static void resetClassifications();
    // The button stands aside while something covers the dashboard frame: a full-window page, a dialog
    // or the open drawer; it comes back once that is gone. The frame calls this when its drawer moves.
    static void refreshVisibility();
};

// The button and the panel it opens (scrim and panel are layers of the same window).
class GlobalSearchFab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 52;

    explicit GlobalSearchFab(QWidget* window);
    ~GlobalSearchFab() override;

    // The rectangle the button's top-left corner may take in a window of this size.
    [[nodiscard]] static QRect bounds(QSize window);
    // Where the panel stands for a button at `corner` in a window of this size, and within `area` (the
    // content card, in window coordinates) when one is given.
    [[nodiscard]] static QRect panelRect(QPoint corner, QSize window, QRect area = {});

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] QWidget* clearButton() const { return m_clear; }
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] bool hasResult() const { return m_result != nullptr; }
    // The texts of the results area, top to bottom (headers, titles, messages).
    [[nodiscard]] QStringList shownTexts() const;

    void toggleExpanded();
    void collapse();
    void clearSearch();
    // Stands on the shown dock again unless the member has placed the button himself.
    void followDock();
    // Hidden while a full-window page, a dialog or the drawer covers the frame (the panel closes with it).
    void refreshVisibility();
    // The result row the keyboard marks (Up and Down move it, Enter opens it); -1 for none.
    [[nodiscard]] int markedRow() const { return m_marked; }
    [[nodiscard]] int choosableRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Scrim;
    [[nodiscard]] SearchDock* shownDock() const;
    void moveTo(QPointF corner);
    void placeLayers();
    void onSearchChanged();
    void runSearch(QString text);
    void ensureClassificationsLoaded();
    void rebuildResults();
    void openRecord(const QString& pageId, const QString& route, qint64 id,
                    bool resetsClassifications = false);
    void openPage(const SearchPage& page);
    void openListForType(const QString& title);
    [[nodiscard]] bool coveredFrame() const;
    void markRow(int index);
    bool answerKey(QKeyEvent* event);

    QWidget* m_window;
    QPointF m_corner;
    bool m_expanded = false;
    bool m_hovered = false;
    qreal m_dragDistance = 0;
    bool m_placedByHand = false;
    std::optional<QPointF> m_pressAt;
    // The window deletes its children in its own order; either may be gone before the button.
    QPointer<QWidget> m_scrim;
    QPointer<QWidget> m_panel;
    QLineEdit* m_field;
    QWidget* m_clear;
    QWidget* m_results;
    QVBoxLayout* m_resultsLayout;
    QTimer m_debounce;
    QString m_query;
    bool m_loading = false;
    std::unique_ptr<GlobalSearchEntity> m_result;
    int m_marked = -1;
    // Where the focus was when the panel opened; Escape gives it back.
    QPointer<QWidget> m_focusBefore;
};

} // namespace velmora
