#include "frame/force_update.h"

#include "frame/frame_look.h"
#include "frame/update_app_view.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr IconGlyph kUpdateIcon = solidIcon(0xF021); // arrows turning round

// Keeps a child the size of its window.
class CoverWindow : public QObject {
public:
    CoverWindow(QWidget* window, QWidget* cover)
        : QObject(cover)
        , m_window(window)
        , m_cover(cover) {
        window->installEventFilter(this);
        cover->setGeometry(window->rect());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Resize && m_cover)
            m_cover->setGeometry(m_window->rect());
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_cover;
};

ForceUpdateHooks defaultHooks() {
    return ForceUpdateHooks{[] {},
                            [](QWidget* window, UpdateAppView* screen) { showOverWindow(window, screen); }};
}

} // namespace

void showOverWindow(QWidget* window, QWidget* screen) {
    screen->setParent(window);
    new CoverWindow(window, screen);
    screen->setAutoFillBackground(true);
    screen->show();
    screen->raise();
}

ForceUpdateHooks& forceUpdateHooks() {
    static ForceUpdateHooks hooks = defaultHooks();
    return hooks;
}

void resetForceUpdateHooks() {
    forceUpdateHooks() = defaultHooks();
}

void forceUpdate(QWidget* context) {
    if (!context) return;
    const S s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* text = new QLabel(s.UPDATE_yourDashboardIsOutdatedPleaseUpdateItToContinueUsing(), body);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(look::dialogBodyFont());
    column->addWidget(text);
    column->addSpacing(look::forceUpdateTextGap);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    QPushButton* updateNow =
        dialogTextButton(s.UPDATE_updateNow(), look::dangerText, look::forceUpdateButtonFont());
    QPushButton* closeApplication =
        dialogTextButton(s.UPDATE_closeApplication(), look::infoText, look::forceUpdateButtonFont());
    updateNow->setObjectName(QStringLiteral("updateNow"));
    closeApplication->setObjectName(QStringLiteral("closeApplication"));
    row->addStretch();
    row->addWidget(updateNow);
    row->addSpacing(look::forceUpdateButtonGap);
    row->addWidget(closeApplication);
    row->addStretch();
    column->addLayout(row);

    AlertDialogOptions options;
    options.canBeDismissed = false;
    options.cross = CrossAlignment::stretch;
    QPointer<AlertDialog> dialog =
        customAlertDialog({body}, context, kUpdateIcon, s.UPDATE_update(), options);
    if (!dialog) return;
    QPointer<QWidget> window = context->window();
    QObject::connect(updateNow, &QPushButton::clicked, dialog, [dialog, window] {
        if (forceUpdateHooks().markDashboardOutdated) forceUpdateHooks().markDashboardOutdated();
        if (dialog) dialog->closeDialog();
        if (!window) return;
        forceUpdateHooks().showAsOnlyScreen(window, new UpdateAppView(false, false));
    });
    QObject::connect(closeApplication, &QPushButton::clicked, dialog, [window] {
        if (window) window->close();
    });
}

} // namespace velmora
