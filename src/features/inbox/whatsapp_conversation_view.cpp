#include "features/inbox/whatsapp_conversation_view.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "api/template_endpoints.h"
#include "core/clock.h"
#include "core/color.h"
#include "features/inbox/chat_background.h"
#include "features/inbox/chat_box_visitor_bar.h"
#include "features/inbox/conversation_tags_bar.h"
#include "features/inbox/emoji_picker.h"
#include "features/inbox/forward_picker.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/media_cache.h"
#include "features/inbox/media_files.h"
#include "features/inbox/media_players.h"
#include "features/inbox/media_rules.h"
#include "features/inbox/picture_page.h"
#include "features/inbox/sales_stages.h"
#include "features/inbox/template_send_picker.h"
#include "features/inbox/whatsapp_conversation_parts.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/page_result.h"
#include "navigation/router.h"
#include "net/remote_picture.h"
#include "net/signalr/hub_connection.h"
#include "platform/file_dialogs.h"
#include "platform/url_opener.h"
#include "platform/voice_recorder.h"
#include "session/app_hub.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/elided_text.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/page_access.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

namespace conversation_view {

WhatsappConversationView::ContactEditor& contactEditorHook() {
    static WhatsappConversationView::ContactEditor editor;
    return editor;
}

// The dimmed layer over the thread while a file is dragged over it; clicks pass through.
class DropLayer : public QWidget {
public:
    explicit DropLayer(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("dropLayer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), look::dropTint);
        const QString text = conversation_view_texts::dropHere.text();
        const QFontMetrics fm(look::dropBoxFont());
        const int w = qMax(fm.horizontalAdvance(text), look::dropBoxIcon) + 2 * look::dropBoxPadding;
        const int h = look::dropBoxIcon + fm.height() + 3 * look::dropBoxPadding;
        const QRect box(rect().center().x() - w / 2, rect().center().y() - h / 2, w, h);
        p.setPen(QPen(look::whatsappGreen, 2));
        p.setBrush(look::white);
        p.drawRoundedRect(box, look::dropBoxRadius, look::dropBoxRadius);
        paintIcon(p, QRect(box.left(), box.top() + look::dropBoxPadding, w, look::dropBoxIcon), saveIcon,
                  look::dropBoxIcon, look::whatsappGreen);
        p.setFont(look::dropBoxFont());
        p.setPen(look::bubbleText);
        p.drawText(
            QRect(box.left(), box.top() + 2 * look::dropBoxPadding + look::dropBoxIcon, w, fm.height()),
            Qt::AlignCenter, text);
    }
};

bool transportFailure(const net::ResultState& result) {
    return result.failed() && result.success() != false;
}

QToolButton* glyphButton(IconGlyph glyph, const QColor& color, QWidget* parent, int size) {
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(iconPixmap(glyph, size, color)));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* plainText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // names, bodies and server texts are never markup
    return label;
}

QWidget* dividerLine(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::inboxDivider)));
    return line;
}

bool refusedByServer(const net::ResultState& result) {
    return result.success() == false;
}

} // namespace conversation_view

using namespace conversation_view;

WhatsappConversationView::WhatsappConversationView(SharedConversation conversation,
                                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , m_conversation(conversation ? std::move(conversation) : std::make_shared<InboxConversationEntity>())
    , m_onBack(std::move(onBack)) {
    setObjectName(QStringLiteral("whatsappConversation"));
    m_context.conversation = m_conversation;
    m_windowOpen = m_conversation->windowOpen == true;
    m_tags = m_conversation->tags.value_or(QList<InboxTagEntity>{});
    m_salesStage = m_conversation->salesStage;
    m_context.currentStageId = m_salesStage ? m_salesStage->stageId : std::nullopt;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);

    m_tagsBar = new ConversationTagsBar(this);
    connect(m_tagsBar, &ConversationTagsBar::addClicked, this,
            [this] { QCoro::connect(openTagPicker(), this, [] {}); });
    connect(m_tagsBar, &ConversationTagsBar::removeClicked, this,
            [this](const InboxTagEntity& tag) { QCoro::connect(toggleTag(tag, false), this, [] {}); });
    connect(m_tagsBar, &ConversationTagsBar::menuRequested, this,
            [this](const InboxTagEntity& tag, const QPoint& at) {
                auto* menu = new QMenu(this);
                menu->setObjectName(QStringLiteral("tagMenu"));
                QAction* again =
                    menu->addAction(QIcon(iconPixmap(repeatIcon, look::menuIcon, look::greyText)),
                                    conversation_view_texts::reapply.text());
                QAction* drop = menu->addAction(QIcon(iconPixmap(closeGlyph, look::menuIcon, look::greyText)),
                                                conversation_view_texts::remove.text());
                connect(again, &QAction::triggered, this,
                        [this, tag] { QCoro::connect(reapplyTag(tag), this, [] {}); });
                connect(drop, &QAction::triggered, this,
                        [this, tag] { QCoro::connect(toggleTag(tag, false), this, [] {}); });
                popUpMenu(menu, at);
            });
    column->addWidget(m_tagsBar);
    column->addWidget(dividerLine(this));

    if (channelOf(*m_conversation) == Channel::ChatBox && m_conversation->id) {
        m_visitorBar = new ChatBoxVisitorBar(*m_conversation->id, this);
        column->addWidget(m_visitorBar);
        column->addWidget(dividerLine(this));
    }

    auto* background = new ChatBackground(this);
    auto* stackHost = new QWidget;
    m_threadStack = new QStackedLayout(stackHost);
    // Before the messages: the spinner while they load, then the empty text on the chat's background.
    m_threadState = new ListStatePanel;
    m_threadState->setObjectName(QStringLiteral("threadState"));
    m_threadState->setEmptyLook({.textColour = look::threadEmptyText, .centred = true});
    m_model = new ThreadModel(m_thread, m_context, this);
    m_threadView = new ThreadView(*m_model);
    m_threadStack->addWidget(m_threadState);
    m_threadStack->addWidget(m_threadView);
    background->setChild(stackHost);
    m_dropTarget = background;
    m_dropTarget->setAcceptDrops(true);
    m_dropTarget->installEventFilter(this);
    m_dropLayer = new DropLayer(background);
    column->addWidget(background, 1);
    connect(m_threadView, &ThreadView::menuRequested, this, [this](qsizetype index, const QPoint& at) {
        QCoro::connect(showMessageMenu(index, at), this, [] {});
    });
    connect(m_threadView, &ThreadView::selectionToggled, this, [this](qsizetype index) {
        if (index < m_thread.messages().size() && m_thread.messages()[index].id)
            toggleSelect(*m_thread.messages()[index].id);
    });
    connect(m_threadView, &ThreadView::adClicked, this, &WhatsappConversationView::openAd);
    connect(m_threadView, &ThreadView::mediaClicked, this, &WhatsappConversationView::openMedia);
    connect(m_threadView, &ThreadView::rowsPlaced, this, &WhatsappConversationView::placePlayers);
    connect(this, &WhatsappConversationView::pasteRequested, this,
            [this] { QCoro::connect(pasteFromClipboard(), this, [] {}); });
    m_context.pictureWanted = [this](qint64 messageId) {
        const QString key = pictureKey(messageId);
        if (QImage kept = net::keptPicture(key); !kept.isNull()) return kept;
        if (m_picturesLoading.contains(messageId)) return QImage();
        m_picturesLoading.insert(messageId);
        if (!m_context.pictures.contains(messageId)) m_context.pictures.insert(messageId, {});
        const InboxMessageEntity* m = m_thread.find(messageId);
        QCoro::connect(loadPicture(messageId, m ? m->mediaMimeType : std::nullopt), this, [] {});
        // A file already on disk is decoded at once.
        return net::keptPicture(key);
    };
    connect(m_threadView, &ThreadView::undoClicked, this,
            [this](qsizetype stage) { QCoro::connect(undoStageMove(stage), this, [] {}); });

    column->addWidget(dividerLine(this));
    buildComposer(column);

    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();

    // The opening sequence; none of these waits for another.
    QCoro::connect(load(), this, [] {});
    QCoro::connect(markRead(), this, [] {});
    QCoro::connect(loadTags(), this, [] {});
    QCoro::connect(loadSalesStage(), this, [] {});
    QCoro::connect(connectSignalR(), this, [] {});
    qApp->installEventFilter(this);
}

