#pragma once

// The full-window page on which the merchant writes one language's description of a product. Every way
// out hands the edited HTML back to the form (there is no discarding); the page saves nothing itself.

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace velmora::richeditor {
class FullPageEditorTopBar;
class HtmlEditorPane;
} // namespace velmora::richeditor

namespace velmora::products {

using richeditor::FullPageEditorTopBar;
using richeditor::HtmlEditorPane;

class EditProductDescription : public QWidget {
    Q_OBJECT
public:
    EditProductDescription(std::function<QString()> title, QString initialHtml, bool rtl,
                           std::function<void(const QString&)> onReturn, QWidget* parent = nullptr);

    // Pushes the page over the navigator; `onReturn` gets the HTML it returns with (a page removed another
    // way returns nothing). False without a navigator.
    static bool open(std::function<QString()> title, QString initialHtml, bool rtl,
                     std::function<void(const QString&)> onReturn);

    [[nodiscard]] HtmlEditorPane* pane() const { return m_pane; }
    [[nodiscard]] FullPageEditorTopBar* topBar() const { return m_bar; }
    [[nodiscard]] QWidget* confirmButton() const { return m_confirm; }
    [[nodiscard]] bool returning() const { return m_returning; }

    // Asks the editor for its HTML and closes the page with it, once.
    QCoro::Task<> saveAndReturn();

protected:
    // Escape, the window's back action, closes the page the same way.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();

    std::function<QString()> m_title; // read again when the language changes
    QString m_initialHtml;
    std::function<void(const QString&)> m_onReturn;
    FullPageEditorTopBar* m_bar;
    HtmlEditorPane* m_pane;
    QWidget* m_confirm;
    bool m_returning = false;
};

} // namespace velmora::products
