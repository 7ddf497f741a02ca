#pragma once

// The app's model of one rich text editor whose document lives in a web page: the last known HTML, the
// texts handed to the page with "init", whether the page is ready, the formatting at the caret and the
// open requests for the HTML. It speaks to the page only through JSON commands (the sender) and reads the
// page's JSON messages (onMessage); the surface that carries them belongs to the RichEditor widget.

#include "core/json.h"
#include "features/richeditor/rich_editor_format.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

namespace velmora::richeditor {

class PendingHtml;

class RichEditorController : public QObject {
    Q_OBJECT
public:
    // A request for the HTML that the page leaves unanswered this long yields the last known HTML.
    static constexpr int kHtmlAnswerMs = 3000;

    RichEditorController(QString initialHtml, bool rtl, QObject* parent = nullptr);
    ~RichEditorController() override;

    [[nodiscard]] const QString& html() const { return m_html; }
    [[nodiscard]] bool rtl() const { return m_rtl; }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] const RichEditorFormat& state() const { return m_state; }
    [[nodiscard]] bool popupOpen() const { return m_popupOpen; }
    [[nodiscard]] int pendingRequests() const { return int(m_pending.size()); }

    // Given to the page with the next "init" only.
    void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
    // Keys "pasteTitle", "pasteQuestion", "keep", "clean", "textOnly", "cancel", and "dir" ("rtl" or
    // "ltr"), the direction those texts read in.
    void setLabels(QMap<QString, QString> labels) { m_labels = std::move(labels); }
    [[nodiscard]] const QString& placeholder() const { return m_placeholder; }
    [[nodiscard]] const QMap<QString, QString>& labels() const { return m_labels; }

    // The function that hands a command text to the page; empty drops commands.
    void setSender(std::function<void(const QString&)> sender) { m_sender = std::move(sender); }
    [[nodiscard]] bool hasSender() const { return bool(m_sender); }

    // The document's HTML: asked from the page when it is ready, else (and after kHtmlAnswerMs without
    // an answer) the last known one.
    [[nodiscard]] QCoro::Task<QString> getHtml();
    // Replaces the document; the page hears of it only when ready.
    void setHtml(const QString& html);
    // Runs one of the page's editing commands; before the page is ready nothing is sent or kept.
    void exec(const QString& name, Json args = Json::array());

    // Marks a toolbar menu or dialog open while the action runs (also when it fails).
    template <class Fn> auto withPopup(Fn action) -> decltype(action());

    // One message text of the page.
    void onMessage(const QString& text);

    // Completes every open request with the last known HTML; afterwards nothing is told to anyone.
    void dispose();

signals:
    // The page became ready or reported the formatting at the caret.
    void changed();
    void popupOpenChanged(bool open);
    // Escape was pressed in the page and none of the page's own dialogs took it.
    void escapePressed();

private:
    void post(const Json& command);
    void setPopupOpen(bool open);

    QString m_html;
    bool m_rtl;
    QString m_placeholder;
    QMap<QString, QString> m_labels;
    bool m_ready = false;
    bool m_disposed = false;
    RichEditorFormat m_state;
    std::map<int, std::shared_ptr<PendingHtml>> m_pending;
    int m_nextId = 0;
    bool m_popupOpen = false;
    std::function<void(const QString&)> m_sender;
};

namespace detail {
template <class T> struct TaskValue;
template <class T> struct TaskValue<QCoro::Task<T>> { using type = T; };
} // namespace detail

template <class Fn> auto RichEditorController::withPopup(Fn action) -> decltype(action()) {
    using Value = typename detail::TaskValue<decltype(action())>::type;
    setPopupOpen(true);
    try {
        if constexpr (std::is_void_v<Value>) {
            co_await action();
            setPopupOpen(false);
        } else {
            Value result = co_await action();
            setPopupOpen(false);
            co_return result;
        }
    } catch (...) {
        setPopupOpen(false);
        throw;
    }
}

} // namespace velmora::richeditor