void WhatsappConversationView::setContactEditor(ContactEditor editor) {
    contactEditorHook() = std::move(editor);
}

WhatsappConversationView::~WhatsappConversationView() {
    discardRecording(false);
    qApp->removeEventFilter(this);
    if (m_hub) m_hub->stop(); // never fails
}

void WhatsappConversationView::setOnBack(std::function<void()> onBack) {
    m_onBack = std::move(onBack);
    m_back->setVisible(bool(m_onBack));
}

qint64 WhatsappConversationView::conversationId() const {
    return m_conversation->id.value_or(0);
}

void WhatsappConversationView::buildHeader(QVBoxLayout* column) {
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("conversationHeader"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setStyleSheet(QStringLiteral("#conversationHeader { background: %1; } QLabel { color: %2; }")
                                .arg(look::css(look::conversationHeader), look::css(look::white)));
    m_header->setMinimumHeight(look::conversationHeaderHeight);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(look::conversationHeaderPaddingX, look::conversationHeaderPaddingY,
                            look::conversationHeaderPaddingX, look::conversationHeaderPaddingY);
    row->setSpacing(look::conversationHeaderGap);
    m_back = glyphButton(backIcon, look::white, m_header);
    m_back->setObjectName(QStringLiteral("conversationBack"));
    m_back->setVisible(bool(m_onBack));
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_onBack) m_onBack();
    });
    row->addWidget(m_back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    // A long name ends with "…" and leaves the stage chips their whole width.
    m_title = new ElidedLabel(QString(), m_header);
    m_title->setObjectName(QStringLiteral("conversationTitle"));
    m_title->setFont(look::conversationTitleFont());
    m_phone = plainText(m_header);
    m_phone->setObjectName(QStringLiteral("conversationPhone"));
    m_phone->setFont(look::conversationPhoneFont());
    m_phone->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::conversationHeaderSoft)));
    m_optOut = new QWidget(m_header);
    auto* optOutRow = new QHBoxLayout(m_optOut);
    optOutRow->setContentsMargins(0, 0, 0, 0);
    optOutRow->setSpacing(look::conversationOptOutGap);
    optOutRow->addWidget(
        new IconView(quietIcon, look::conversationOptOutIcon, look::conversationHeaderSoft, m_optOut));
    m_optOutText = plainText(m_optOut);
    m_optOutText->setFont(look::conversationOptOutFont());
    m_optOutText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::conversationHeaderSoft)));
    optOutRow->addWidget(m_optOutText);
    optOutRow->addStretch();
    titles->addWidget(m_title);
    titles->addWidget(m_phone);
    titles->addWidget(m_optOut);
    row->addLayout(titles, 1);

    m_stageChip = new SalesStageChip({.filled = true}, m_header);
    m_stageChip->setObjectName(QStringLiteral("stageChip"));
    m_stageChip->setMaximumWidth(look::stageChipMaxWidth);
    connect(m_stageChip, &SalesStageChip::clicked, this,
            [this] { QCoro::connect(pickStage(), this, [] {}); });
    row->addWidget(m_stageChip);
    m_nextStage = new QPushButton(m_header);
    m_nextStage->setObjectName(QStringLiteral("nextStage"));
    m_nextStage->setCursor(Qt::PointingHandCursor);
    m_nextStage->setFont(look::nextStageFont());
    m_nextStage->setLayoutDirection(Qt::LeftToRight);
    connect(m_nextStage, &QPushButton::clicked, this,
            [this] { QCoro::connect(moveToNextStage(), this, [] {}); });
    row->addWidget(m_nextStage);
    m_editContact = glyphButton(pencilIcon, look::white, m_header);
    m_editContact->setObjectName(QStringLiteral("editContact"));
    connect(m_editContact, &QToolButton::clicked, this,
            [this] { QCoro::connect(openContactEditor(), this, [] {}); });
    m_title->installEventFilter(this);
    m_title->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_editContact);
    column->addWidget(m_header);

    // While messages are selected: how many, and the way out.
    m_selectionHeader = new QWidget(this);
    m_selectionHeader->setObjectName(QStringLiteral("selectionHeader"));
    m_selectionHeader->setAttribute(Qt::WA_StyledBackground);
    m_selectionHeader->setStyleSheet(
        QStringLiteral("#selectionHeader { background: %1; } QLabel { color: %2; }")
            .arg(look::css(look::conversationHeader), look::css(look::white)));
    m_selectionHeader->setMinimumHeight(look::conversationHeaderHeight);
    auto* selectionRow = new QHBoxLayout(m_selectionHeader);
    selectionRow->setContentsMargins(look::conversationHeaderPaddingX, 0, look::conversationHeaderPaddingX,
                                     0);
    m_endSelection = glyphButton(closeGlyph, look::white, m_selectionHeader);
    m_endSelection->setObjectName(QStringLiteral("endSelection"));
    connect(m_endSelection, &QToolButton::clicked, this, &WhatsappConversationView::clearSelection);
    selectionRow->addWidget(m_endSelection);
    m_selectionCount = plainText(m_selectionHeader);
    m_selectionCount->setFont(look::conversationTitleFont());
    selectionRow->addWidget(m_selectionCount, 1);
    m_forward = glyphButton(forwardIcon, look::white, m_selectionHeader);
    m_forward->setObjectName(QStringLiteral("forwardSelected"));
    connect(m_forward, &QToolButton::clicked, this,
            [this] { QCoro::connect(forwardSelected(), this, [] {}); });
    selectionRow->addWidget(m_forward);
    m_selectionHeader->hide();
    column->addWidget(m_selectionHeader);
}

