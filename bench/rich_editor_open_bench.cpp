// The rich text editor opened six times (or as many as the first argument says) one after another, as a
// merchant opens the HTML editor of one site page after another: for each open, the time from making the
// editor to its page being ready (the progress ring gone), and once it is ready the resident memory of the
// program and the memory of the browser engine's processes. The first open starts the browser engine; the
// later ones show their page in the view the last editor left. Offscreen; prints a line per open and then the
// figures the editor is held to: the first open, the slowest of the later ones and how far the memory moved
// over them. Not a test: the figures depend on the machine.
#include "core/heap.h"
#include "features/richeditor/rich_editor.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/webview/rich_editor_surface.h"
#include "l10n/s.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace rich_editor_bench {

// A field of /proc/PID/<file> in kB ("VmRSS:" of status, "Pss:" of smaps_rollup), in MB; 0 when it
// cannot be read.
double megabytes(const QString& file, const QByteArray& field) {
    QFile status(file);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.simplified().split(' ').value(1).toDouble() / 1024.0;
    return 0;
}

// The processes this one started and theirs (the engine's zygotes, renderers and utilities).
QList<int> descendants() {
    QHash<int, QList<int>> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        // The command name in parentheses may hold spaces; the parent is the second field after it.
        const QList<QByteArray> after = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1) children[after[1].toInt()].append(pid);
    }
    QList<int> found;
    QList<int> open{int(::getpid())};
    while (!open.isEmpty())
        for (const int child : children.value(open.takeLast())) {
            found.append(child);
            open.append(child);
        }
    return found;
}

// The engine's processes' proportional share of memory, summed: the pages they share counted once.
double engineMegabytes() {
    double total = 0;
    for (const int pid : descendants())
        total += megabytes(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
    return total;
}

double programMegabytes() {
    return megabytes(QStringLiteral("/proc/self/status"), "VmRSS:");
}

// Runs the events until the page says it is ready, at most `limitMs`; the wait looks again at each
// change of the editor, never sleeps between looks.
bool waitReady(velmora::richeditor::RichEditorController& controller, int limitMs) {
    if (controller.ready()) return true;
    QEventLoop loop;
    QObject::connect(&controller, &velmora::richeditor::RichEditorController::changed, &loop, [&] {
        if (controller.ready()) loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return controller.ready();
}

} // namespace rich_editor_bench

int main(int argc, char** argv) {
    using namespace velmora;
    using namespace velmora::richeditor;
    using namespace rich_editor_bench;
    keepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As root the engine ends the process unless its sandbox is off.
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Linked, so that the editor finds the view's library loaded.
    [[maybe_unused]] auto* const entry = &velmoraNewEditorSurface;
    S::load("ar");
    std::printf("before the first open: program %.1f MB\n", programMegabytes());
    const int opens = std::max(2, app.arguments().value(1, QStringLiteral("6")).toInt());
    qint64 first = 0;
    qint64 slowestLater = 0;
    double programLow = 1e9, programHigh = 0, engineLow = 1e9, engineHigh = 0;
    for (int open = 1; open <= opens; ++open) {
        RichEditorController controller(QStringLiteral("<p>صفحة %1</p>").arg(open), true);
        QElapsedTimer timer;
        timer.start();
        auto editor = std::make_unique<RichEditor>(&controller);
        editor->resize(900, 600);
        editor->show();
        if (!waitReady(controller, 60'000)) {
            std::fprintf(stderr, "open %d: the editor page was not ready within 60 s\n", open);
            return 1;
        }
        const qint64 ms = timer.elapsed();
        const double program = programMegabytes();
        const double engine = engineMegabytes();
        std::printf("open %d: ready after %lld ms, program %.1f MB, engine %.1f MB\n", open,
                    static_cast<long long>(ms), program, engine);
        if (open == 1) {
            first = ms;
        } else {
            slowestLater = std::max(slowestLater, ms);
            programLow = std::min(programLow, program);
            programHigh = std::max(programHigh, program);
            engineLow = std::min(engineLow, engine);
            engineHigh = std::max(engineHigh, engine);
        }
        editor.reset();
        QCoreApplication::processEvents();
    }
    std::printf(
        "first open %lld ms (held to 1000); opens 2 to %d at most %lld ms (held to 300); over them the "
        "program moved within %.1f MB (%.1f to %.1f), the engine within %.1f MB (%.1f to %.1f)\n",
        static_cast<long long>(first), opens, static_cast<long long>(slowestLater), programHigh - programLow,
        programLow, programHigh, engineHigh - engineLow, engineLow, engineHigh);
    return 0;
}
