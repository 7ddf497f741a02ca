#include "ui/toasts.h"

#include "core/clock.h"
#include "platform/sound_player.h"
#include "ui/animations.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/overlay_host.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr int kEntranceMs = 850;
constexpr int kExitMs = 450;
constexpr int kMaxDisplayMs = 8000;
constexpr int kFullRateChars = 40;
constexpr int kEdge = 16;
constexpr int kCardWidth = 500;
constexpr int kMinHeight = 60;
constexpr int kRadius = 8;
constexpr int kStripHeight = 6;

const QString kErrorSound = QStringLiteral("assets/sounds/error.wav");
const QString kSparkleSound = QStringLiteral("assets/sounds/sparkle.wav");

QPointer<SnackBarTSB> g_current;

void show(ToastKind kind, const QString& message) {
    QWidget* host = OverlayHost::window();
    if (!host) return;
    if (g_current) {
        // Replaced without its exit movement: toasts are never stacked or queued.
        g_current->hide();
        g_current->deleteLater();
        g_current = nullptr;
    }
    auto* card = new SnackBarTSB(kind, message, host);
    g_current = card;
    card->enter();
    const ToastLook& look = toastLook(kind);
    platform::SoundPlayer::current().play(look.sound, look.volume);
}

} // namespace

const ToastLook& toastLook(ToastKind kind) {
    static const ToastLook looks[] = {
        {QColor(0xFFFF5252), icons::circleExclamation, 10, 850, 60, 24, -8, kErrorSound, 0.1},
        {QColor(0xFF00E676), icons::faceLaughBeam, 2, 850, 60, 24, -8, kErrorSound, 0.1},
        {QColor(0xFF2196F3), icons::faceMeh, 2, 850, 60, 24, -8, kErrorSound, 0.1},
        {QColor(0xFFC99800), icons::bell, 2, 350, 60, 24, -8, kSparkleSound, 0.1},
        {QColor(0xFF9521F4), icons::copy, 2, 300, 20, 18, 0, kSparkleSound, 1.0},
    };
    return looks[static_cast<int>(kind)];
}

int displayFor(const QString& message, int baseMs, int msPerChar) {
    const auto n = static_cast<qint64>(message.size());
    const qint64 head = msPerChar * std::min<qint64>(n, kFullRateChars);
    const auto tail = static_cast<qint64>(std::lround(msPerChar * std::max<qint64>(0, n - kFullRateChars) * 0.25));
    return static_cast<int>(std::min<qint64>(kMaxDisplayMs, baseMs + head + tail));
}

int timerFor(int displayMs) {
    return displayMs + kEntranceMs;
}

void toastErrorShow(const QString& message) {
    show(ToastKind::error, message);
}
void toastSuccessShow(const QString& message) {
    show(ToastKind::success, message);
}
void toastInfoShow(const QString& message) {
    show(ToastKind::info, message);
}
void toastNotificationShow(const QString& message) {
    show(ToastKind::notification, message);
}
void toastCopyShow(const QString& message) {
    show(ToastKind::copy, message);
}

SnackBarTSB* currentToast() {
    return g_current.data();
}

SnackBarTSB::SnackBarTSB(ToastKind kind, QString message, QWidget* host)
    : QWidget(host)
    , m_kind(kind)
    , m_message(std::move(message))
    , m_label(new FitTextLabel(m_message, this))
    , m_displayTimer(new QTimer(this)) {
    const ToastLook& look = toastLook(kind);
    m_displayMs = displayFor(m_message, look.baseMs, look.msPerChar);
    m_countdownMs = timerFor(m_displayMs);
    setAttribute(Qt::WA_StyledBackground, false);
    setCursor(Qt::PointingHandCursor);

    QFont font = uiFont(16, 500);
    m_label->setFont(font);
    m_label->setMinimumFontSize(10);
    m_label->setMaxLines(look.maxLines);
    m_label->setColor(Qt::white);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgba(0x42000000));
    shadow->setOffset(0, 8);
    shadow->setBlurRadius(30);
    setGraphicsEffect(shadow);

    if (m_countdownMs > 0) {
        m_countdownAnimation = new QVariantAnimation(this);
        m_countdownAnimation->setStartValue(1.0);
        m_countdownAnimation->setEndValue(0.0);
        m_countdownAnimation->setDuration(Animations::duration(m_countdownMs));
        connect(m_countdownAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_countdown = value.toDouble();
            update();
        });
        m_countdownAnimation->start();
    }

    m_displayTimer->setSingleShot(true);
    connect(m_displayTimer, &QTimer::timeout, this, &SnackBarTSB::exit);
    host->installEventFilter(this);
    place();
}

SnackBarTSB::~SnackBarTSB() {
    if (g_current == this) g_current = nullptr;
}

int SnackBarTSB::restingY() const {
    return kEdge;
}

void SnackBarTSB::place() {
    QWidget* host = parentWidget();
    const int width = std::min(kCardWidth, std::max(0, host->width() - 2 * kEdge));
    const int margin = toastLook(m_kind).textMargin;
    const int textWidth = std::max(1, width - 2 * margin);
    const int height = std::max(kMinHeight, m_label->heightForWidth(textWidth) + 2 * margin);
    const int y = m_entered && !m_exiting && (!m_slide || m_slide->state() != QAbstractAnimation::Running) ? restingY()
                                                                                                         : this->y();
    setGeometry((host->width() - width) / 2, y, width, height);
    m_label->setGeometry(margin, margin, textWidth, height - 2 * margin);
}

void SnackBarTSB::enter() {
    move(x(), restingY() - height());
    show();
    raise();
    m_slide = new QPropertyAnimation(this, "pos", this);
    m_slide->setDuration(Animations::duration(kEntranceMs));
    m_slide->setStartValue(QPoint(x(), restingY() - height()));
    m_slide->setEndValue(QPoint(x(), restingY()));
    m_slide->setEasingCurve(QEasingCurve::OutElastic);
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        m_entered = true;
        if (!m_exiting) Clock::start(*m_displayTimer, m_displayMs);
    });
    m_slide->start();
}

void SnackBarTSB::exit() {
    if (m_exiting) return;
    m_exiting = true;
    m_displayTimer->stop();
    if (m_slide) m_slide->stop();
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(Animations::duration(kExitMs));
    slide->setStartValue(pos());
    // Far enough up that the shadow leaves the window too.
    slide->setEndValue(QPoint(x(), -height() - 60));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide, &QPropertyAnimation::finished, this, [this] {
        if (g_current == this) g_current = nullptr;
        hide();
        deleteLater();
    });
    slide->start();
}

void SnackBarTSB::paintEvent(QPaintEvent*) {
    const ToastLook& look = toastLook(m_kind);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setClipPath(card);
    painter.fillRect(rect(), look.background);

    // The icon runs over the card's top-left corner and is clipped by it.
    const QRectF box(look.iconLeft, -10, 95, 95);
    painter.save();
    painter.translate(box.center());
    painter.rotate(32);
    paintIcon(painter, QRectF(-box.width(), -box.height(), 2 * box.width(), 2 * box.height()), look.icon, 120,
              QColor::fromRgba(0x15000000));
    painter.restore();

    if (m_countdownMs > 0)
        painter.fillRect(QRectF(0, height() - kStripHeight, width() * m_countdown, kStripHeight),
                         QColor::fromRgba(0x8AFFFFFF));
}

void SnackBarTSB::mousePressEvent(QMouseEvent* event) {
    event->accept();
    exit();
}

bool SnackBarTSB::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
