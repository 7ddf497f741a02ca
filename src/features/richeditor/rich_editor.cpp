#include "features/richeditor/rich_editor.h"

#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/richeditor_look.h"
#include "features/richeditor/web_surface.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "platform/editor_surface.h"
#include "ui/custom_loading.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <cstdio>

namespace velmora::richeditor {

RichEditor::RichEditor(RichEditorController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    const platform::EditorSurfaceFactory& factory = platform::editorSurfaceFactory();
    m_webSurface = !factory;
    m_surface = factory ? factory(this) : takeWebSurface(this);
    m_surface->setObjectName(QStringLiteral("richEditorSurface"));

    m_cover = new QWidget(this);
    m_cover->setObjectName(QStringLiteral("richEditorCover"));
    m_cover->setAutoFillBackground(true);
    QPalette palette = m_cover->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_cover->setPalette(palette);
    auto* coverLayout = new QGridLayout(m_cover);
    auto* ring = new ProgressRing(&DashboardPalette::color1, look::richEditorRingStroke, m_cover);
    ring->setFixedSize(look::richEditorRingSide, look::richEditorRingSide);
    coverLayout->addWidget(ring, 0, 0, Qt::AlignCenter);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface, 0, 0);
    layout->addWidget(m_cover, 0, 0);
    m_cover->raise();
    setFocusProxy(m_surface);

    // The texts reach the page with its next "init" (a page loaded anew), not the page already shown.
    applyTexts();
    l10n::onLanguageChanged(this, [this] { applyTexts(); });
    QPointer<RichEditorController> watched(controller);
    m_surface->setMessageHandler([watched](const QString& message) {
        if (watched) watched->onMessage(message);
    });
    QPointer<platform::EditorSurface> surface(m_surface);
    controller->setSender([surface](const QString& command) {
        if (surface) surface->send(command);
    });
    connect(controller, &RichEditorController::changed, this, &RichEditor::followController);
    // The page's Escape goes on to the screen the editor stands in, as a key the editor left alone does.
    connect(controller, &RichEditorController::escapePressed, this, [this] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &escape);
    });
    followController();
    m_surface->show();
    m_surface->open();
}

RichEditor::~RichEditor() {
    // The surface may outlive this editor (a web view kept for the next one): nothing it says or is
    // told reaches this editor's controller any more.
    if (m_controller) m_controller->setSender({});
    if (m_webSurface) {
        layout()->removeWidget(m_surface);
        giveBackWebSurface(m_surface);
    }
}

void RichEditor::applyTexts() {
    if (!m_controller) return;
    const S s = S::current();
    m_controller->setPlaceholder(s.RICHEDITOR_placeholder());
    m_controller->setLabels(
        {{QStringLiteral("pasteTitle"), s.RICHEDITOR_pasteTitle()},
         {QStringLiteral("pasteQuestion"), s.RICHEDITOR_pasteQuestion()},
         {QStringLiteral("keep"), s.RICHEDITOR_pasteKeep()},
         {QStringLiteral("clean"), s.RICHEDITOR_pasteClean()},
         {QStringLiteral("textOnly"), s.RICHEDITOR_pasteTextOnly()},
         {QStringLiteral("cancel"), s.cancel()},
         // The direction these texts read in: the dashboard's, not the content's.
         {QStringLiteral("dir"),
          QGuiApplication::isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr")}});
}

void RichEditor::followController() {
    if (!m_controller) return;
    m_cover->setVisible(!m_controller->ready());
    // The benches that open the editor through the window wait for this line (bench/idle.sh --editor).
    static const bool sayReady = qEnvironmentVariableIntValue("VELMORA_REPORT_EDITOR") == 1;
    if (sayReady && m_controller->ready() && !m_saidReady) {
        m_saidReady = true;
        std::fprintf(stderr, "rich editor: ready at %lld\n", QDateTime::currentMSecsSinceEpoch());
    }
}

} // namespace velmora::richeditor

#include "moc_rich_editor.cpp"
