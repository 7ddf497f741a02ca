#include "features/inbox/media_players.h"

#include "features/inbox/inbox_look.h"
#include "features/inbox/media_cache.h"
#include "features/inbox/media_rules.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "platform/media_player.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::inbox {

namespace media_players {
constexpr IconGlyph playGlyph = solidIcon(0xF04B);     // play
constexpr IconGlyph pauseGlyph = solidIcon(0xF04C);    // pause
constexpr IconGlyph mutedMicGlyph = solidIcon(0xF131); // microphone-slash
constexpr IconGlyph noVideoGlyph = solidIcon(0xF4E2);  // video-slash
constexpr l10n::InlineText videoUnavailable{.en = "Video unavailable", .ar = "الفيديو غير متوفر"};

QToolButton* roundButton(QWidget* parent, int size) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("playButton"));
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    ButtonLook round = filledButtonLook(look::whatsappGreen);
    round.radius = size / 2;
    applyButtonLook(button, round);
    return button;
}

void showGlyph(QToolButton* button, bool playing) {
    const int icon = button->width() / 2;
    button->setIcon(QIcon(iconPixmap(playing ? pauseGlyph : playGlyph, icon, look::white)));
    button->setIconSize(QSize(icon, icon));
}

// Loading, ready and failed pages of a player.
QWidget* loadingPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* box = new QHBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto* ring = new ProgressRing(look::mediaTeal, 2, page);
    ring->setFixedSize(look::audioPlayButton / 2, look::audioPlayButton / 2);
    box->addWidget(ring, 0, Qt::AlignCenter);
    return page;
}

QLabel* failedText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("playerFailed"));
    label->setFont(look::mediaErrorFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    return label;
}

} // namespace media_players

using namespace media_players;

// ---- the coordinator ----

InboxMediaCoordinator& InboxMediaCoordinator::instance() {
    static InboxMediaCoordinator coordinator;
    return coordinator;
}

void InboxMediaCoordinator::becameActive(QObject* bubble, std::function<void()> pause) {
    if (m_active && m_active != bubble && m_pause) m_pause();
    m_active = bubble;
    m_pause = std::move(pause);
}

void InboxMediaCoordinator::resigned(QObject* bubble) {
    if (m_active != bubble) return;
    m_active = nullptr;
    m_pause = {};
}

// ---- shared player ----

MessagePlayer::MessagePlayer(qint64 conversationId, qint64 messageId, std::optional<QString> mime, bool audio,
                             QWidget* parent)
    : QWidget(parent)
    , m_conversationId(conversationId)
    , m_messageId(messageId)
    , m_mime(std::move(mime))
    , m_audio(audio) {}

MessagePlayer::~MessagePlayer() {
    InboxMediaCoordinator::instance().resigned(this);
}

void MessagePlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_started) return;
    m_started = true; // fetched when first shown, never earlier
    QCoro::connect(start(), this, [] {});
}

QCoro::Task<> MessagePlayer::start() {
    QPointer<MessagePlayer> self(this);
    const std::optional<QString> path =
        co_await MediaCache::instance().file(m_conversationId, m_messageId, m_mime, m_audio);
    if (!self) co_return;
    if (!path) {
        fail();
        co_return;
    }
    m_file = *path;
    if (m_state != PlayerState::Loading) co_return;
    m_state = PlayerState::Ready;
    redraw();
}

void MessagePlayer::makePlayer() {
    m_player = platform::MediaPlayer::create();
    platform::MediaPlayer* player = m_player.get();
    connect(player, &platform::MediaPlayer::durationChanged, this, [this](qint64 ms) {
        m_duration = qMax<qint64>(0, ms);
        redraw();
    });
    connect(player, &platform::MediaPlayer::positionChanged, this, [this](qint64 ms) {
        m_position = ms;
        redraw();
    });
    connect(player, &platform::MediaPlayer::playingChanged, this, &MessagePlayer::setPlaying);
    connect(player, &platform::MediaPlayer::finished, this, [this] {
        // Ready to play again from the start.
        m_player->pause();
        m_player->seek(0);
        setPlaying(false);
    });
    connect(player, &platform::MediaPlayer::failed, this, &MessagePlayer::fail);
    connect(player, &platform::MediaPlayer::loaded, this, [this] {
        if (!m_playWhenLoaded) return;
        m_playWhenLoaded = false;
        m_player->play();
    });
    playerMade();
    m_playWhenLoaded = true;
    player->setSource(QUrl::fromLocalFile(m_file));
}