void WhatsappConversationView::buildComposer(QVBoxLayout* column) {
    m_replyBar = new QWidget(this);
    m_replyBar->setObjectName(QStringLiteral("replyPreview"));
    m_replyBar->setAttribute(Qt::WA_StyledBackground);
    m_replyBar->setStyleSheet(
        QStringLiteral("#replyPreview { background: %1; }").arg(look::css(look::replyPreviewBackground)));
    auto* replyRow = new QHBoxLayout(m_replyBar);
    replyRow->setContentsMargins(look::composerRowPaddingX, look::replyPreviewPaddingY,
                                 look::composerRowPaddingX, look::replyPreviewPaddingY);
    auto* bar = new QWidget(m_replyBar);
    bar->setFixedSize(look::replyPreviewBar, look::replyPreviewBarHeight);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::whatsappGreen)));
    replyRow->addWidget(bar);
    auto* replyTexts = new QVBoxLayout;
    replyTexts->setSpacing(0);
    m_replySender = plainText(m_replyBar);
    m_replySender->setFont(look::replyPreviewSenderFont());
    m_replySender->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::replyPreviewSender)));
    m_replyText = plainText(m_replyBar);
    m_replyText->setFont(look::replyPreviewTextFont());
    m_replyText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::quoteTextColor)));
    replyTexts->addWidget(m_replySender);
    replyTexts->addWidget(m_replyText);
    replyRow->addLayout(replyTexts, 1);
    QToolButton* closeReply = glyphButton(closeGlyph, look::greyText, m_replyBar);
    closeReply->setObjectName(QStringLiteral("closeReply"));
    connect(closeReply, &QToolButton::clicked, this, [this] { setReplyTo(std::nullopt); });
    replyRow->addWidget(closeReply);
    column->addWidget(m_replyBar);

    m_composerArea = new QWidget(this);
    m_composerArea->setObjectName(QStringLiteral("composerArea"));
    m_composerArea->setAttribute(Qt::WA_StyledBackground);
    m_composerArea->setStyleSheet(
        QStringLiteral("#composerArea { background: %1; }").arg(look::css(look::composerBackground)));
    auto* area = new QVBoxLayout(m_composerArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);

    m_composerRow = new QWidget(m_composerArea);
    auto* row = new QHBoxLayout(m_composerRow);
    row->setContentsMargins(look::composerRowPaddingX, look::composerRowPaddingY, look::composerRowPaddingX,
                            look::composerRowPaddingY);
    row->setSpacing(look::composerGap);
    m_attach = glyphButton(clipIcon, look::greyText, m_composerRow);
    m_attach->setObjectName(QStringLiteral("attach"));
    connect(m_attach, &QToolButton::clicked, this,
            [this] { QCoro::connect(showAttachSheet(), this, [] {}); });
    row->addWidget(m_attach, 0, Qt::AlignBottom);
    m_emojiButton = glyphButton(smileIcon, look::greyText, m_composerRow);
    m_emojiButton->setObjectName(QStringLiteral("emojiButton"));
    connect(m_emojiButton, &QToolButton::clicked, this, &WhatsappConversationView::toggleEmojiPanel);
    row->addWidget(m_emojiButton, 0, Qt::AlignBottom);
    auto* field = new ComposerField(m_composerRow);
    field->onSubmit = [this] { sendFreeForm(); };
    m_input = field;
    row->addWidget(m_input, 1);
    m_microphone = glyphButton(micIcon, look::greyText, m_composerRow);
    m_microphone->setObjectName(QStringLiteral("microphone"));
    connect(m_microphone, &QToolButton::clicked, this,
            [this] { QCoro::connect(startRecording(), this, [] {}); });
    row->addWidget(m_microphone, 0, Qt::AlignBottom);
    m_send = glyphButton(sendGlyph, look::white, m_composerRow, look::sendIcon);
    m_send->setObjectName(QStringLiteral("send"));
    m_send->setFixedSize(look::sendButton, look::sendButton);
    ButtonLook sendLook = filledButtonLook(look::whatsappGreen);
    sendLook.radius = look::sendButton / 2;
    sendLook.disabledFill = look::inboxDisabledButton;
    applyButtonLook(m_send, sendLook);
    connect(m_send, &QToolButton::clicked, this, [this] {
        if (m_recording)
            QCoro::connect(stopRecordingAndSend(), this, [] {});
        else
            sendFreeForm();
    });
    // While a voice note is recorded: the bin, then the strip with the running time, in the field's place.
    m_discard = glyphButton(binIcon, look::dangerRed, m_composerRow);
    m_discard->setObjectName(QStringLiteral("discardRecording"));
    connect(m_discard, &QToolButton::clicked, this, [this] { discardRecording(); });
    m_recordStrip = new Panel(
        {.border = look::recordingStripBorder, .radius = qreal(look::recordingStripRadius)}, m_composerRow);
    m_recordStrip->setObjectName(QStringLiteral("recordingStrip"));
    auto* stripRow = new QHBoxLayout(m_recordStrip);
    stripRow->setContentsMargins(look::composerPaddingX, look::composerPaddingY, look::composerPaddingX,
                                 look::composerPaddingY);
    m_recordDot = new ColourDot(look::dangerRed, look::recordingDot, m_recordStrip);
    m_recordDot->setGraphicsEffect(new QGraphicsOpacityEffect(m_recordDot));
    stripRow->addWidget(m_recordDot);
    m_recordClock = plainText(m_recordStrip);
    m_recordClock->setObjectName(QStringLiteral("recordingClock"));
    m_recordClock->setFont(look::recordingClockFont());
    stripRow->addWidget(m_recordClock);
    m_recordHint = plainText(m_recordStrip);
    m_recordHint->setFont(look::recordingHintFont());
    m_recordHint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    m_recordHint->setMinimumWidth(0);
    m_recordHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stripRow->addWidget(m_recordHint, 1);
    row->insertWidget(0, m_discard, 0, Qt::AlignBottom);
    row->insertWidget(row->indexOf(m_input) + 1, m_recordStrip, 1);
    m_discard->hide();
    m_recordStrip->hide();
    row->addWidget(m_send, 0, Qt::AlignBottom);
    m_recordTimer = new QTimer(this);
    connect(m_recordTimer, &QTimer::timeout, this, &WhatsappConversationView::tickRecording);
    area->addWidget(m_composerRow);

    m_emoji = new EmojiGrid(look::composerEmojiHeight, m_composerArea);
    connect(m_emoji, &EmojiGrid::selected, this, &WhatsappConversationView::insertEmoji);
    m_emoji->hide();
    area->addWidget(m_emoji);

    m_closedStrip = new QWidget(m_composerArea);
    m_closedStrip->setObjectName(QStringLiteral("closedWindow"));
    m_closedStrip->setAttribute(Qt::WA_StyledBackground);
    m_closedStrip->setStyleSheet(
        QStringLiteral("#closedWindow { background: %1; }").arg(look::css(look::closedWindowBackground)));
    auto* strip = new QHBoxLayout(m_closedStrip);
    strip->setContentsMargins(look::composerRowPaddingX, look::composerRowPaddingY, look::composerRowPaddingX,
                              look::composerRowPaddingY);
    strip->addWidget(
        new IconView(clockIcon, look::closedWindowIcon, look::closedWindowIconColor, m_closedStrip));
    m_closedText = plainText(m_closedStrip);
    m_closedText->setObjectName(QStringLiteral("closedWindowText"));
    m_closedText->setFont(look::closedWindowFont());
    m_closedText->setWordWrap(true);
    strip->addWidget(m_closedText, 1);
    m_sendTemplate = new QPushButton(m_closedStrip);
    m_sendTemplate->setObjectName(QStringLiteral("sendTemplate"));
    m_sendTemplate->setFlat(true);
    m_sendTemplate->setCursor(Qt::PointingHandCursor);
    m_sendTemplate->setIcon(
        QIcon(iconPixmap(templateGlyph, look::composerIcon, look::closedWindowIconColor)));
    connect(m_sendTemplate, &QPushButton::clicked, this,
            [this] { QCoro::connect(openTemplatePicker(), this, [] {}); });
    strip->addWidget(m_sendTemplate);
    area->addWidget(m_closedStrip);
    column->addWidget(m_composerArea);
}

