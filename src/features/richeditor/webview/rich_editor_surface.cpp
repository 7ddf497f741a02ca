#include "features/richeditor/webview/rich_editor_surface.h"

#include "features/richeditor/editor_page_protocol.h"

#include <QApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace velmora::richeditor {

namespace rich_editor_surface {

// The engine of the web view gets no updates of its own: it loads the page's own resources and the
// pictures of the document (http or https), nothing else.
class OwnResourcesOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        const bool own = scheme == QLatin1String("qrc") || scheme == QLatin1String("data");
        const bool picture = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeImage &&
                             (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
        if (!own && !picture) info.block(true);
    }
};

// One profile for every editor: in memory only, behind the interceptor.
QWebEngineProfile* editorProfile() {
    static QWebEngineProfile* profile = [] {
        auto* created = new QWebEngineProfile(qApp); // off the record: nothing is written to disk
        created->setUrlRequestInterceptor(new OwnResourcesOnly(created));
        created->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        created->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        return created;
    }();
    return profile;
}

// The page follows no link and no navigation but to itself.
class EditorPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        return isMainFrame && url == editorPageUrl();
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// The web channel's own script and the host bridge over it, run in the main frame before the page's
// scripts: the page's queue waits (50 ms at a time) until the channel has started.
QString hostBridgeScript() {
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString script;
    if (channel.open(QIODevice::ReadOnly)) script = QString::fromUtf8(channel.readAll());
    script += QStringLiteral(R"JS(
;(function () {
  function attach() {
    if (typeof qt === "undefined" || !qt.webChannelTransport) { setTimeout(attach, 10); return; }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      var host = channel.objects.velmoraHost;
      window.velmoraHost = {
        callHandler: function (name) {
          host.callHandler(String(name), Array.prototype.slice.call(arguments, 1));
        }
      };
    });
  }
  attach();
})();
)JS");
    return script;
}

} // namespace rich_editor_surface

using namespace rich_editor_surface;

EditorHostBridge::EditorHostBridge(std::function<void(const QString&)> onMessage, QObject* parent)
    : QObject(parent)
    , m_onMessage(std::move(onMessage)) {}

void EditorHostBridge::callHandler(const QString& name, const QVariantList& arguments) {
    if (const std::optional<QString> message = editorMessageOf(name, arguments); message && m_onMessage)
        m_onMessage(*message);
}

RichEditorSurface::RichEditorSurface(QWidget* parent)
    : platform::EditorSurface(parent) {
    // The engine composes the page in software and the view paints it as a picture, as every other
    // widget of the window paints: with the scene graph's OpenGL the view would turn the whole window
    // to OpenGL composition for the rest of the run (each frame of the window through the GL rasteriser
    // where no GPU is) and load the display's OpenGL driver. Set before the first view exists.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    (void)software;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    auto* page = new EditorPage(editorProfile(), m_view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);

    QWebEngineScript bridge;
    bridge.setName(QStringLiteral("velmoraHost"));
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridge.setWorldId(QWebEngineScript::MainWorld);
    bridge.setRunsOnSubFrames(false);
    bridge.setSourceCode(hostBridgeScript());
    page->scripts().insert(bridge);

    auto* channel = new QWebChannel(page);
    channel->registerObject(
        QStringLiteral("velmoraHost"),
        new EditorHostBridge([this](const QString& message) { deliver(message); }, channel));
    page->setWebChannel(channel, QWebEngineScript::MainWorld);
    m_view->setPage(page);
    connect(page, &QWebEnginePage::loadStarted, this, [this] { m_pageUp = false; });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) { m_pageUp = ok; });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] { m_pageUp = false; });
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
}

void RichEditorSurface::load() {
    if (m_view) m_view->setUrl(editorPageUrl());
}

void RichEditorSurface::open() {
    if (!m_pageUp) {
        load();
        return;
    }
    // The page of an earlier editor says "loaded" no more; its next "init" starts it again with a fresh
    // document, as a page loaded anew would, in a fraction of the time.
    QTimer::singleShot(0, this, [this] { deliver(QStringLiteral("{\"type\":\"loaded\"}")); });
}

void RichEditorSurface::send(const QString& command) {
    if (m_view) m_view->page()->runJavaScript(editorCommandScript(command), QWebEngineScript::MainWorld);
}

} // namespace velmora::richeditor

velmora::platform::EditorSurface* velmoraNewEditorSurface(QWidget* parent) {
    return new velmora::richeditor::RichEditorSurface(parent);
}

#include "moc_rich_editor_surface.cpp"