void MessagePlayer::release() {
    if (!m_player) return;
    m_playWhenLoaded = false;
    setPlaying(false);
    playerDropped();
    // Its signals die with it; a position it reported no longer stands.
    m_player.reset();
    m_position = 0;
    redraw();
}

void MessagePlayer::fail() {
    if (m_state == PlayerState::Failed) return;
    m_state = PlayerState::Failed;
    m_playWhenLoaded = false;
    setPlaying(false);
    redraw();
}

void MessagePlayer::toggle() {
    if (m_state != PlayerState::Ready) return;
    if (!m_player)
        makePlayer();
    else if (m_player->playing())
        m_player->pause();
    else
        m_player->play();
}

void MessagePlayer::setPlaying(bool playing) {
    if (m_state == PlayerState::Failed) playing = false;
    if (playing) {
        QPointer<MessagePlayer> self(this);
        InboxMediaCoordinator::instance().becameActive(this, [self] {
            if (self && self->m_player) self->m_player->pause();
        });
    } else {
        InboxMediaCoordinator::instance().resigned(this);
    }
    if (m_playing == playing) return;
    m_playing = playing;
    redraw();
    emit playingChanged(playing);
}

QSize audioBubbleSize() {
    return {look::audioBubbleWidth, look::audioBubbleHeight};
}

QSize videoBubbleSize() {
    const QSize picture = QSize(16, 9).scaled(look::videoMax, look::videoMax, Qt::KeepAspectRatio);
    return {picture.width(), picture.height() + look::videoControlsHeight};
}

// ---- audio ----

InboxAudioBubble::InboxAudioBubble(qint64 conversationId, qint64 messageId, std::optional<QString> mime,
                                   QWidget* parent)
    : MessagePlayer(conversationId, messageId, std::move(mime), true, parent) {
    setObjectName(QStringLiteral("audioBubble"));
    m_pages = new QStackedLayout(this);
    m_pages->addWidget(loadingPage(this));

    auto* ready = new QWidget(this);
    auto* row = new QHBoxLayout(ready);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = roundButton(ready, look::audioPlayButton);
    connect(m_button, &QToolButton::clicked, this, &MessagePlayer::toggle);
    row->addWidget(m_button);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    m_seek = new QSlider(Qt::Horizontal, ready);
    m_seek->setObjectName(QStringLiteral("seekBar"));
    m_seek->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 2px; background: %1; }"
                                         "QSlider::handle:horizontal { width: 12px; margin: -5px 0; "
                                         "border-radius: 6px; background: %2; }")
                              .arg(look::css(look::inboxDivider), look::css(look::mediaTeal)));
    connect(m_seek, &QSlider::sliderMoved, this, [this](int ms) {
        if (m_player) m_player->seek(ms);
    });
    m_time = new QLabel(ready);
    m_time->setObjectName(QStringLiteral("playerTime"));
    m_time->setFont(look::audioTimeFont());
    m_time->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(m_seek);
    column->addWidget(m_time);
    row->addLayout(column, 1);
    m_pages->addWidget(ready);

    auto* failed = new QWidget(this);
    auto* failedRow = new QHBoxLayout(failed);
    failedRow->setContentsMargins(0, 0, 0, 0);
    failedRow->addWidget(new IconView(mutedMicGlyph, look::audioPlayButton / 2, look::greyText, failed));
    m_failedText = failedText(failed);
    m_failedText->setText(QStringLiteral("Audio")); // the same word in both languages
    failedRow->addWidget(m_failedText, 1);
    m_pages->addWidget(failed);
    redraw();
}

