#pragma once

// What other screens use to edit HTML content: the editor pane (toolbar over the editor page), the
// one-line field that stands for HTML in a form, and the top bar of a full-page editor screen.

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace velmora {

class DesktopWindowButtons;
class IconView;

namespace richeditor {

class RichEditor;
class RichEditorController;
class RichEditorToolbar;

// The editor of one HTML text: the toolbar, a divider and the editor page below, filling its space. It
// keeps the controller it created with the initial HTML and direction for its whole life.
class HtmlEditorPane : public QWidget {
    Q_OBJECT
public:
    HtmlEditorPane(const QString& initialHtml, bool rtl, QWidget* parent = nullptr);
    ~HtmlEditorPane() override;

    // The editor's HTML (waiting up to 3 s for the page) when it has content, else "".
    [[nodiscard]] QCoro::Task<QString> getHtml();

    [[nodiscard]] RichEditorController* controller() const { return m_controller; }
    [[nodiscard]] RichEditorToolbar* toolbar() const { return m_toolbar; }
    [[nodiscard]] RichEditor* editor() const { return m_editor; }

protected:
    // Focus given to the pane goes on to the editor page. The pane is no focus proxy of the page: Tab
    // would then jump from the field before it straight into the page, past the toolbar.
    void focusInEvent(QFocusEvent* event) override;

private:
    RichEditorController* m_controller;
    RichEditorToolbar* m_toolbar;
    RichEditor* m_editor;
};

// The row of a form that stands for an HTML text: its title, a subtitle, an edit or add button; a tap
// anywhere runs the form's action.
class HtmlContentField : public QAbstractButton {
    Q_OBJECT
public:
    HtmlContentField(const QString& label, const QString& hint, bool hasContent, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    void setTexts(const QString& label, const QString& hint, bool hasContent);
    [[nodiscard]] QLabel* labelText() const { return m_label; }
    [[nodiscard]] QLabel* hintText() const { return m_hint; }
    [[nodiscard]] bool showsContent() const { return m_hasContent; }

    // An img, video, iframe, table or audio tag, or any text left once the tags and "&nbsp;" are spaces.
    [[nodiscard]] static bool hasContent(const QString& html);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
    QLabel* m_hint;
    IconView* m_action;
    bool m_hasContent = false;
};

// The bar over a full-page editor: the blank strip of the window's title bar, then the back arrow, the
// title (pressing it moves the window) and the screen's own component at the end, when given.
class FullPageEditorTopBar : public QWidget {
    Q_OBJECT
public:
    FullPageEditorTopBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    // The screen's own component at the bar's end, centred; the one before is taken out (hidden, not
    // deleted); nullptr leaves the end empty.
    void setTrailing(QWidget* trailing);

    [[nodiscard]] QAbstractButton* backButton() const { return m_back; }
    [[nodiscard]] QLabel* title() const { return m_title; }
    [[nodiscard]] QWidget* titleArea() const { return m_titleArea; }
    [[nodiscard]] QWidget* trailing() const { return m_trailing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesktopWindowButtons* m_windowButtons;
    QAbstractButton* m_back;
    QWidget* m_titleArea;
    QLabel* m_title;
    QPointer<QWidget> m_trailing;
};

} // namespace richeditor
} // namespace velmora
