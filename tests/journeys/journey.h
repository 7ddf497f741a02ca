#pragma once

// The journeys' one fixture: the whole dashboard offscreen (its main window, frame, side menu and tabs)
// signed in to the demo store, whose database lives in a folder of the test's own, so that restart()
// can end the store and start it again on what it kept. A journey reaches every screen as a merchant
// does: a tab and a menu entry by their titles, a row or a card by a text it shows, a button by its
// text or tooltip, a context menu, keys; questions are answered through their buttons. Any error toast
// the journey did not declare with expectErrorToast() fails it.
//
// Each journey runs in the settings of its table (journeySettings: Arabic 1400 × 900 and English once;
// narrowSettings adds Arabic 460 × 800 for the journeys that change layout):
//
//     class CustomersJourney : public Journey {};
//     TEST_P(CustomersJourney, AddedCustomerIsThereAfterARestart) {
//         chooseMenuEntry(S::current().customers());
//         click(S::current().add());
//         ...
//         restart();
//         ...
//     }
//     INSTANTIATE_TEST_SUITE_P(Journeys, CustomersJourney, journeySettings(), settingName);

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QAbstractItemView;
class QImage;
class QLineEdit;
class QWidget;

namespace velmora {
class Router;
namespace testbackend {
class DemoStore;
class TestBackend;
} // namespace testbackend
} // namespace velmora

namespace velmora::journeys {

struct Setting {
    const char* language; // "ar" or "en"
    int width;
    int height;
};

inline constexpr Setting kArabicWide{"ar", 1400, 900};
inline constexpr Setting kArabicNarrow{"ar", 460, 800};
inline constexpr Setting kEnglishWide{"en", 1400, 900};

inline auto journeySettings() {
    return ::testing::Values(kArabicWide, kEnglishWide);
}
inline auto narrowSettings() {
    return ::testing::Values(kArabicWide, kArabicNarrow, kEnglishWide);
}
[[nodiscard]] std::string settingName(const ::testing::TestParamInfo<Setting>& info);

class Journey : public ::testing::TestWithParam<Setting> {
protected:
    Journey();
    ~Journey() override;
    void SetUp() override;
    void TearDown() override;

    // ---- The store and the window
    [[nodiscard]] testbackend::DemoStore& store() const;
    [[nodiscard]] testbackend::TestBackend& backend() const;
    [[nodiscard]] QWidget* window() const;
    [[nodiscard]] Router& router() const;
    [[nodiscard]] QString route() const;
    [[nodiscard]] bool narrow() const { return GetParam().width < 992; }
    [[nodiscard]] bool arabic() const;
    // The text of a pair in the interface's language.
    [[nodiscard]] QString inLanguage(const char* english, const char* arabicText) const {
        return arabic() ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
    }
    // A file in the test's own folder.
    [[nodiscard]] QString filePath(const QString& name) const;

    // Signs in through the login screen (the demo store's set-up store unless another account is named)
    // and waits for the overview (for the store whose set-up is not finished, the welcome screen).
    void signIn(const char* email = nullptr);
    // The dashboard is closed, the demo store ended and started again on its database, the dashboard
    // opened again in the same language and size and signed in to the same account (or to `email`).
    void restart(const char* email = nullptr);

    // ---- Waiting
    // The condition holds, looked at after every round of events (a failure when it never does).
    [[nodiscard]] static bool waitFor(const std::function<bool()>& done);
    // The backend has had no new request for a moment: what the screen asked for has been answered.
    void settle();

