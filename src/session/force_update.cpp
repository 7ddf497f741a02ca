#include "session/force_update.h"

#include "l10n/s.h"
#include "session/update_app_view.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velmora::session {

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
                            [](QWidget* window, UpdateAppView* screen) {
                                screen->setParent(window);
                                new CoverWindow(window, screen);
                                screen->setAutoFillBackground(true);
                                screen->show();
                                screen->raise();
                            }};
}

QPushButton* textButton(const QString& text, const QColor& color) {
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; font-size: 15px; padding: 6px 10px; }")
            .arg(color.name()));
    return button;
}

} // namespace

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
    auto* text = new QLabel(s.UPDATE_yourDashboardIsOutdatedPleaseUpdateItToContinueUsing());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto* gap = new QWidget;
    gap->setFixedHeight(20);
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    QPushButton* updateNow = textButton(s.UPDATE_updateNow(), AppTheme::dashButtonsColor);
    QPushButton* closeApplication = textButton(s.UPDATE_closeApplication(), AppTheme::dashEditButtonColor);
    updateNow->setObjectName(QStringLiteral("updateNow"));
    closeApplication->setObjectName(QStringLiteral("closeApplication"));
    rowLayout->addStretch();
    rowLayout->addWidget(updateNow);
    rowLayout->addSpacing(60);
    rowLayout->addWidget(closeApplication);
    rowLayout->addStretch();

    AlertDialogOptions options;
    options.canBeDismissed = false;
    QPointer<AlertDialog> dialog =
        customAlertDialog({text, gap, row}, context, kUpdateIcon, s.UPDATE_update(), options);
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

} // namespace velmora::session
