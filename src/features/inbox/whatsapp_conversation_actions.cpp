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
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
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

// The conversation screen's media, attachments, voice notes, contact editing and forwarding; the rest of
// the screen is in whatsapp_conversation_view.cpp.

namespace velmora::inbox {

using namespace conversation_view;

void WhatsappConversationView::openAd(qsizetype messageIndex) {
    if (messageIndex < 0 || messageIndex >= m_thread.messages().size()) return;
    const InboxMessageEntity& m = m_thread.messages()[messageIndex];
    if (!m.ad || !m.ad->sourceUrl || m.ad->sourceUrl->isEmpty()) return;
    // Only web addresses reach the browser; the opener refuses any other scheme.
    (void)platform::UrlOpener::current().open(QUrl(*m.ad->sourceUrl));
}

// ---- media ----

QString WhatsappConversationView::pictureKey(qint64 messageId) const {
    const int side = int(std::ceil(look::pictureMax * m_threadView->devicePixelRatioF()));
    return QStringLiteral("whatsapp-media %1 %2 %3").arg(conversationId()).arg(messageId).arg(side);
}

QCoro::Task<> WhatsappConversationView::loadPicture(qint64 messageId, std::optional<QString> mime) {
    QPointer<WhatsappConversationView> self(this);
    const std::optional<QString> path =
        co_await MediaCache::instance().file(conversationId(), messageId, mime);
    if (!self) co_return;
    m_picturesLoading.remove(messageId);
    const int side = int(std::ceil(look::pictureMax * m_threadView->devicePixelRatioF()));
    const QImage picture = path ? squarePicture(*path, side) : QImage();
    m_context.pictures[messageId].state =
        picture.isNull() ? ThreadContext::Picture::State::Failed : ThreadContext::Picture::State::Ready;
    net::keepPicture(pictureKey(messageId), picture);
    // The row keeps its height: only its picture is drawn again.
    m_threadView->viewport()->update();
}

void WhatsappConversationView::openMedia(qsizetype messageIndex) {
    if (messageIndex < 0 || messageIndex >= m_thread.messages().size()) return;
    const InboxMessageEntity m = m_thread.messages()[messageIndex];
    const qint64 id = m.id.value_or(0);
    const qint64 type = m.messageType.value_or(0);
    if (type == 3) {
        if (hasSavableMedia(m)) QCoro::connect(saveMedia(id), this, [] {});
        return;
    }
    if (type != 1 && type != 7) return;
    // The whole picture, read from its file (the thread keeps only the square it shows).
    QImage picture;
    if (id < 1)
        picture = m_context.localPictures.value(id);
    else if (m_context.pictures.value(id).state == ThreadContext::Picture::State::Ready)
        if (const std::optional<QByteArray> bytes = MediaCache::instance().cachedBytes(conversationId(), id))
            picture = net::decodePicture(*bytes);
    if (picture.isNull()) return; // still loading, or unavailable
    std::function<void()> onSave;
    if (hasSavableMedia(m)) {
        QPointer<WhatsappConversationView> self(this);
        onSave = [self, id] {
            if (self) QCoro::connect(self->saveMedia(id), self.data(), [] {});
        };
    }
    openPicturePage(picture, std::move(onSave));
}

QCoro::Task<> WhatsappConversationView::saveMedia(qint64 messageId) {
    using namespace conversation_view_texts;
    const InboxMessageEntity* found = m_thread.find(messageId);
    if (!found || !hasSavableMedia(*found)) co_return;
    const InboxMessageEntity message = *found;
    QPointer<WhatsappConversationView> self(this);
    LoadingHold hold(this);
    // Always from the server: the file saved is the one it holds now.
    const std::optional<QByteArray> bytes =
        co_await api::APICaller::instance().inbox().getInboxMediaBytes(messageId);
    hold.release();
    if (!self) co_return;
    if (!bytes || bytes->isEmpty()) {
        toastErrorShow(mediaUnavailable.text());
        co_return;
    }
    const std::optional<bool> written =
        saveBytes(*bytes, suggestedFileName(message, QDateTime::currentDateTime()));
    if (!self || !written) co_return;
    if (*written)
        toastSuccessShow(saved.text());
    else
        toastErrorShow(couldNotSave.text());
}

// ---- files ----

QCoro::Task<> WhatsappConversationView::showAttachSheet() {
    using namespace conversation_view_texts;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    if (channelOf(*m_conversation) == Channel::ChatBox) {
        co_await pickAndSend(PickKind::Photo);
        co_return;
    }
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("attachSheet"));
    body->setMinimumWidth(look::attachSheetWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto chosen = std::make_shared<int>(-1);
    QList<QPushButton*> entries;
    const auto entry = [&](IconGlyph icon, const QString& text, const QString& subtitle) {
        // The style's text colour; a faint shade while pressed.
        ButtonLook entryLook{.pressedFill = look::dialogTextButtonHover};
        entryLook.paddingX = look::attachEntryPadding;
        entryLook.paddingY = look::attachEntryPadding;
        entryLook.textAlign = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        entryLook.font = look::attachEntryFont();
        entryLook.icon = icon;
        entryLook.iconSize = look::composerIcon;
        entryLook.iconColor = look::whatsappGreen;
        QPushButton* button =
            lookButton(subtitle.isEmpty() ? text : text + QLatin1Char('\n') + subtitle, entryLook, body);
        button->setObjectName(QStringLiteral("attachEntry%1").arg(entries.size()));
        button->setIconSize(QSize(look::composerIcon, look::composerIcon));
        column->addWidget(button);
        entries.append(button);
    };
    entry(imageIcon, S::current().WHATSAPP_INBOX_attachPhoto(), {});
    entry(videoIcon, video.text(), videoHint.text());
    entry(fileIcon, S::current().WHATSAPP_INBOX_attachDocument(), {});
    entry(pasteIcon, pasteEntry.text(), pasteHint.text());
    AlertDialog* dialog = customAlertDialog({body}, this, clipIcon, S::current().WHATSAPP_INBOX_attach());
    if (!dialog) co_return;
    for (int i = 0; i < entries.size(); ++i)
        connect(entries[i], &QPushButton::clicked, dialog, [dialog, chosen, i] {
            *chosen = i; // the sheet closes first
            dialog->closeDialog();
        });
    entries.front()->setFocus();
    co_await untilClosed(dialog);
    if (!self) co_return;
    switch (*chosen) {
    case 0:
        co_await pickAndSend(PickKind::Photo);
        break;
    case 1:
        co_await pickAndSend(PickKind::Video);
        break;
    case 2:
        co_await pickAndSend(PickKind::Document);
        break;
    case 3:
        co_await pasteFromClipboard(true);
        break;
    default:
        break;
    }
}

QCoro::Task<> WhatsappConversationView::pickAndSend(PickKind kind) {
    QList<platform::FileTypeGroup> groups;
    switch (kind) {
    case PickKind::Photo:
        groups = {platform::FileDialogs::pictures(S::current().FILES_images())};
        break;
    case PickKind::Video:
        groups = {{conversation_view_texts::video.text(), {"mp4", "3gp"}}};
        break;
    case PickKind::Document:
        groups = {
            {S::current().WHATSAPP_INBOX_attachDocument(), {"pdf", "doc", "docx", "xls", "xlsx", "txt"}}};
        break;
    }
    const QStringList files = platform::FileDialogs::current().openFiles(groups, false);
    if (files.isEmpty()) co_return;
    const std::optional<PastedFile> file = readLocalFile(files.first());
    if (!file) co_return;
    if (!mediaSizeAllowed(file->length)) {
        toastErrorShow(S::current().WHATSAPP_INBOX_fileTooLarge());
        co_return;
    }
    // Picked files go at once: the composer's text is their caption.
    sendMedia(file->bytes, file->name, mimeForExtension(extensionOfName(file->name)));
}

QCoro::Task<> WhatsappConversationView::handleIncomingFile(PastedFile file) {
    using namespace conversation_view_texts;
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    if (!incomingFileAccepted(channelOf(*m_conversation), file.mimeType)) {
        toastErrorShow(onlyWhatsApp.text());
        co_return;
    }
    if (!m_windowOpen) {
        toastErrorShow(S::current().WHATSAPP_INBOX_windowExpired());
        co_return;
    }
    if (!mediaSizeAllowed(file.length)) {
        toastErrorShow(S::current().WHATSAPP_INBOX_fileTooLarge());
        co_return;
    }
    const std::optional<QString> caption = co_await confirmAttachment(file);
    if (!self || !caption) co_return;
    sendMedia(file.bytes, file.name, file.mimeType, *caption);
}

QCoro::Task<std::optional<QString>> WhatsappConversationView::confirmAttachment(PastedFile file) {
    using namespace conversation_view_texts;
    const QString typed = m_input->toPlainText().trimmed();
    // The file (its picture, else its name) and its size over the caption, which starts as the composer's
    // text; Enter in the caption sends as the button does.
    const auto build = [file = std::move(file), typed](FormDialog& form) -> FormCheck<QString> {
        QWidget* body = form.content();
        const QImage picture = file.isImage() ? QImage::fromData(file.bytes) : QImage();
        if (!picture.isNull()) {
            auto* preview = new QLabel(body);
            preview->setObjectName(QStringLiteral("attachmentPreview"));
            preview->setAlignment(Qt::AlignCenter);
            preview->setPixmap(
                QPixmap::fromImage(picture.scaled(look::attachmentDialogWidth, look::attachmentPreviewHeight,
                                                  Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            form.addWidget(preview);
        } else {
            auto* named = new QWidget(body);
            auto* row = new QHBoxLayout(named);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new IconView(fileIcon, look::documentIcon, look::whatsappGreen, named));
            QLabel* name = plainText(named);
            name->setWordWrap(true);
            name->setText(file.name);
            row->addWidget(name, 1);
            form.addWidget(named);
        }
        QLabel* size = plainText(body);
        size->setObjectName(QStringLiteral("attachmentSize"));
        size->setText(file.name + QStringLiteral(" · ") + humanSize(file.length));
        size->setFont(look::documentHintFont());
        size->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        form.addWidget(size);
        auto* captionField = new ComposerField(body);
        captionField->setObjectName(QStringLiteral("attachmentCaption"));
        captionField->setPlaceholderText(captionHint.text());
        captionField->setPlainText(typed);
        form.addWidget(captionField);
        captionField->onSubmit = [save = QPointer<QAbstractButton>(form.saveButton())] {
            if (save) save->click();
        };
        captionField->setFocus();
        captionField->moveCursor(QTextCursor::End);
        return [captionField]() -> Checked<QString> { return captionField->toPlainText(); };
    };
    co_return co_await showFormDialog<QString>(this, [] { return sendAttachment.text(); }, build,
                                               {.icon = clipIcon,
                                                .width = look::attachmentDialogWidth,
                                                .saveText = [] { return send.text(); },
                                                .saveName = QStringLiteral("attachmentSend"),
                                                .cancelName = QStringLiteral("attachmentCancel")});
}

QCoro::Task<> WhatsappConversationView::pasteFromClipboard(bool fromSheet) {
    QPointer<WhatsappConversationView> self(this);
    const std::optional<PastedFile> file = readClipboardFile(QDateTime::currentDateTime());
    if (!file) {
        // Ctrl+V without a file pastes text into the composer as usual; only the sheet's entry says so.
        if (fromSheet) toastInfoShow(conversation_view_texts::clipboardEmpty.text());
        co_return;
    }
    co_await handleIncomingFile(*file);
}

QCoro::Task<> WhatsappConversationView::dropFiles(QList<QUrl> files) {
    if (files.isEmpty()) co_return;
    if (files.size() > 1) toastInfoShow(conversation_view_texts::oneAtATime.text());
    const QUrl first = files.first();
    std::optional<PastedFile> file = first.isLocalFile() ? readLocalFile(first.toLocalFile()) : std::nullopt;
    if (!file) {
        toastErrorShow(S::current().WHATSAPP_INBOX_sendFailed());
        co_return;
    }
    co_await handleIncomingFile(*file);
}

void WhatsappConversationView::sendMedia(QByteArray bytes, QString fileName, QString mime,
                                         std::optional<QString> captionOverride, bool voice) {
    const QString caption = (captionOverride ? *captionOverride : m_input->toPlainText()).trimmed();
    const std::optional<qint64> replyTo = m_replyTo ? m_replyTo->id : std::nullopt;
    const qint64 temporaryId = m_temporaryIds.next();
    m_thread.appendTemporary(optimisticMediaMessage(temporaryId, conversationId(), mime, caption, replyTo,
                                                    QDateTime::currentDateTimeUtc()));
    if (!captionOverride) m_input->clear();
    m_localMedia.insert(temporaryId, bytes);
    if (mime.startsWith(QLatin1String("image/"))) {
        const QImage picture = QImage::fromData(bytes);
        if (!picture.isNull()) m_context.localPictures.insert(temporaryId, picture);
    }
    m_replyTo.reset();
    redrawThread();
    redrawComposer();
    scrollToBottom(true);
    QCoro::connect(sendMediaInBackground(temporaryId, std::move(bytes), std::move(fileName), std::move(mime),
                                         caption, replyTo, voice),
                   this, [] {});
}

QCoro::Task<> WhatsappConversationView::sendMediaInBackground(qint64 temporaryId, QByteArray bytes,
                                                              QString fileName, QString mime, QString caption,
                                                              std::optional<qint64> replyToMessageId,
                                                              bool voice) {
    QPointer<WhatsappConversationView> self(this);
    api::MediaReplyRequest reply{.conversationId = conversationId(),
                                 .bytes = std::move(bytes),
                                 .fileName = std::move(fileName),
                                 .contentType = std::move(mime),
                                 .caption = caption.isEmpty() ? std::nullopt : std::optional(caption),
                                 .replyToMessageId = replyToMessageId,
                                 .voice = voice};
    const auto response =
        co_await api::APICaller::instance().inbox().sendConversationMediaReply(std::move(reply));
    if (!self) co_return;
    completeSend(temporaryId, response);
}

void WhatsappConversationView::setDragOver(bool over) {
    m_dragOver = over;
    m_dropLayer->setGeometry(m_dropTarget->rect());
    m_dropLayer->setVisible(over);
    if (over) m_dropLayer->raise();
}

void WhatsappConversationView::placePlayers() {
    ThreadView* view = m_threadView;
    const ThreadModel& model = view->threadModel();
    QSet<qint64> shown;
    const QRect sight = view->viewport()->rect();
    const QModelIndex top = view->indexAt(QPoint(0, 0));
    for (int r = top.isValid() ? top.row() : 0; r < model.rows().size(); ++r) {
        const QModelIndex index = model.index(r);
        const QRect rowRect = view->rowRect(index);
        if (rowRect.top() > sight.bottom()) break;
        if (!rowRect.intersects(sight)) continue;
        const BubbleGeometry g = ThreadDelegate::geometry(model, r, rowRect.width());
        if (g.mediaKind != BubbleGeometry::Media::Audio && g.mediaKind != BubbleGeometry::Media::Video)
            continue;
        const InboxMessageEntity& m = model.message(model.row(r));
        const qint64 id = m.id.value_or(0);
        QPointer<MessagePlayer>& player = m_players[id];
        if (!player) {
            player = g.mediaKind == BubbleGeometry::Media::Audio
                         ? static_cast<MessagePlayer*>(
                               new InboxAudioBubble(conversationId(), id, m.mediaMimeType, view->viewport()))
                         : new InboxVideoBubble(conversationId(), id, m.mediaMimeType, view->viewport());
            // One that stops playing out of sight goes.
            connect(player, &MessagePlayer::playingChanged, this, [this](bool playing) {
                if (!playing) QTimer::singleShot(0, this, &WhatsappConversationView::placePlayers);
            });
        }
        player->setGeometry(g.media.translated(rowRect.topLeft()));
        player->show();
        shown.insert(id);
    }
    // Out of sight a player goes, with its media player; one that plays stays and goes on playing.
    for (auto it = m_players.begin(); it != m_players.end();) {
        MessagePlayer* player = it.value();
        if (!player || (!shown.contains(it.key()) && !player->playing()) || !m_thread.find(it.key())) {
            if (player) {
                player->hide();
                player->release();
                player->deleteLater();
            }
            it = m_players.erase(it);
            continue;
        }
        if (!shown.contains(it.key())) player->hide();
        ++it;
    }
}

// ---- voice notes ----

QCoro::Task<> WhatsappConversationView::startRecording() {
    using namespace conversation_view_texts;
    if (m_recording || m_recordStarting || PageAccess::currentPageIsReadOnly()) co_return;
    platform::VoiceRecorder& recorder = platform::VoiceRecorder::current();
    if (!recorder.microphoneAllowed()) {
        toastErrorShow(microphoneRefused.text());
        co_return;
    }
    m_recordStarting = true;
    m_recordFlac = recorder.supportsFlac();
    m_recordPath = voiceRecordingPath(m_recordFlac ? QStringLiteral("flac") : QStringLiteral("wav"));
    platform::VoiceRecordingSettings settings;
    settings.flac = m_recordFlac;
    const bool started = !m_recordPath.isEmpty() && recorder.start(m_recordPath, settings);
    m_recordStarting = false;
    if (!started) {
        if (!m_recordPath.isEmpty()) QFile::remove(m_recordPath);
#ifdef Q_OS_WIN
        toastErrorShow(microphoneWindows.text());
#else
        toastErrorShow(microphoneOther.text());
#endif
        co_return;
    }
    m_input->clearFocus();
    m_recording = true;
    m_recordElapsed = 0;
    m_showEmoji = false;
    redrawComposer();
    Clock::start(*m_recordTimer, look::recordingTickMs);
}

void WhatsappConversationView::tickRecording() {
    if (!m_recording) return;
    ++m_recordElapsed;
    redrawComposer();
    // The dot fades out on odd seconds and back on even ones.
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_recordDot->graphicsEffect())) {
        auto* fade = new QPropertyAnimation(effect, "opacity", effect);
        fade->setDuration(Clock::realInterval(look::recordingDotFadeMs));
        fade->setEndValue(m_recordElapsed % 2 ? look::recordingDotDim : 1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (m_recordElapsed >= kLongestVoiceNoteSeconds) QCoro::connect(stopRecordingAndSend(), this, [] {});
}

void WhatsappConversationView::endRecordingUi(bool notify) {
    m_recordTimer->stop();
    m_recording = false;
    if (notify) redrawComposer();
}

QCoro::Task<> WhatsappConversationView::stopRecordingAndSend() {
    using namespace conversation_view_texts;
    if (!m_recording) co_return;
    QPointer<WhatsappConversationView> self(this);
    const int elapsed = m_recordElapsed;
    const bool flac = m_recordFlac;
    const QString expected = m_recordPath;
    endRecordingUi(); // the composer comes back at once; a tick meanwhile finds nothing to do
    const std::optional<QString> path = co_await platform::VoiceRecorder::current().stop();
    std::optional<QByteArray> bytes = path ? readVoiceRecording(*path) : std::nullopt;
    if (!expected.isEmpty()) QFile::remove(expected);
    if (!self) co_return;
    if (!bytes || bytes->isEmpty()) {
        toastErrorShow(recordingNotSaved.text());
    } else if (elapsed < kShortestVoiceNoteSeconds) {
        toastInfoShow(recordingTooShort.text());
    } else if (!mediaSizeAllowed(bytes->size())) {
        toastErrorShow(S::current().WHATSAPP_INBOX_fileTooLarge());
    } else {
        const VoiceNoteFile file = voiceNoteFile(flac);
        sendMedia(std::move(*bytes), file.fileName, file.mimeType, QString(), true);
    }
}

void WhatsappConversationView::discardRecording(bool notify) {
    if (!m_recording) return;
    endRecordingUi(notify);
    platform::VoiceRecorder::current().cancel();
    if (!m_recordPath.isEmpty()) QFile::remove(m_recordPath);
}

// ---- the contact's name ----

QCoro::Task<> WhatsappConversationView::openContactEditor() {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const ContactEditor editor = contactEditorHook();
    const QString phone = m_conversation->contactPhone.value_or(QString());
    std::optional<ContactRowEntity> contact;
    if (editor && !phone.isEmpty()) {
        LoadingHold hold(this);
        api::ContactsRequest request;
        request.search = phone;
        request.pageSize = 20;
        const auto found = co_await api::APICaller::instance().templates().getContacts(request);
        hold.release();
        if (!self) co_return;
        const QList<ContactRowEntity> items = !found.failed() && found.entity()
                                                  ? found.entity()->items.value_or(QList<ContactRowEntity>{})
                                                  : QList<ContactRowEntity>{};
        for (const ContactRowEntity& c : items)
            if (c.id && c.id == m_conversation->contactId) {
                contact = c;
                break;
            }
        if (!contact)
            for (const ContactRowEntity& c : items)
                if (c.phoneNumber == phone) {
                    contact = c;
                    break;
                }
    }
    if (!contact) {
        co_await openRenameDialog();
        co_return;
    }
    const std::optional<ContactRowEntity> saved = co_await editor(this, *contact);
    if (!self || !saved || saved->displayName == m_conversation->contactName) co_return;
    m_conversation->contactName = saved->displayName;
    redrawHeader();
    // The editor has said "Saved"; the conversation's own name follows without a word.
    const QString name = saved->displayName.value_or(QString());
    co_await api::APICaller::instance().inbox().updateContactName(conversationId(), name);
}

QCoro::Task<> WhatsappConversationView::openRenameDialog() {
    using namespace conversation_view_texts;
    QPointer<WhatsappConversationView> self(this);
    const std::function<FormCheck<QString>(FormDialog&)> build =
        [this](FormDialog& form) -> FormCheck<QString> {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("renameContact"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        CustomTextField::Options options =
            outlinedField({}, m_conversation->contactPhone.value_or(QString()));
        options.text = m_conversation->contactName.value_or(QString());
        auto* box = new CustomTextField(std::move(options), body);
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("contactNameField"));
        field->setMaxLength(look::contactNameMaxLength);
        column->addWidget(box);
        QLabel* counter = plainText(body);
        counter->setAlignment(Qt::AlignRight);
        counter->setFont(look::renameHintFont());
        counter->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        const auto count = [counter, field] {
            counter->setText(
                QStringLiteral("%1/%2").arg(field->text().size()).arg(look::contactNameMaxLength));
        };
        count();
        connect(field, &QLineEdit::textChanged, counter, count);
        column->addWidget(counter);
        QLabel* hint = plainText(body);
        hint->setWordWrap(true);
        hint->setFont(look::renameHintFont());
        hint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        hint->setText(renameHint.text());
        column->addWidget(hint);
        form.addWidget(body);
        field->selectAll();
        return [field] { return Checked<QString>(field->text()); };
    };
    const std::optional<QString> typed =
        co_await showFormDialog<QString>(this, [] { return contactName.text(); }, build,
                                         {.icon = pencilIcon,
                                          .width = look::renameDialogWidth,
                                          .saveName = QStringLiteral("renameSave"),
                                          .cancelName = QStringLiteral("renameCancel")});
    if (!self || !typed) co_return;
    const QString name = typed->trimmed();
    const std::optional<QString> previous = m_conversation->contactName;
    m_conversation->contactName = name.isEmpty() ? std::nullopt : std::optional(name);
    redrawHeader();
    const auto response =
        co_await api::APICaller::instance().inbox().updateContactName(conversationId(), name);
    if (!self) co_return;
    if (response.success() == true) {
        toastSuccessShow(nameSaved.text());
        co_return;
    }
    m_conversation->contactName = previous;
    redrawHeader();
    if (!transportFailure(response))
        toastErrorShow(response.message().isEmpty() ? nameNotSaved.text() : response.message());
}

// ---- forwarding ----

QCoro::Task<> WhatsappConversationView::forwardSelected() {
    if (m_forwarding || PageAccess::currentPageIsReadOnly()) co_return;
    const QList<qint64> ids = m_selectionOrder;
    if (ids.isEmpty()) co_return;
    QPointer<WhatsappConversationView> self(this);
    const std::optional<QList<InboxConversationEntity>> targets =
        co_await showForwardPicker(this, int(ids.size()));
    if (!self || !targets || targets->isEmpty()) co_return;
    QList<qint64> targetIds;
    for (const InboxConversationEntity& c : *targets)
        if (c.id) targetIds.append(*c.id);
    if (targetIds.isEmpty()) co_return;
    m_forwarding = true;
    redrawHeader();
    LoadingHold hold(this);
    const auto response = co_await api::APICaller::instance().inbox().forwardMessages(ids, targetIds);
    std::optional<ForwardResultEntity> result =
        response.entity() ? std::optional(*response.entity()) : std::nullopt;
    if (self && result) co_await forwardFromDevice(*result);
    hold.release();
    if (!self) co_return;
    m_forwarding = false;
    clearSelection(); // whatever the outcome
    if (!transportFailure(response)) reportForwardResult(result, response.message());
}

QCoro::Task<> WhatsappConversationView::forwardFromDevice(ForwardResultEntity& result) {
    QPointer<WhatsappConversationView> self(this);
    if (!result.results) co_return;
    QHash<qint64, std::optional<QByteArray>> read; // each source medium is read from the cache once
    for (qsizetype i = 0; i < result.results->size(); ++i) {
        ForwardResultItemEntity item = (*result.results)[i];
        if (item.success == true || item.mediaUnavailable != true || !item.sourceMessageId) continue;
        const qint64 source = *item.sourceMessageId;
        const InboxMessageEntity* found = m_thread.find(source);
        if (!item.conversationId || !found) continue;
        const InboxMessageEntity m = *found;
        if (!read.contains(source))
            read.insert(source, MediaCache::instance().cachedBytes(conversationId(), source));
        const std::optional<QByteArray> bytes = read.value(source);
        if (!bytes) {
            item.error = conversation_view_texts::goneFromWhatsApp.text();
            (*result.results)[i] = item;
            continue;
        }
        api::MediaReplyRequest again{.conversationId = *item.conversationId,
                                     .bytes = *bytes,
                                     .fileName = forwardFileName(m),
                                     .contentType = m.mediaMimeType ? *m.mediaMimeType
                                                                    : fallbackMimeForType(m.messageType),
                                     .caption = m.messageType == 4 ? std::nullopt : m.body};
        const auto sent =
            co_await api::APICaller::instance().inbox().sendConversationMediaReply(std::move(again));
        if (!self) co_return;
        if (sent.success() == true) {
            item.success = true;
            item.error.reset();
            result.sent = result.sent.value_or(0) + 1;
            result.failed = qMax<qint64>(0, result.failed.value_or(1) - 1);
        } else if (!sent.message().isEmpty()) {
            item.error = sent.message();
        }
        (*result.results)[i] = item;
    }
}

void WhatsappConversationView::reportForwardResult(const std::optional<ForwardResultEntity>& result,
                                                   const QString& message) {
    using namespace conversation_view_texts;
    QList<ForwardResultItemEntity> failures;
    if (result && result->results)
        for (const ForwardResultItemEntity& item : *result->results)
            if (item.success != true) failures.append(item);
    const qint64 sent = result ? result->sent.value_or(0) : 0;
    if (result && failures.isEmpty() && sent > 0) {
        toastSuccessShow(forwarded.text());
        return;
    }
    if (failures.isEmpty()) {
        toastErrorShow(message.isEmpty() ? couldNotForward.text() : message);
        return;
    }
    const qint64 failed = result->failed.value_or(failures.size());
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("forwardResult"));
    body->setFixedWidth(look::forwardResultWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel* line = plainText(body);
    line->setObjectName(QStringLiteral("forwardResultLine"));
    line->setWordWrap(true);
    line->setText(l10n::arabicInterface()
                      ? QStringLiteral("تم إرسال %1، وتعذّر %2.").arg(sent).arg(failed)
                      : QStringLiteral("%1 sent, %2 could not be sent.").arg(sent).arg(failed));
    column->addWidget(line);
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    for (const ForwardResultItemEntity& item : failures) {
        auto* row = new QHBoxLayout;
        row->addWidget(new IconView(warnIcon, look::menuIcon, look::dangerRed, list), 0, Qt::AlignTop);
        QLabel* text = plainText(list);
        text->setObjectName(QStringLiteral("forwardFailure"));
        text->setWordWrap(true);
        text->setFont(look::forwardResultFont());
        text->setText(item.conversationName.value_or(QString()) + QStringLiteral(": ") +
                      item.error.value_or(QString()));
        row->addWidget(text, 1);
        rows->addLayout(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll);
    auto* okButton = new QPushButton(ok.text());
    okButton->setObjectName(QStringLiteral("forwardResultOk"));
    AlertDialogOptions options;
    options.actions = {okButton};
    AlertDialog* dialog = customAlertDialog({body}, this, forwardIcon, forwardResult.text(), options);
    if (dialog) connect(okButton, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
}

// ---- tags ----

} // namespace velmora::inbox