void WhatsappConversationView::retranslate() {
    using namespace conversation_view_texts;
    const S& s = S::current();
    m_optOutText->setText(s.WHATSAPP_HEALTH_optedOutTag());
    m_stageChip->setToolTip(stageTooltip.text());
    m_editContact->setToolTip(editContact.text());
    m_attach->setToolTip(s.WHATSAPP_INBOX_attach());
    m_emojiButton->setToolTip(emoji.text());
    m_microphone->setToolTip(record.text());
    m_discard->setToolTip(conversation_view_texts::discardRecording.text());
    m_recordHint->setText(recordingHint.text());
    m_endSelection->setToolTip(cancelSelection.text());
    m_forward->setToolTip(forward.text());
    m_input->setPlaceholderText(s.WHATSAPP_INBOX_replyHint());
    m_closedText->setText(s.WHATSAPP_INBOX_windowExpired());
    m_sendTemplate->setText(s.WHATSAPP_INBOX_sendTemplate());
    m_threadState->setTexts({.empty = s.WHATSAPP_INBOX_noMessages()});
    m_tagsBar->retranslate();
}

// ---- drawing ----

void WhatsappConversationView::redraw() {
    redrawHeader();
    redrawTags();
    redrawThread();
    redrawComposer();
}

void WhatsappConversationView::redrawHeader() {
    using namespace conversation_view_texts;
    const bool selecting = selectionMode();
    m_header->setVisible(!selecting);
    m_selectionHeader->setVisible(selecting);
    m_selectionCount->setText(QString::number(m_context.selected.size()) + selectedSuffix.text());
    m_forward->setEnabled(!m_forwarding && !PageAccess::currentPageIsReadOnly());
    m_editContact->setEnabled(!PageAccess::currentPageIsReadOnly());

    m_title->setText(conversationTitle(*m_conversation));
    m_title->setToolTip(m_title->text());
    const QString phone = m_conversation->contactPhone.value_or(QString());
    m_phone->setText(leftToRightIsolated(phone));
    // A phone reads left to right in Arabic too, yet stands under the name, on the side the page starts.
    m_phone->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                          (m_header->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    m_phone->setVisible(!phone.isEmpty());
    m_optOut->setVisible(m_conversation->marketingOptOut == true);

    const bool readOnly = PageAccess::currentPageIsReadOnly();
    m_stageChip->setVisible(m_stagesEnabled);
    m_nextStage->setVisible(false);
    if (!m_stagesEnabled) return;
    const std::optional<qint64> current = m_salesStage ? m_salesStage->stageId : std::nullopt;
    if (current)
        m_stageChip->setOptions({.label = m_salesStage->name.value_or(QString()) + QStringLiteral(" ▾"),
                                 .color = m_salesStage->color,
                                 .byAi = m_salesStage->byAi == true,
                                 .filled = true});
    else
        m_stageChip->setOptions(
            {.label = setStage.text(), .color = HexColor::toHex(look::stageUnset.rgba()), .filled = true});
    m_stageChip->setEnabled(!readOnly);
    if (const std::optional<SalesStageEntity> following = nextSalesStage(current)) {
        const QString name = following->name.value_or(QString());
        const QFontMetrics fm(look::nextStageFont());
        // The name is cut inside itself and read in its own direction, so that an Arabic name on an English
        // page ends with its "…" after the last word shown, not beside its first.
        const QString lead = next.text() + QStringLiteral(": ");
        const int room = std::max(0, look::nextStageTextWidth - fm.horizontalAdvance(lead));
        m_nextStage->setText(literalAmpersands(
            lead + l10n::isolate(elidedToFit(fm, name, Qt::ElideRight, room), Qt::LayoutDirectionAuto)));
        // The interface's direction: the screen may be drawn before it stands in the right-to-left window.
        const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
        m_nextStage->setLayoutDirection(rtl ? Qt::LeftToRight
                                            : Qt::RightToLeft); // the chevron follows the text
        ButtonLook nextLook = filledButtonLook(salesStageColor(following->color));
        nextLook.radius = look::stageChipRadius;
        nextLook.paddingX = look::stageChipPaddingX;
        nextLook.paddingY = look::stageChipPaddingY;
        nextLook.icon = rtl ? icons::chevronLeft : icons::chevronRight;
        nextLook.iconSize = look::nextStageIcon;
        applyButtonLook(m_nextStage, nextLook);
        m_nextStage->setEnabled(!readOnly);
        m_nextStage->setVisible(true);
    }
}

void WhatsappConversationView::redrawTags() {
    m_tagsBar->setTags(m_tags);
    m_tagsBar->setEditable(!PageAccess::currentPageIsReadOnly());
    if (m_visitorBar) m_visitorBar->setEditable(!PageAccess::currentPageIsReadOnly());
}

void WhatsappConversationView::redrawThread() {
    m_context.currentStageId = m_salesStage ? m_salesStage->stageId : std::nullopt;
    for (const InboxMessageEntity& m : m_thread.messages()) {
        const QString thumbnail = m.ad ? m.ad->thumbnailUrl.value_or(QString()) : QString();
        if (!thumbnail.isEmpty() && !m_thumbnailsAsked.contains(thumbnail)) {
            m_thumbnailsAsked.insert(thumbnail);
            QCoro::connect(loadAdThumbnail(thumbnail), this, [] {});
        }
    }
    // Rows are laid out once the thread shows.
    if (!m_loading) m_model->refresh();
    const bool empty = m_thread.messages().isEmpty();
    m_threadState->setState(m_loading ? ListState::loading : empty ? ListState::empty : ListState::shown);
    m_threadStack->setCurrentWidget(m_loading || empty ? static_cast<QWidget*>(m_threadState) : m_threadView);
}

QLabel* WhatsappConversationView::emptyText() const {
    return m_threadState->textLabel();
}

void WhatsappConversationView::redrawComposer() {
    const bool selecting = selectionMode();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    const Channel channel = channelOf(*m_conversation);
    m_replyBar->setVisible(!selecting && m_replyTo.has_value());
    if (m_replyTo) {
        m_replySender->setText(quoteSender(*m_replyTo, *m_conversation));
        m_replyText->setText(elidedToFit(m_replyText->fontMetrics(), quoteLabel(*m_replyTo).simplified(),
                                         Qt::ElideRight, look::replyPreviewTextWidth));
    }
    m_composerArea->setVisible(!selecting);
    m_composerRow->setVisible(m_windowOpen);
    m_emoji->setVisible(m_windowOpen && m_showEmoji);
    m_closedStrip->setVisible(!m_windowOpen);
    m_sendTemplate->setVisible(channel == Channel::WhatsApp);
    m_sendTemplate->setEnabled(!readOnly);
    m_attach->setVisible(!m_recording && (channel == Channel::WhatsApp || channel == Channel::ChatBox));
    m_microphone->setVisible(!m_recording && channel == Channel::WhatsApp);
    m_emojiButton->setVisible(!m_recording);
    m_input->setVisible(!m_recording);
    m_discard->setVisible(m_recording);
    m_recordStrip->setVisible(m_recording);
    m_send->setToolTip(m_recording ? conversation_view_texts::sendVoiceNote.text() : QString());
    m_attach->setEnabled(!readOnly);
    m_microphone->setEnabled(!readOnly);
    if (m_recording) {
        m_recordClock->setText(inbox::recordingClock(m_recordElapsed));
        m_recordClock->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(look::css(recordingClockWarns(m_recordElapsed) ? look::dangerRed
                                                                    : look::recordingClockColor)));
    }
    m_emojiButton->setIcon(
        QIcon(iconPixmap(m_showEmoji ? keyboardIcon : smileIcon, look::composerIcon, look::greyText)));
    m_input->setReadOnly(readOnly);
    m_emojiButton->setEnabled(!readOnly);
    m_send->setEnabled(!readOnly);
}

