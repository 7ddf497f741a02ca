#pragma once

// The wizard's drop-down choosers: a captioned box showing the choice, opening a menu (at most 350
// high, at least as wide as the box and as wide as its names need within the window, optionally with a
// search box) of rows that may carry a badge and may be shown but not
// choosable.

#include "ui/app_theme.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedLayout;

namespace velmora {

class ProgressRing;

struct DropdownItem {
    QString text;
    bool choosable = true;
    QString badge; // empty: none
    QColor badgeColor;
    bool badgeStar = false;
    QIcon icon;     // before the text, in the menu and in the closed box (a stage's colour dot, a flag)
    QSize iconSize; // the icon's size; empty: a small square
    QString shown;  // the closed box's text when it is not the row's (a row in both languages); empty: `text`
};

// A row of a list kept in both languages: "English / Arabic", a missing name empty.
[[nodiscard]] QString bothLanguagesText(const std::optional<QString>& english,
                                        const std::optional<QString>& arabic);

class WizardDropdown : public QWidget {
    Q_OBJECT
public:
    // What the closed box shows besides the choice.
    enum class Closed { blank, loading, choice };

    WizardDropdown(const QString& label, bool searchable, QWidget* parent = nullptr);
    // An open menu goes first, while its end can still reach the drop-down.
    ~WizardDropdown() override;

    void setLabel(const QString& label);
    [[nodiscard]] QString label() const;
    // The caption in another colour than the field labels' grey (a required choice's red, as its text
    // fields' labels). Called after setOutlined, which sets its own.
    void setLabelColor(const QColor& colour);
    // The messaging screens' look: the outlined field's dense box and thin outline (the theme colour while
    // it has the keyboard), the caption above it in grey and none when the label is empty; `hint` shows
    // in the box while nothing is chosen. Called again, it takes a new hint.
    void setOutlined(const QString& hint = {});
    [[nodiscard]] bool outlined() const { return m_outlined; }
    // A smaller closed box for a row of small controls (the design pages' tools): `height` high, its text
    // and the menu's rows in `font`, a narrower padding and chevron. Without it the box keeps the look's
    // height (the outlined field's 40, or 48). Called after setOutlined.
    void setCompact(int height, const QFont& font);
    void setItems(QList<DropdownItem> items);
    [[nodiscard]] const QList<DropdownItem>& items() const { return m_items; }
    // -1: no choice.
    void setSelectedIndex(int index);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    void setClosed(Closed closed);
    [[nodiscard]] Closed closed() const { return m_closed; }
    // A disabled chooser shows its choice but does not open.
    void setPickEnabled(bool enabled);
    [[nodiscard]] bool pickEnabled() const { return m_enabled; }
    [[nodiscard]] QString shownText() const;

    // The menu (null while closed): its rows are the items that match the search.
    void openMenu();
    [[nodiscard]] QFrame* menu() const { return m_menu; }
    [[nodiscard]] QListWidget* menuList() const { return m_list; }
    [[nodiscard]] QLineEdit* searchBox() const { return m_search; }
    // Chooses the item as a click on its row does (nothing for an item that cannot be chosen).
    void choose(int index);

signals:
    void picked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Space, Enter, Down or F4 opens the menu; in it the arrows move, Enter chooses, Escape closes.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void styleBox(bool focused);
    void refreshClosed();
    void fillMenu(const QString& filter);

    bool m_searchable;
    bool m_enabled = true;
    bool m_outlined = false;
    // The compact box's text and the menu rows' font; none: the look's.
    std::optional<QFont> m_font;
    QString m_hint;
    QList<DropdownItem> m_items;
    int m_selected = -1;
    Closed m_closed = Closed::choice;
    QLabel* m_caption;
    QWidget* m_box;
    QStackedLayout* m_state;
    QLabel* m_text;
    QLabel* m_icon;
    QWidget* m_chevron = nullptr;
    ProgressRing* m_ring;
    QWidget* m_blank;
    // The open menu and its parts; all null while closed.
    QFrame* m_menu = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    // The open menu's width, set by its first fill.
    int m_menuWidth = 0;
};

} // namespace velmora
