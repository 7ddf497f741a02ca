#include "ui/toasts.h"

#include "core/clock.h"
#include "platform/sound_player.h"
#include "ui/animations.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/overlay_host.h"
#include "ui/toast_log.h"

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

const QString kErrorSound = QStringLiteral("assets/sounds/error.wav");
const QString kSparkleSound = QStringLiteral("assets/sounds/sparkle.wav");

QPointer<ToastCard> g_current;
ScopedToastLog* g_log = nullptr;

void show(ToastKind kind, const QString& message) {
    QWidget* host = OverlayHost::window();
    if (!host) return;
    if (g_current) {
        // Replaced without its exit movement: toasts are never stacked or queued.
        g_current->hide();
        g_current->deleteLater();
        g_current = nullptr;
    }
    auto* card = new ToastCard(kind, message, host);
    g_current = card;
    ScopedToastLog::keep(message);
    card->enter();
    const ToastLook& kindLook = toastLook(kind);
    platform::SoundPlayer::current().play(kindLook.sound, kindLook.volume);
}

} // namespace

ScopedToastLog::ScopedToastLog()
    : m_outer(g_log) {
    g_log = this;
}

ScopedToastLog::~ScopedToastLog() {
    g_log = m_outer;
}

QStringList ScopedToastLog::messages() {
    return g_log ? g_log->m_messages : QStringList();
}

QString ScopedToastLog::last() {
    return g_log && !g_log->m_messages.isEmpty() ? g_log->m_messages.last() : QString();
}

void ScopedToastLog::clear() {
    if (g_log) g_log->m_messages.clear();
}

void ScopedToastLog::keep(const QString& message) {
    if (g_log) g_log->m_messages.append(message);
}

const ToastLook& toastLook(ToastKind kind) {
    static const ToastLook looks[] = {
        {look::toastError, icons::circleExclamation, look::toastErrorMaxLines, look::toastBaseMs,
         look::toastMsPerChar, look::toastTextMargin, look::toastIconLeft, kErrorSound, look::toastVolume},
        {look::toastSuccess, icons::faceLaughBeam, look::toastMaxLines, look::toastBaseMs,
         look::toastMsPerChar, look::toastTextMargin, look::toastIconLeft, kErrorSound, look::toastVolume},
        {look::toastInfo, icons::faceMeh, look::toastMaxLines, look::toastBaseMs, look::toastMsPerChar,
         look::toastTextMargin, look::toastIconLeft, kErrorSound, look::toastVolume},
        {look::toastNotification, icons::bell, look::toastMaxLines, look::toastNotificationBaseMs,
         look::toastMsPerChar, look::toastTextMargin, look::toastIconLeft, kSparkleSound, look::toastVolume},
        {look::toastCopy, icons::copy, look::toastMaxLines, look::toastCopyBaseMs, look::toastCopyMsPerChar,
         look::toastCopyTextMargin, look::toastCopyIconLeft, kSparkleSound, look::toastCopyVolume},
    };
    return looks[static_cast<int>(kind)];
}

int displayFor(const QString& message, int baseMs, int msPerChar) {
    const auto n = static_cast<qint64>(message.size());
    const qint64 head = msPerChar * std::min<qint64>(n, look::toastFullRateChars);
    const auto tail = static_cast<qint64>(
        std::lround(msPerChar * std::max<qint64>(0, n - look::toastFullRateChars) * look::toastTailRate));
    return static_cast<int>(std::min<qint64>(look::toastMaxDisplayMs, baseMs + head + tail));
}

