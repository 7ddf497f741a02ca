#pragma once

// The one loading overlay: the whole window dimmed and a dark box in its centre with an activity
// indicator and a text. `showMyLoading` is how screens show it; the caller dismisses it when the awaited
// call has finished. A second show replaces the box's content at once, so two shows still leave one box
// that one dismiss hides.

#include "ui/look.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

namespace velmora {

class FitTextLabel;

void showMyLoading(bool canInteract = false);

// The overlay for as long as the hold lives: shown when it is made, dismissed when the scope ends,
// whichever `co_return` ends it, and at once when the page it was made for closes while its call is
// still on the way. Holds that overlap share the one overlay, which goes when the last one ends.
//
//     QCoro::Task<> AccountSettings::save() {
//         QPointer<AccountSettings> self(this);
//         LoadingHold hold(this);
//         const auto result = co_await api().store().updateAccount(request);
//         if (!self || !result.ok()) co_return; // the overlay goes here too
//         ...
//     }
class LoadingHold {
public:
    explicit LoadingHold(QObject* page, bool canInteract = false);
    ~LoadingHold();
    LoadingHold(const LoadingHold&) = delete;
    LoadingHold& operator=(const LoadingHold&) = delete;

    // Dismisses the overlay before the scope ends (before a dialog that follows the call, say).
    void release();
    [[nodiscard]] bool held() const { return m_held; }

private:
    bool m_held = true;
    QMetaObject::Connection m_pageGone;
};

class LoadingOverlay : public QObject {
    Q_OBJECT
public:
    enum class Indicator { activity, cross, tick };

    [[nodiscard]] static LoadingOverlay& instance();

    void show(const std::optional<QString>& text, Indicator indicator = Indicator::activity);
    // Fades out and removes the box; cancels a pending timed hide; nothing when nothing is shown.
    void dismiss();
    // A box with a cross (3,500 ms) or a tick (2,000 ms) that hides itself.
    void showError(const QString& text);
    void showSuccess(const QString& text);

    // True: pointer input passes through the dimming to the page below.
    void setInteractive(bool interactive);
    [[nodiscard]] bool interactive() const { return m_interactive; }
    void setBoxPadding(int padding);

    [[nodiscard]] bool isShown() const;
    // The dimming layer while shown (tests).
    [[nodiscard]] QWidget* layer() const { return m_layer.data(); }
    [[nodiscard]] QString text() const;
    [[nodiscard]] Indicator indicator() const { return m_indicator; }

private:
    LoadingOverlay() = default;
    void ensureLayer(QWidget* host);
    void fadeTo(double opacity, bool removeAfter);
    void showTimed(const QString& text, Indicator indicator, int ms);

    QPointer<QWidget> m_layer;
    QPointer<QPropertyAnimation> m_fade;
    QTimer* m_hideTimer = nullptr;
    bool m_interactive = true;
    bool m_dismissing = false;
    int m_padding = look::overlayBoxPadding;
    Indicator m_indicator = Indicator::activity;
};

} // namespace velmora