void WhatsappConversationView::scrollToBottom(bool animated) {
    m_threadView->scrollToEnd(animated);
}

// ---- loading ----

QCoro::Task<> WhatsappConversationView::load() {
    QPointer<WhatsappConversationView> self(this);
    m_thread.beginLoad();
    const auto response = co_await api::APICaller::instance().inbox().getInboxMessages(conversationId());
    if (!self) co_return;
    const QList<InboxMessageEntity>* loaded = response.failed() ? nullptr : response.entity();
    m_thread.finishLoad(loaded ? std::optional(*loaded) : std::nullopt);
    m_messagesLoaded = true;
    // The thread shows with its stage lines, laid out once, unless they are late.
    if (!m_historyAwaited) {
        showThread();
        co_return;
    }
    Clock::singleShot(look::threadHistoryWaitMs, this, [this] { showThread(); });
}

void WhatsappConversationView::showThread() {
    if (!m_loading) return;
    m_loading = false;
    redrawThread();
    scrollToBottom(false);
}

void WhatsappConversationView::historyLoaded() {
    m_historyAwaited = false;
    if (!m_loading)
        redrawThread();
    else if (m_messagesLoaded)
        showThread();
}

QCoro::Task<> WhatsappConversationView::loadAdThumbnail(QString address) {
    QPointer<WhatsappConversationView> self(this);
    // A picture that does not load leaves the card's own thumbnail.
    const QImage picture = co_await net::remotePicture(address, look::adThumb * 2);
    if (!self || picture.isNull()) co_return;
    m_context.adThumbnails.insert(address, picture);
    m_threadView->viewport()->update();
}

QCoro::Task<> WhatsappConversationView::markRead() {
    QPointer<WhatsappConversationView> self(this);
    co_await api::APICaller::instance().inbox().markConversationRead(conversationId());
}

QCoro::Task<> WhatsappConversationView::loadTags() {
    QPointer<WhatsappConversationView> self(this);
    const auto response = co_await api::APICaller::instance().inbox().getConversationTags();
    if (!self) co_return;
    const QList<InboxTagEntity>* tags = response.failed() ? nullptr : response.entity();
    m_allTags = tags ? *tags : QList<InboxTagEntity>{};
}

QCoro::Task<> WhatsappConversationView::loadSalesStage() {
    QPointer<WhatsappConversationView> self(this);
    const QList<SalesStageEntity> stages = co_await SalesStagesCache::load();
    if (!self) co_return;
    if (stages.isEmpty()) {
        historyLoaded();
        co_return;
    }
    m_stagesEnabled = true;
    redrawHeader();
    auto history = api::APICaller::instance().inbox().getSalesStageHistory(conversationId());
    if (!m_salesStage) {
        const auto stage =
            co_await api::APICaller::instance().inbox().getConversationSalesStage(conversationId());
        if (!self) co_return;
        const ConversationSalesStageEntity* current = stage.failed() ? nullptr : stage.entity();
        m_salesStage = current ? std::optional(*current) : std::nullopt;
        redrawHeader();
        redrawThread();
    }
    const auto changes = co_await history;
    if (!self) co_return;
    const QList<SalesStageChangeEntity>* list = changes.failed() ? nullptr : changes.entity();
    m_context.history = list ? *list : QList<SalesStageChangeEntity>{};
    historyLoaded();
}

// ---- the hub ----

QCoro::Task<> WhatsappConversationView::connectSignalR() {
    QPointer<WhatsappConversationView> self(this);
    auto* hub = new net::signalr::HubConnection(
        session::notificationHubAddress(),
        session::screenHubOptions(std::make_shared<net::signalr::ForeverRetryPolicy>()), this);
    registerHubHandlers(*hub);
    connect(hub, &net::signalr::HubConnection::reconnected, this,
            [this] { QCoro::connect(resyncAfterReconnect(), this, [] {}); });
    m_hub = hub;
    const std::optional<net::signalr::HubError> failed = co_await hub->start();
    if (!self) co_return;
    // A first start that fails is not tried again while the screen is shown.
    if (failed && m_hub == hub) {
        m_hub = nullptr;
        hub->deleteLater();
    }
}

void WhatsappConversationView::registerHubHandlers(net::signalr::HubConnection& hub) {
    const auto handle = [this, &hub](const char* method,
                                     void (WhatsappConversationView::*apply)(const Json&)) {
        hub.on(QString::fromLatin1(method),
               [self = QPointer<WhatsappConversationView>(this), apply](const Json& args) {
                   if (!self) return;
                   if (const Json* payload = hubPayload(args)) (self.data()->*apply)(*payload);
               });
    };
    handle("MessageAdded", &WhatsappConversationView::onMessageAdded);
    handle("ConversationUpserted", &WhatsappConversationView::onConversationUpserted);
    handle("ConversationTagsChanged", &WhatsappConversationView::onTagsChanged);
    handle("ConversationSalesStageChanged", &WhatsappConversationView::onSalesStageChanged);
    handle("MessageRevoked", &WhatsappConversationView::onMessageRevoked);
    handle("MessageStatusChanged", &WhatsappConversationView::onStatusChanged);
    handle("MessageTranscribed", &WhatsappConversationView::onTranscribed);
    handle("MessageReaction", &WhatsappConversationView::onReaction);
}

