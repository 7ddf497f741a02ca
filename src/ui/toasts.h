#pragma once

// The one way a result or an error reaches the user: a coloured card at the top of the window with the
// message, a large faint icon and a countdown strip, and a short sound. At most one card is on screen;
// a new one replaces the old at once. The routines return at once and never throw.

#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPropertyAnimation;
class QTimer;
class QVariantAnimation;

namespace velmora {

class FitTextLabel;

void toastErrorShow(const QString& message);
void toastSuccessShow(const QString& message);
void toastInfoShow(const QString& message);
void toastNotificationShow(const QString& message);
void toastCopyShow(const QString& message);

enum class ToastKind { error, success, info, notification, copy };

struct ToastLook {
    QColor background;
    IconGlyph icon;
    int maxLines;
    int baseMs;
    int msPerChar;
    int textMargin;
    int iconLeft;
    QString sound;
    double volume;
};

[[nodiscard]] const ToastLook& toastLook(ToastKind kind);

// Display time: the first 40 UTF-16 units at the full rate, the rest at a quarter of it, at most 8 s.
[[nodiscard]] int displayFor(const QString& message, int baseMs, int msPerChar = look::toastMsPerChar);
// The countdown runs through the 850 ms entrance and the display time.
[[nodiscard]] int timerFor(int displayMs);

class ToastCard;

// The one current card, if any (tests and the host's resize handling).
[[nodiscard]] ToastCard* currentToast();

class ToastCard : public QWidget {
    Q_OBJECT
public:
    ToastCard(ToastKind kind, QString message, QWidget* host);
    ~ToastCard() override;

    [[nodiscard]] ToastKind kind() const { return m_kind; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] int displayMs() const { return m_displayMs; }
    [[nodiscard]] int countdownMs() const { return m_countdownMs; }
    [[nodiscard]] double countdownValue() const { return m_countdown; }
    [[nodiscard]] FitTextLabel* label() const { return m_label; }

    void enter();
    // Slides out and removes the card (a tap does the same).
    void exit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    [[nodiscard]] int restingY() const;

    ToastKind m_kind;
    QString m_message;
    int m_displayMs;
    int m_countdownMs;
    double m_countdown = 1.0;
    bool m_exiting = false;
    bool m_entered = false;
    FitTextLabel* m_label;
    QVariantAnimation* m_countdownAnimation = nullptr;
    QPropertyAnimation* m_slide = nullptr;
    QTimer* m_displayTimer;
};

} // namespace velmora