    // ---- Reaching things as a merchant does (each fails the test when what it names is not there)
    // A tab group of the tab strip (or of the drawer's row in the narrow layout) by its title.
    void chooseTab(const QString& title);
    // A page of the side menu (or the drawer's) by its title; the tab group is chosen first when one is
    // named.
    void chooseMenuEntry(const QString& title, const QString& tab = {});
    // The titles of every page the menu lists, group by group (each group is chosen in turn).
    [[nodiscard]] QStringList menuEntries();
    // The visible button (of the page on top or of a dialog over it) whose text, tooltip or accessible
    // name is `text`; click() presses it, or the tab of that text of a page's own tab bar.
    [[nodiscard]] QAbstractButton* button(const QString& text) const;
    void click(const QString& text);
    void click(QWidget* widget, QPoint at = {-1, -1});
    void doubleClick(QWidget* widget, QPoint at = {-1, -1});
    // The pointer moved onto the widget (at its middle, or at `at` in it) and clicked there as the window
    // system does it: the widgets it leaves and the ones it comes into hear it on the way.
    void pointAndClick(QWidget* widget, QPoint at = {-1, -1});
    // The visible widget of that object name (a tick, a comment box the page names), or null.
    [[nodiscard]] QWidget* named(const QString& objectName) const;
    // Shown whole: visible, of some size, and inside every widget that holds it (not cut by a sheet too
    // small for it, nor hidden under the edge of the window).
    [[nodiscard]] static bool inSight(QWidget* widget) {
        if (!widget || !widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) return false;
        for (QWidget* holder = widget->parentWidget(); holder; holder = holder->parentWidget())
            if (!holder->rect().contains(QRect(widget->mapTo(holder, QPoint()), widget->size())))
                return false;
        return true;
    }
    // The visible one-line field whose caption or placeholder is `label`.
    [[nodiscard]] QLineEdit* field(const QString& label) const;
    // The visible one-line field that holds `text`.
    [[nodiscard]] QLineEdit* fieldHolding(const QString& text) const;
    // The visible box of several lines whose caption (a label naming it as its buddy) or placeholder is
    // `label`; what it holds is textIn().
    [[nodiscard]] QWidget* textBox(const QString& label) const;
    [[nodiscard]] static QString textIn(const QWidget* box);
    // Selects what a field holds and types the text over it.
    void type(const QString& label, const QString& text);
    void type(QWidget* input, const QString& text);
    void key(int key, int modifiers = 0);
    // The visible table or card list that shows a row with `text` in one of its cells, and that row.
    [[nodiscard]] std::pair<QAbstractItemView*, int> row(const QString& text) const;
    [[nodiscard]] bool showsRow(const QString& text) const;
    void clickRow(const QString& text);
    void doubleClickRow(const QString& text);
    // The row's own button (a pencil, a bin: the button of that tooltip or text in the row or on its card).
    void clickRowAction(const QString& rowText, const QString& action);
    // The picture the row shows (in its picture cell, or on its card) once it has come: a null image while
    // it is on its way, the missing-picture image when it could not be loaded.
    [[nodiscard]] QImage rowPicture(const QString& rowText) const;
    // Presses on `from`, holds it `holdMs` of program time (a long press), moves and lets go over `onto`
    // (at its middle, or at `at` in it): a handle's own grab ends there, and a drag that the press started
    // through Qt's drag and drop is dropped there as the window system drops it (enter, move, drop on the
    // widget under that point that takes drops).
    void drag(QWidget* from, QWidget* onto, QPoint at = {-1, -1}, int holdMs = 0);
    // The visible rich text editor's page (the browser engine's page stands in as one that keeps its text):
    // its HTML, and typing into it, which the page reports as a change.
    [[nodiscard]] QString editorHtml() const;
    void typeInEditor(const QString& html);
    // Opens the row's context menu (a right click) and chooses the entry of that text.
    void chooseFromRowMenu(const QString& rowText, const QString& entry);
    // Chooses the entry of that text from the pop-up menu (or pop-up list of rows) that is open.
    void chooseFromMenu(const QString& entry);
    // A visible widget (a card, a tile) that shows the text in a label of its own; clicked.
    void clickText(const QString& text);
    // Presses the button named "yesButton" or "noButton" of the question that is open.
    void answer(const char* button);
    // Presses the × in the header of the question or form that is open.
    void closeDialog();
    // Opens the drop-down of that caption with a click on its box and chooses the entry of that text
    // (scrolled to in a long list); dropdownText reads what its box shows.
    void chooseFromDropdown(const QString& label, const QString& entry);
    [[nodiscard]] QString dropdownText(const QString& label) const;
    // A visible text of the window (labels, buttons, fields, cells) that contains `text`.
    [[nodiscard]] bool shows(const QString& text) const;
    // The visible texts of the window (for failure messages).
    [[nodiscard]] QStringList shownTexts() const;

    // ---- Toasts
    // One error toast of that message is the journey's own doing (a refused entry it means to type).
    void expectErrorToast(const QString& message);
    [[nodiscard]] QStringList toasts() const;

    // The header's account card as shown: the signed-in member's address and the plan's name.
    [[nodiscard]] QString headerEmail() const;
    [[nodiscard]] QString headerPlan() const;

    // The addresses handed to the browser, oldest first.
    [[nodiscard]] QStringList openedAddresses() const;
    // Loads the address as the merchant's browser does (a plain GET without the dashboard's login): the
    // page's text, empty when it failed.
    [[nodiscard]] QString fetchAsBrowser(const QString& address);

private:
    struct Run;
    void openDashboard();
    void closeDashboard();
    void startStore();
    std::unique_ptr<Run> m_run;
};

} // namespace velmora::journeys