bool WhatsappConversationView::forThisConversation(const Json& payload, const char* key) const {
    return hubInteger(payload, key) == conversationId();
}

namespace conversation_records {
template <class Record> std::optional<Record> readRecord(const Json& payload) {
    try {
        return Record::fromJson(payload);
    } catch (const std::exception&) {
        return std::nullopt; // an event the record cannot read is dropped like a malformed one
    }
}
} // namespace conversation_records

using namespace conversation_records;

void WhatsappConversationView::onMessageAdded(const Json& payload) {
    const std::optional<InboxMessageEntity> message = readRecord<InboxMessageEntity>(payload);
    if (!message || message->conversationId.value_or(0) != conversationId()) return;
    const ConversationThread::Added added = m_thread.addLive(*message);
    if (!added.added) return;
    if (added.replacedTemporaryId) {
        // The echo of a file sent from here: a video's bytes become its cached file at once; other
        // kinds are drawn from the cache or the server like every other message.
        const QByteArray bytes = m_localMedia.take(*added.replacedTemporaryId);
        m_context.localPictures.remove(*added.replacedTemporaryId);
        if (!bytes.isEmpty() && message->messageType == 2 && message->id)
            MediaCache::instance().put(conversationId(), *message->id, bytes, message->mediaMimeType);
    }
    if (!isOutgoing(*message)) QCoro::connect(markRead(), this, [] {});
    redrawThread();
    scrollToBottom(true);
}

void WhatsappConversationView::onConversationUpserted(const Json& payload) {
    const std::optional<InboxConversationEntity> upserted = readRecord<InboxConversationEntity>(payload);
    if (!upserted || upserted->id.value_or(0) != conversationId()) return;
    m_windowOpen = upserted->windowOpen == true;
    if (!m_windowOpen) discardRecording(false);
    if (upserted->tags && !upserted->tags->isEmpty()) setTags(*upserted->tags);
    redraw();
}

void WhatsappConversationView::onTagsChanged(const Json& payload) {
    if (!forThisConversation(payload, "conversationId")) return;
    setTags(hubTags(payload));
    redrawTags();
}

void WhatsappConversationView::onSalesStageChanged(const Json& payload) {
    const std::optional<ConversationSalesStageEntity> stage =
        readRecord<ConversationSalesStageEntity>(payload);
    if (!stage || stage->conversationId.value_or(0) != conversationId()) return;
    applySalesStage(*stage);
}

void WhatsappConversationView::onMessageRevoked(const Json& payload) {
    if (!forThisConversation(payload, "conversationId")) return;
    const std::optional<qint64> id = hubInteger(payload, "messageId");
    if (!id) return;
    if (InboxMessageEntity* m = m_thread.find(*id)) m->isDeleted = true;
    redrawThread();
}

void WhatsappConversationView::onStatusChanged(const Json& payload) {
    if (!forThisConversation(payload, "conversationId")) return;
    const std::optional<qint64> id = hubInteger(payload, "id");
    const std::optional<qint64> status = hubInteger(payload, "status");
    if (!id || !status) return;
    if (m_thread.applyStatus(*id, *status)) redrawThread();
}

void WhatsappConversationView::onTranscribed(const Json& payload) {
    if (!forThisConversation(payload, "conversationId")) return;
    const std::optional<qint64> id = hubInteger(payload, "messageId");
    const auto transcript = payload.find("transcript");
    if (!id || transcript == payload.end() || !transcript->is_string()) return;
    if (InboxMessageEntity* m = m_thread.find(*id))
        m->transcript = QString::fromStdString(transcript->get<std::string>());
    redrawThread();
}