int timerFor(int displayMs) {
    return displayMs + look::toastEntranceMs;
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

ToastCard* currentToast() {
    return g_current.data();
}

ToastCard::ToastCard(ToastKind kind, QString message, QWidget* host)
    : QWidget(host)
    , m_kind(kind)
    , m_message(std::move(message))
    , m_label(new FitTextLabel(m_message, this))
    , m_displayTimer(new QTimer(this)) {
    const ToastLook& kindLook = toastLook(kind);
    m_displayMs = displayFor(m_message, kindLook.baseMs, kindLook.msPerChar);
    m_countdownMs = timerFor(m_displayMs);
    setAttribute(Qt::WA_StyledBackground, false);
    setCursor(Qt::PointingHandCursor);

    m_label->setFont(look::toastTextFont());
    m_label->setMinimumFontSize(look::textMinimumSize);
    m_label->setMaxLines(kindLook.maxLines);
    m_label->setColor(look::white);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(look::toastShadow);
    shadow->setOffset(0, look::toastShadowOffsetY);
    shadow->setBlurRadius(look::toastShadowBlur);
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
    connect(m_displayTimer, &QTimer::timeout, this, &ToastCard::exit);
    host->installEventFilter(this);
    place();
}

ToastCard::~ToastCard() {
    if (g_current == this) g_current = nullptr;
}

int ToastCard::restingY() const {
    return look::toastEdge;
}

void ToastCard::place() {
    QWidget* host = parentWidget();
    const int width = std::min(look::toastWidth, std::max(0, host->width() - 2 * look::toastEdge));
    const int margin = toastLook(m_kind).textMargin;
    const int textWidth = std::max(1, width - 2 * margin);
    const int height = std::max(look::toastHeight, m_label->heightForWidth(textWidth) + 2 * margin);
    const int y = m_entered && !m_exiting && (!m_slide || m_slide->state() != QAbstractAnimation::Running)
                      ? restingY()
                      : this->y();
    setGeometry((host->width() - width) / 2, y, width, height);
    m_label->setGeometry(margin, margin, textWidth, height - 2 * margin);
}

void ToastCard::enter() {
    move(x(), restingY() - height());
    show();
    raise();
    m_slide = new QPropertyAnimation(this, "pos", this);
    m_slide->setDuration(Animations::duration(look::toastEntranceMs));
    m_slide->setStartValue(QPoint(x(), restingY() - height()));
    m_slide->setEndValue(QPoint(x(), restingY()));
    m_slide->setEasingCurve(QEasingCurve::OutElastic);
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        m_entered = true;
        if (!m_exiting) Clock::start(*m_displayTimer, m_displayMs);
    });
    m_slide->start();
}

void ToastCard::exit() {
    if (m_exiting) return;
    m_exiting = true;
    m_displayTimer->stop();
    if (m_slide) m_slide->stop();
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(Animations::duration(look::toastExitMs));
    slide->setStartValue(pos());
    // Far enough up that the shadow leaves the window too.
    slide->setEndValue(QPoint(x(), -height() - look::toastExitBeyond));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide, &QPropertyAnimation::finished, this, [this] {
        if (g_current == this) g_current = nullptr;
        hide();
        deleteLater();
    });
    slide->start();
}

void ToastCard::paintEvent(QPaintEvent*) {
    const ToastLook& kindLook = toastLook(m_kind);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), look::toastRadius, look::toastRadius);
    painter.setClipPath(card);
    painter.fillRect(rect(), kindLook.background);

    // The icon runs over the card's top-left corner and is clipped by it.
    const QRectF box(kindLook.iconLeft, look::toastIconTop, look::toastIconBox, look::toastIconBox);
    painter.save();
    painter.translate(box.center());
    painter.rotate(look::toastIconAngle);
    paintIcon(painter, QRectF(-box.width(), -box.height(), 2 * box.width(), 2 * box.height()), kindLook.icon,
              look::toastIconSize, look::toastIcon);
    painter.restore();

    if (m_countdownMs > 0)
        painter.fillRect(
            QRectF(0, height() - look::toastStripHeight, width() * m_countdown, look::toastStripHeight),
            look::toastStrip);
}

void ToastCard::mousePressEvent(QMouseEvent* event) {
    event->accept();
    exit();
}

bool ToastCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora

#include "moc_toasts.cpp"
