#pragma once

// The web view that shows the editor page (":/richeditor/editor.html"): the one part of the dashboard
// that needs the browser engine, built as a library of its own that the dashboard opens when the first
// editor opens (web_surface.h), so that a start-up never loads the engine. It uses Qt alone.
//
// The page reaches the app through the host bridge, a global `velmoraHost` whose callHandler(name,
// ...arguments) the view's script adds to the main frame (over the web channel); the app reaches the page
// by evaluating `window.VelmoraEditor && window.VelmoraEditor.receive(<command as a JSON string>);`.
// The view loads only its own page and resources and http(s) pictures, opens no windows and follows no
// link.

#include "platform/editor_surface.h"

#include <QObject>
#include <QVariantList>

#include <functional>

class QWebEngineView;

namespace velmora::richeditor {

// The object behind the page's host bridge: the page's call passes its handler name and arguments.
class EditorHostBridge : public QObject {
    Q_OBJECT
public:
    explicit EditorHostBridge(std::function<void(const QString&)> onMessage, QObject* parent = nullptr);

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
    // A page already up (the view of an earlier editor) says "loaded" again instead of loading anew.
    void open() override;
    void send(const QString& command) override;

    [[nodiscard]] QWebEngineView* view() const { return m_view; }

private:
    QWebEngineView* m_view = nullptr;
    bool m_pageUp = false; // the page finished loading and its engine process lives
};

} // namespace velmora::richeditor

// The library's one entry, which the dashboard looks up by name: a new surface under `parent`.
extern "C" Q_DECL_EXPORT velmora::platform::EditorSurface* velmoraNewEditorSurface(QWidget* parent);
