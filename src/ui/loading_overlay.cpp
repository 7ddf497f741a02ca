#include "ui/loading_overlay.h"

#include "core/clock.h"
#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/overlay_host.h"
#include "ui/soft_shadow.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {
namespace {

// Four cubes that fade one after the other, 30 across.
class FadingCubes : public QWidget {
public:
    explicit FadingCubes(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(look::overlayCubesSide, look::overlayCubesSide);
        m_timer.setInterval(Animations::instant() ? 1000 : look::overlayCubesStepMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_phase = (m_phase + 1) % 24;
            update();
        });
        m_timer.start();
    }
    LoadingOverlay::Indicator indicator = LoadingOverlay::Indicator::activity;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (indicator != LoadingOverlay::Indicator::activity) {
            paintIcon(painter, rect(),
                      indicator == LoadingOverlay::Indicator::cross ? icons::xmark : icons::check,
                      look::overlayCubesSide, look::overlayIndicator);
            return;
        }
        const qreal cell = look::overlayCubesSide / 2.0;
        const QRectF cells[] = {
            {0, 0, cell, cell}, {cell, 0, cell, cell}, {cell, cell, cell, cell}, {0, cell, cell, cell}};
        for (int i = 0; i < 4; ++i) {
            const int step = (m_phase - i * 3 + 24) % 24;
            const double alpha = step < 12 ? 1.0 - step / 12.0 : look::overlayCubesFaintest;
            QColor color = look::overlayIndicator;
            color.setAlphaF(std::max(look::overlayCubesFaintest, alpha));
            painter.fillRect(cells[i].adjusted(1, 1, -1, -1), color);
        }
    }

private:
    QTimer m_timer;
    int m_phase = 0;
};

class Box : public QWidget {
public:
    explicit Box(QWidget* parent)
        : QWidget(parent)
        , cubes(new FadingCubes(this))
        , label(new FitTextLabel({}, this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setSpacing(look::overlayBoxSpacing);
        layout->addWidget(cubes, 0, Qt::AlignHCenter);
        layout->addWidget(label);
        label->setFont(look::overlayTextFont());
        label->setColor(look::white);
        label->setAlignment(Qt::AlignCenter);
        label->setMaxLines(0);
    }
    FadingCubes* cubes;
    FitTextLabel* label;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal room = look::overlayBoxShadowRoom;
        path.addRoundedRect(QRectF(rect()).adjusted(room, room, -room, -room), look::overlayBoxRadius,
                            look::overlayBoxRadius);
        paintSoftShadow(painter, path.boundingRect(), look::overlayBoxRadius, look::softShadow,
                        look::overlayBoxShadowBlur, {}, look::overlayBoxShadowSpread);
        painter.fillPath(path, look::overlayBox);
    }
};

// Covers the whole window; takes pointer input unless the overlay lets it through.
class Layer : public QWidget {
public:
    explicit Layer(QWidget* host)
        : QWidget(host)
        , box(new Box(this)) {
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
    Box* box;

    void placeBox(int padding) {
        box->layout()->setContentsMargins(padding, padding, padding, padding);
        box->label->setVisible(!box->label->text().isEmpty());
        const QSize hint = box->layout()->sizeHint();
        const int w = std::min(std::max(hint.width(), look::overlayBoxMinWidth),
                               std::max(look::overlayBoxMinWidth, width() - look::overlayBoxWindowMargin));
        const int h = box->layout()->hasHeightForWidth() ? box->layout()->heightForWidth(w) : hint.height();
        const int room = look::overlayBoxShadowRoom;
        box->setGeometry((width() - w) / 2 - room, (height() - h) / 2 - room, w + 2 * room, h + 2 * room);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), look::overlayBarrier);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            placeBox(box->layout()->contentsMargins().left());
        }
        return QWidget::eventFilter(watched, event);
    }
};

Layer* layerOf(QWidget* widget) {
    return static_cast<Layer*>(widget);
}

} // namespace

void showMyLoading(bool canInteract) {
    LoadingOverlay& overlay = LoadingOverlay::instance();
    overlay.setInteractive(canInteract);
    overlay.setBoxPadding(look::overlayBoxPadding);
    overlay.show(S::current().MYEASYLOADINGEXTENSION_loading());
}

