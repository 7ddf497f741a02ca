#pragma once

// The web view that shows the editor page (":/richeditor/editor.html"). The page reaches the app through
// the host bridge, a global `velmoraHost` whose callHandler(name, ...arguments) the view's script adds
// to the main frame (over the web channel); the app reaches the page by evaluating
// `window.VelmoraEditor && window.VelmoraEditor.receive(<command as a JSON string>);`.
// The view loads only its own page and resources and http(s) pictures, opens no windows and follows no
// link.

#include "platform/editor_surface.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <optional>

class QWebEngineView;

namespace velmora::richeditor {

// The object behind the page's host bridge: the page's call passes its handler name and arguments.
class EditorHostBridge : public QObject {
    Q_OBJECT
public:
    explicit EditorHostBridge(std::function<void(const QString&)> onMessage, QObject* parent = nullptr);

    // The message of a call: its first argument when the handler is "velmoraEditor" and that argument
    // is a text; nothing for any other call.
    [[nodiscard]] static std::optional<QString> messageOf(const QString& name, const QVariantList& arguments);

public slots:
    void callHandler(const QString& name, const QVariantList& arguments);

private:
    std::function<void(const QString&)> m_onMessage;
};

class RichEditorSurface : public platform::EditorSurface {
    Q_OBJECT
public:
    explicit RichEditorSurface(QWidget* parent = nullptr);

    void load() override;
    void send(const QString& command) override;

    [[nodiscard]] QWebEngineView* view() const { return m_view; }

    // The script that hands one command text to the page.
    [[nodiscard]] static QString commandScript(const QString& command);

private:
    QWebEngineView* m_view = nullptr;
};

// The address of the editor page the view loads.
[[nodiscard]] QUrl editorPageUrl();

} // namespace velmora::richeditor