QSize InboxAudioBubble::wantedSize() const {
    return audioBubbleSize();
}

void InboxAudioBubble::redraw() {
    m_pages->setCurrentIndex(int(m_state));
    showGlyph(m_button, m_playing);
    if (m_duration > 0) {
        m_seek->setEnabled(true);
        m_seek->setRange(0, int(m_duration));
        if (!m_seek->isSliderDown()) m_seek->setValue(int(qBound<qint64>(0, m_position, m_duration)));
    } else {
        m_seek->setEnabled(false);
        m_seek->setRange(0, 1);
        m_seek->setValue(0);
    }
    m_time->setText(playerTime(m_playing || m_position > 0 ? m_position : m_duration));
}

// ---- video ----

InboxVideoBubble::InboxVideoBubble(qint64 conversationId, qint64 messageId, std::optional<QString> mime,
                                   QWidget* parent)
    : MessagePlayer(conversationId, messageId, std::move(mime), false, parent) {
    setObjectName(QStringLiteral("videoBubble"));
    m_pages = new QStackedLayout(this);
    m_pages->addWidget(loadingPage(this));

    m_ready = new QWidget(this);
    m_column = new QVBoxLayout(m_ready);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_still = new QWidget(m_ready);
    m_still->setObjectName(QStringLiteral("videoStill"));
    m_still->setAttribute(Qt::WA_StyledBackground);
    m_still->setStyleSheet(QStringLiteral("#videoStill { background: black; }"));
    m_column->addWidget(m_still, 1);
    auto* controls = new QWidget(m_ready);
    controls->setFixedHeight(look::videoControlsHeight);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = roundButton(controls, look::videoControlsHeight - 4);
    connect(m_button, &QToolButton::clicked, this, &MessagePlayer::toggle);
    row->addWidget(m_button);
    m_seek = new QSlider(Qt::Horizontal, controls);
    m_seek->setObjectName(QStringLiteral("seekBar"));
    connect(m_seek, &QSlider::sliderMoved, this, [this](int ms) {
        if (m_player) m_player->seek(ms);
    });
    row->addWidget(m_seek, 1);
    m_column->addWidget(controls);
    m_pages->addWidget(m_ready);

    auto* failed = new Panel(
        {.fill = look::videoFailedBackground, .border = QColor(), .radius = qreal(look::pictureRadius)},
        this);
    failed->setObjectName(QStringLiteral("videoFailed"));
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch();
    failedColumn->addWidget(new IconView(noVideoGlyph, look::mediaErrorIcon, look::greyText, failed), 0,
                            Qt::AlignCenter);
    m_failedText = failedText(failed);
    m_failedText->setAlignment(Qt::AlignCenter);
    failedColumn->addWidget(m_failedText);
    failedColumn->addStretch();
    m_pages->addWidget(failed);

    l10n::onLanguageChanged(this, [this] { redraw(); });
    redraw();
}

void InboxVideoBubble::playerMade() {
    m_view = m_player->createVideoView(m_ready);
    m_view->setObjectName(QStringLiteral("videoView"));
    m_still->hide();
    m_column->insertWidget(0, m_view, 1);
}

void InboxVideoBubble::playerDropped() {
    delete m_view;
    m_still->show();
}

QSize InboxVideoBubble::wantedSize() const {
    return videoBubbleSize();
}

void InboxVideoBubble::redraw() {
    m_pages->setCurrentIndex(int(m_state));
    showGlyph(m_button, m_playing);
    m_seek->setEnabled(m_duration > 0);
    m_seek->setRange(0, int(qMax<qint64>(1, m_duration)));
    if (!m_seek->isSliderDown())
        m_seek->setValue(int(qBound<qint64>(0, m_position, qMax<qint64>(1, m_duration))));
    m_failedText->setText(videoUnavailable.text());
}

void InboxVideoBubble::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showGlyph(m_button, m_playing);
}

} // namespace velmora::inbox

#include "moc_media_players.cpp"