namespace loading_holds {
// The holds alive now; the overlay is theirs while this is above zero.
int g_active = 0;
} // namespace loading_holds

LoadingHold::LoadingHold(QObject* page, bool canInteract) {
    if (loading_holds::g_active++ == 0) showMyLoading(canInteract);
    if (page) m_pageGone = QObject::connect(page, &QObject::destroyed, [this] { release(); });
}

LoadingHold::~LoadingHold() {
    release();
}

void LoadingHold::release() {
    if (!m_held) return;
    m_held = false;
    QObject::disconnect(m_pageGone);
    if (--loading_holds::g_active == 0) LoadingOverlay::instance().dismiss();
}

LoadingOverlay& LoadingOverlay::instance() {
    static LoadingOverlay overlay;
    return overlay;
}

void LoadingOverlay::setInteractive(bool interactive) {
    m_interactive = interactive;
    if (m_layer) m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, interactive);
}

void LoadingOverlay::setBoxPadding(int padding) {
    m_padding = padding;
}

bool LoadingOverlay::isShown() const {
    return m_layer && !m_dismissing;
}

QString LoadingOverlay::text() const {
    return m_layer ? layerOf(m_layer)->box->label->text() : QString();
}

void LoadingOverlay::ensureLayer(QWidget* host) {
    if (m_layer && m_layer->parentWidget() == host) return;
    delete m_layer;
    auto* layer = new Layer(host);
    m_layer = layer;
    auto* effect = new QGraphicsOpacityEffect(layer);
    effect->setOpacity(0);
    layer->setGraphicsEffect(effect);
}

void LoadingOverlay::fadeTo(double opacity, bool removeAfter) {
    if (m_fade) m_fade->stop();
    auto* effect = static_cast<QGraphicsOpacityEffect*>(m_layer->graphicsEffect());
    auto* fade = new QPropertyAnimation(effect, "opacity", m_layer);
    m_fade = fade;
    fade->setDuration(Animations::duration(look::overlayFadeMs));
    fade->setStartValue(effect->opacity());
    fade->setEndValue(opacity);
    if (removeAfter)
        connect(fade, &QPropertyAnimation::finished, m_layer, [this] {
            m_dismissing = false;
            m_layer->deleteLater();
            m_layer = nullptr;
        });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void LoadingOverlay::show(const std::optional<QString>& text, Indicator indicator) {
    QWidget* host = OverlayHost::window();
    if (!host) return;
    if (m_hideTimer) m_hideTimer->stop();
    const bool first = !m_layer || m_dismissing;
    ensureLayer(host);
    m_dismissing = false;
    m_indicator = indicator;
    auto* layer = layerOf(m_layer);
    layer->setAttribute(Qt::WA_TransparentForMouseEvents, m_interactive);
    layer->box->cubes->indicator = indicator;
    layer->box->cubes->update();
    layer->box->label->setText(text.value_or(QString()));
    layer->placeBox(m_padding);
    layer->show();
    layer->raise();
    if (first) fadeTo(1.0, false);
}

void LoadingOverlay::dismiss() {
    if (m_hideTimer) m_hideTimer->stop();
    if (!m_layer || m_dismissing) return;
    m_dismissing = true;
    fadeTo(0.0, true);
}

void LoadingOverlay::showTimed(const QString& text, Indicator indicator, int ms) {
    show(text, indicator);
    if (!m_layer) return;
    if (!m_hideTimer) {
        m_hideTimer = new QTimer(this);
        m_hideTimer->setSingleShot(true);
        connect(m_hideTimer, &QTimer::timeout, this, &LoadingOverlay::dismiss);
    }
    Clock::start(*m_hideTimer, ms);
}

void LoadingOverlay::showError(const QString& text) {
    showTimed(text, Indicator::cross, look::overlayErrorMs);
}

void LoadingOverlay::showSuccess(const QString& text) {
    showTimed(text, Indicator::tick, look::overlaySuccessMs);
}

} // namespace velmora

#include "moc_loading_overlay.cpp"