void WhatsappConversationView::onReaction(const Json& payload) {
    if (!forThisConversation(payload, "conversationId")) return;
    const std::optional<qint64> id = hubInteger(payload, "messageId");
    if (!id) return;
    const auto text = [&payload](const char* key) -> std::optional<QString> {
        const auto it = payload.find(key);
        if (it == payload.end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    if (InboxMessageEntity* m = m_thread.find(*id)) {
        m->reaction = text("reaction");
        m->agentReaction = text("agentReaction");
    }
    redrawThread();
}

QCoro::Task<> WhatsappConversationView::resyncAfterReconnect() {
    QPointer<WhatsappConversationView> self(this);
    const auto response = co_await api::APICaller::instance().inbox().getInboxMessages(conversationId());
    if (!self) co_return;
    const QList<InboxMessageEntity>* loaded = response.failed() ? nullptr : response.entity();
    if (!loaded) co_return;
    m_thread.resync(*loaded);
    redrawThread();
}

// ---- sending ----

void WhatsappConversationView::sendFreeForm() {
    if (PageAccess::currentPageIsReadOnly()) return;
    const QString text = m_input->toPlainText().trimmed();
    if (text.isEmpty()) return; // blanks stay in the field
    const std::optional<qint64> replyTo = m_replyTo ? m_replyTo->id : std::nullopt;
    const qint64 temporaryId = m_temporaryIds.next();
    m_thread.appendTemporary(
        optimisticTextMessage(temporaryId, conversationId(), text, replyTo, QDateTime::currentDateTimeUtc()));
    m_input->clear();
    m_replyTo.reset();
    redrawThread();
    redrawComposer();
    scrollToBottom(true);
    QCoro::connect(sendInBackground(temporaryId, text, replyTo), this, [] {});
}

QCoro::Task<> WhatsappConversationView::sendInBackground(qint64 temporaryId, QString text,
                                                         std::optional<qint64> replyToMessageId) {
    QPointer<WhatsappConversationView> self(this);
    const auto response = co_await api::APICaller::instance().inbox().sendConversationReply(
        conversationId(), replyToMessageId, text);
    if (!self) co_return;
    completeSend(temporaryId, response);
}

void WhatsappConversationView::completeSend(qint64 temporaryId, const net::ResultState& response) {
    const bool sent = response.success() == true;
    const bool refused = refusedByServer(response);
    if (InboxMessageEntity* m = m_thread.find(temporaryId)) {
        m->status = sent ? 1 : 4;
        // Only the server's refusal says the window is closed; a request that got no answer says nothing
        // about it.
        if (refused) m_windowOpen = false;
        redrawThread();
        redrawComposer();
    }
    if (refused)
        toastErrorShow(response.message().isEmpty() ? S::current().WHATSAPP_INBOX_sendFailed()
                                                    : response.message());
}

QCoro::Task<> WhatsappConversationView::openTemplatePicker() {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const std::optional<PickedWhatsAppTemplate> picked = co_await pickWhatsAppTemplateToSend(this);
    if (!self || !picked) co_return;
    LoadingHold hold(this);
    const qint64 templateId = picked->template_.id.value_or(0);
    const std::optional<QStringList> parameters = picked->parameters.value_or(QStringList{});
    const auto response = co_await api::APICaller::instance().inbox().sendConversationTemplateReply(
        conversationId(), parameters, templateId);
    hold.release();
    if (!self) co_return;
    if (response.success() == true)
        toastSuccessShow(S::current().WHATSAPP_INBOX_templateSent());
    else if (refusedByServer(response))
        toastErrorShow(response.message().isEmpty() ? S::current().WHATSAPP_INBOX_sendFailed()
                                                    : response.message());
}

void WhatsappConversationView::insertEmoji(const QString& emoji) {
    QTextCursor cursor = m_input->textCursor();
    cursor.insertText(emoji); // replaces a selected range, else goes in at the caret
    m_input->setTextCursor(cursor);
}

void WhatsappConversationView::toggleEmojiPanel() {
    m_showEmoji = !m_showEmoji;
    redrawComposer();
    if (m_showEmoji)
        m_input->clearFocus();
    else
        m_input->setFocus();
}

void WhatsappConversationView::setReplyTo(const std::optional<InboxMessageEntity>& message) {
    m_replyTo = message;
    redrawComposer();
    if (message) m_input->setFocus();
}

bool WhatsappConversationView::eventFilter(QObject* watched, QEvent* event) {
    // The release is taken: the window-wide filter sees it before the title's own, and a second look
    // would open a second dialog under the first.
    if (watched == m_title && event->type() == QEvent::MouseButtonRelease) {
        QCoro::connect(openContactEditor(), this, [] {});
        return true;
    }
    if (watched == m_dropTarget) {
        switch (event->type()) {
        case QEvent::Resize:
            m_dropLayer->setGeometry(m_dropTarget->rect());
            break;
        case QEvent::DragEnter: {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            // No drop while messages are selected.
            if (selectionMode() || !enter->mimeData()->hasUrls()) return false;
            enter->acceptProposedAction();
            setDragOver(true);
            return true;
        }
        case QEvent::DragMove:
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::DragLeave:
            setDragOver(false);
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            setDragOver(false);
            drop->acceptProposedAction();
            QCoro::connect(dropFiles(drop->mimeData()->urls()), this, [] {});
            return true;
        }
        default:
            break;
        }
    }
    // Every key of the window passes here, whatever has the focus; the key is never taken.
    if (event->type() == QEvent::KeyPress && event != m_lastPasteKey) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* target = qobject_cast<QWidget*>(watched);
        const bool control = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!key->isAutoRepeat() && key->key() == Qt::Key_V && control && target &&
            target->window() == window()) {
            m_lastPasteKey = event; // a key that travels up to the parents is seen once
            emit pasteRequested();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- stages ----

void WhatsappConversationView::applySalesStage(const ConversationSalesStageEntity& stage) {
    if (const std::optional<SalesStageChangeEntity> change =
            stageChangeBetween(m_salesStage, stage, QDateTime::currentDateTimeUtc()))
        m_context.history.append(*change);
    m_salesStage = stage;
    m_conversation->salesStage = stage;
    redrawHeader();
    redrawThread();
}

QCoro::Task<> WhatsappConversationView::pickStage() {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const std::optional<qint64> current = m_salesStage ? m_salesStage->stageId : std::nullopt;
    const std::optional<ConversationSalesStageEntity> stage =
        co_await pickSalesStage(m_stageChip, conversationId(), current);
    if (self && stage) applySalesStage(*stage);
}

QCoro::Task<> WhatsappConversationView::moveToNextStage() {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const std::optional<SalesStageEntity> following =
        nextSalesStage(m_salesStage ? m_salesStage->stageId : std::nullopt);
    if (!following || !following->id) co_return;
    const std::optional<ConversationSalesStageEntity> stage =
        co_await moveChatToSalesStage(conversationId(), following->id, this);
    if (self && stage) applySalesStage(*stage);
}

QCoro::Task<> WhatsappConversationView::undoStageMove(qsizetype stageIndex) {
    if (stageIndex < 0 || stageIndex >= m_context.history.size()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const std::optional<qint64> from = m_context.history[stageIndex].fromStageId;
    const std::optional<ConversationSalesStageEntity> stage =
        co_await moveChatToSalesStage(conversationId(), from, this);
    if (self && stage) applySalesStage(*stage);
}

// ---- the message menu ----

QCoro::Task<> WhatsappConversationView::showMessageMenu(qsizetype messageIndex, const QPoint& globalPos) {
    using namespace conversation_view_texts;
    if (messageIndex < 0 || messageIndex >= m_thread.messages().size()) co_return;
    const InboxMessageEntity message = m_thread.messages()[messageIndex];
    if (!opensMessageMenu(message)) co_return;
    QPointer<WhatsappConversationView> self(this);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("messageMenu"));
    for (const MessageAction action :
         messageMenuEntries(message, channelOf(*m_conversation), hasSavableMedia(message))) {
        QAction* item = nullptr;
        const auto add = [&](IconGlyph icon, const QString& label) {
            item = menu->addAction(QIcon(iconPixmap(icon, look::menuIcon, look::greyText)), label);
        };
        switch (action) {
        case MessageAction::Reply:
            add(replyIcon, S::current().WHATSAPP_INBOX_reply());
            item->setEnabled(!readOnly);
            break;
        case MessageAction::Copy:
            add(copyIcon, S::current().copy());
            break;
        case MessageAction::Save:
            add(saveIcon, S::current().save());
            break;
        case MessageAction::Forward:
            add(forwardIcon, forward.text());
            item->setEnabled(!readOnly);
            break;
        case MessageAction::React:
            add(reactIcon, conversation_view_texts::react.text());
            item->setEnabled(!readOnly);
            break;
        }
        item->setData(int(action));
    }
    const QVariant chosen = co_await chooseFromMenu(menu, globalPos);
    if (!self || !chosen.isValid()) co_return;
    const auto action = MessageAction(chosen.toInt());
    if (action == MessageAction::Reply) {
        setReplyTo(message);
        co_return;
    }
    runMessageAction(action, message.id.value_or(0));
}

void WhatsappConversationView::runMessageAction(MessageAction action, qint64 messageId) {
    const InboxMessageEntity* message = m_thread.find(messageId);
    if (!message) return;
    switch (action) {
    case MessageAction::Reply:
        setReplyTo(*message);
        break;
    case MessageAction::Copy:
        QGuiApplication::clipboard()->setText(message->body.value_or(QString()));
        toastCopyShow(conversation_view_texts::copied.text());
        break;
    case MessageAction::Save:
        QCoro::connect(saveMedia(messageId), this, [] {});
        break;
    case MessageAction::Forward:
        startSelection(messageId);
        break;
    case MessageAction::React:
        QCoro::connect(react(messageId), this, [] {});
        break;
    }
}

QCoro::Task<> WhatsappConversationView::react(qint64 messageId) {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const InboxMessageEntity* message = m_thread.find(messageId);
    if (!message) co_return;
    const std::optional<QString> picked = co_await showReactionPicker(this, message->agentReaction);
    if (!self || !picked) co_return;
    InboxMessageEntity* target = m_thread.find(messageId);
    if (!target) co_return;
    const std::optional<QString> previous = target->agentReaction;
    target->agentReaction = picked->isEmpty() ? std::nullopt : picked;
    redrawThread();
    const QString emoji = *picked;
    const auto response = co_await api::APICaller::instance().inbox().sendConversationReaction(
        conversationId(), emoji, messageId);
    if (!self || response.success() == true) co_return;
    if (InboxMessageEntity* again = m_thread.find(messageId)) again->agentReaction = previous;
    redrawThread();
    if (refusedByServer(response))
        toastErrorShow(response.message().isEmpty() ? S::current().WHATSAPP_INBOX_sendFailed()
                                                    : response.message());
}

void WhatsappConversationView::startSelection(qint64 messageId) {
    if (messageId < 0) return;
    if (!m_context.selected.contains(messageId)) m_selectionOrder.append(messageId);
    m_context.selected.insert(messageId);
    redraw();
}

void WhatsappConversationView::toggleSelect(qint64 messageId) {
    if (messageId < 0) return;
    if (m_context.selected.remove(messageId)) {
        m_selectionOrder.removeAll(messageId);
    } else {
        m_context.selected.insert(messageId);
        m_selectionOrder.append(messageId);
    }
    redraw();
}

void WhatsappConversationView::clearSelection() {
    m_context.selected.clear();
    m_selectionOrder.clear();
    redraw();
}

bool WhatsappConversationView::hasTag(qint64 tagId) const {
    return std::any_of(m_tags.begin(), m_tags.end(),
                       [tagId](const InboxTagEntity& t) { return t.id == tagId; });
}

void WhatsappConversationView::setTags(const QList<InboxTagEntity>& tags) {
    m_tags = tags;
    m_conversation->tags = m_tags;
    emit tagsChanged();
}

QCoro::Task<> WhatsappConversationView::toggleTag(InboxTagEntity tag, bool add) {
    if (!tag.id || PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const qint64 id = *tag.id;
    const auto without = [this, id] {
        QList<InboxTagEntity> kept;
        for (const InboxTagEntity& t : m_tags)
            if (t.id != id) kept.append(t);
        setTags(kept);
    };
    const auto with = [this, id, tag] {
        if (!hasTag(id)) setTags(m_tags + QList<InboxTagEntity>{tag});
    };
    if (add)
        with();
    else
        without();
    redrawTags();
    bool ok = false;
    if (add) {
        const api::ConversationTagging tagging{.conversationId = conversationId(), .tagId = id};
        const auto response = co_await api::APICaller::instance().inbox().addTagToConversation(tagging);
        ok = response.success() == true;
    } else {
        const auto response =
            co_await api::APICaller::instance().inbox().removeTagFromConversation(conversationId(), id);
        ok = response.success() == true;
    }
    if (!self || ok) co_return;
    if (add)
        without();
    else
        with();
    redrawTags();
}

QCoro::Task<> WhatsappConversationView::reapplyTag(InboxTagEntity tag) {
    using namespace conversation_view_texts;
    if (!tag.id || PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const qint64 id = *tag.id;
    const api::ConversationTagging tagging{.conversationId = conversationId(), .tagId = id, .reapply = true};
    const auto response = co_await api::APICaller::instance().inbox().addTagToConversation(tagging);
    if (!self) co_return;
    if (response.success() == true) {
        QList<InboxTagEntity> tags = m_tags;
        for (InboxTagEntity& t : tags)
            if (t.id == id) t.assignCount = t.assignCount.value_or(1) + 1;
        setTags(tags);
        redrawTags();
        toastSuccessShow(recorded.text());
        co_return;
    }
    // A refusal was shown by the request layer already; a second card would only cover it.
    if (response.success() != false && !response.failed()) toastInfoShow(couldNotRecord.text());
}

QCoro::Task<> WhatsappConversationView::openTagPicker() {
    using namespace conversation_view_texts;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("tagPicker"));
    body->setMinimumWidth(look::tagPickerWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* manageButton = new QPushButton(manage.text(), body);
    manageButton->setObjectName(QStringLiteral("manageTags"));
    manageButton->setIcon(QIcon(iconPixmap(gearIcon, look::menuIcon, look::greyText)));
    manageButton->setFlat(true);
    column->addWidget(manageButton, 0, Qt::AlignRight);
    QList<QCheckBox*> boxes;
    if (m_allTags.isEmpty()) {
        QLabel* none = plainText(body);
        none->setObjectName(QStringLiteral("noTags"));
        none->setText(noTags.text());
        none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        column->addWidget(none);
    } else {
        auto* scroll = new QScrollArea(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMaximumHeight(look::tagPickerListHeight);
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        for (const InboxTagEntity& tag : m_allTags) {
            auto* box = new QCheckBox(literalAmpersands(tag.name.value_or(QString())), list);
            const QColor color = tagColor(tag);
            QPixmap swatch(look::tagSwatch * 2, look::tagSwatch * 2);
            swatch.fill(Qt::transparent);
            {
                QPainter p(&swatch);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(color);
                p.drawEllipse(swatch.rect());
            }
            box->setIcon(QIcon(swatch));
            box->setChecked(tag.id && hasTag(*tag.id));
            connect(box, &QCheckBox::toggled, this,
                    [this, tag](bool on) { QCoro::connect(toggleTag(tag, on), this, [] {}); });
            rows->addWidget(box);
            boxes.append(box);
        }
        rows->addStretch();
        scroll->setWidget(list);
        column->addWidget(scroll);
    }
    AlertDialog* dialog = customAlertDialog({body}, this, tagIcon, conversation_view_texts::tags.text());
    if (!dialog) co_return;
    auto manageAsked = std::make_shared<bool>(false);
    connect(manageButton, &QPushButton::clicked, dialog, [dialog, manageAsked] {
        *manageAsked = true;
        dialog->closeDialog();
    });
    // A refused change unticks its box again: the boxes follow the tags while the sheet is open.
    const QList<InboxTagEntity> offered = m_allTags;
    connect(this, &WhatsappConversationView::tagsChanged, dialog, [this, boxes, offered] {
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const bool on = offered[i].id && hasTag(*offered[i].id);
            if (boxes[i]->isChecked() == on) continue;
            const QSignalBlocker quiet(boxes[i]);
            boxes[i]->setChecked(on);
        }
    });
    co_await untilClosed(dialog);
    if (!self || !*manageAsked) co_return;
    Router* router = Router::root();
    RoutePage* page = router ? router->push(QStringLiteral("/whatsapp/tags"),
                                            QVariantMap{{QStringLiteral("withBackArrow"), true}})
                             : nullptr;
    if (!page) co_return;
    co_await closeResultOf(page);
    if (self) co_await loadTags();
}

} // namespace velmora::inbox

#include "moc_whatsapp_conversation_view.cpp"
