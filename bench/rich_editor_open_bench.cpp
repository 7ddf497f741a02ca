// The rich text editor opened six times one after another, as a merchant opens the HTML editor of one
// site page after another: for each open, the time from making the editor to its page being ready (the
// progress ring gone), and the resident memory once it is ready. The first open starts the browser
// engine; the later ones show their page in the view the last editor left. Offscreen; prints a line per
// open. Not a test: the figures depend on the machine.
#include "core/heap.h"
#include "features/richeditor/rich_editor.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/webview/rich_editor_surface.h"
#include "l10n/s.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace rich_editor_bench {

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.simplified().split(' ').value(1).toDouble() / 1024.0;
    return 0;
}

} // namespace rich_editor_bench

int main(int argc, char** argv) {
    using namespace velmora;
    using namespace velmora::richeditor;
    keepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As root the engine ends the process unless its sandbox is off.
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Linked, so that the editor finds the view's library loaded.
    [[maybe_unused]] auto* const entry = &velmoraNewEditorSurface;
    S::load("ar");
    std::printf("before the first open: resident %.1f MB\n", rich_editor_bench::residentMegabytes());
    for (int open = 1; open <= 6; ++open) {
        RichEditorController controller(QStringLiteral("<p>صفحة %1</p>").arg(open), true);
        QElapsedTimer timer;
        timer.start();
        auto editor = std::make_unique<RichEditor>(&controller);
        editor->resize(900, 600);
        editor->show();
        if (!QTest::qWaitFor([&] { return controller.ready(); }, 60'000)) {
            std::fprintf(stderr, "open %d: the editor page was not ready within 60 s\n", open);
            return 1;
        }
        const qint64 ms = timer.elapsed();
        std::printf("open %d: ready after %lld ms, resident %.1f MB\n", open, static_cast<long long>(ms),
                    rich_editor_bench::residentMegabytes());
        editor.reset();
        QCoreApplication::processEvents();
    }
    return 0;
}
