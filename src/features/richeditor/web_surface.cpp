#include "features/richeditor/web_surface.h"

#include "platform/editor_surface.h"
#include "platform/own_library.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib> // the C library's own headers say which library it is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::richeditor {

namespace web_surface {

using NewSurface = platform::EditorSurface* (*)(QWidget*);

// A surface that shows an empty page: the editor's cover stays over it, as over a page that never loads.
class NoSurface : public platform::EditorSurface {
public:
    using EditorSurface::EditorSurface;
    void load() override {}
    void send(const QString&) override {}
};

// The library beside the program (velmora_webview), opened once; its entry, or null when it cannot be.
NewSurface newSurfaceEntry() {
    static const NewSurface entry = platform::ownLibraryFunction<NewSurface>(
        QStringLiteral("velmora_webview"), "velmoraNewEditorSurface", "the rich text editor cannot start");
    return entry;
}

QPointer<platform::EditorSurface>& keptSurface() {
    static QPointer<platform::EditorSurface> kept;
    return kept;
}

void dropKeptSurface() {
    delete keptSurface().data();
}

// The heap keeps freed memory for the next use (core/heap.h); what the browser engine freed as the last
// editor closed (its page's frames, scripts and buffers) goes back to the system, once the engine has let
// go of it, unless an editor opened again meanwhile.
void giveBackFreedMemory() {
#if defined(__GLIBC__)
    QTimer::singleShot(1000, qApp, [] {
        if (keptSurface()) malloc_trim(0);
    });
#endif
}

} // namespace web_surface

using namespace web_surface;

platform::EditorSurface* takeWebSurface(QWidget* parent) {
    if (platform::EditorSurface* kept = keptSurface().data()) {
        keptSurface().clear();
        kept->setParent(parent);
        return kept;
    }
    const NewSurface entry = newSurfaceEntry();
    return entry ? entry(parent) : new NoSurface(parent);
}

void giveBackWebSurface(platform::EditorSurface* surface) {
    if (!surface) return;
    surface->setMessageHandler({});
    if (keptSurface() || !qApp || QCoreApplication::closingDown()) {
        delete surface;
        return;
    }
    surface->hide();
    surface->setParent(nullptr);
    keptSurface() = surface;
    // A browser view must go before the application does.
    static const bool watched = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &dropKeptSurface);
        qAddPostRoutine(&dropKeptSurface);
        return true;
    }();
    (void)watched;
    giveBackFreedMemory();
}

} // namespace velmora::richeditor
