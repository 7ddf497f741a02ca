#include "features/conversation_fixture.h"
#include "features/inbox/forward_picker.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/media_players.h"
#include "platform/clipboard_source.h"
#include "platform/file_dialogs.h"
#include "platform/media_player.h"
#include "platform/voice_recorder.h"
#include "ui/alert_dialogs.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <qcoro/qcorotask.h>

namespace velmora::test {
namespace conversation_sending_test {

using inbox::WhatsappConversationView;
using Routes = testbackend::InboxRoutes;

const QString kMediaReply = QString::fromLatin1(Routes::kMediaReplyPath);
const QString kForward = QString::fromLatin1(Routes::kForwardPath);
const QString kContactName = QString::fromLatin1(Routes::kContactNamePath);

// The text parts of a sent form by name, and the file part's name and bytes.
struct SentForm {
    QMap<QString, QString> fields;
    QString fileName;
    QByteArray bytes;
};
SentForm formOf(const testbackend::RecordedRequest& request) {
    SentForm form;
    for (const testbackend::FormPart& part : request.formParts()) {
        if (part.fileName) {
            form.fileName = *part.fileName;
            form.bytes = part.body;
        } else {
            form.fields.insert(part.name, QString::fromUtf8(part.body));
        }
    }
    return form;
}

// The dialog of that body's name, once it shows.
template <class W = QWidget> W* shownPart(const QString& name) {
    W* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* w = top->findChild<W*>(name); w && w->isVisible()) found = w;
            return found != nullptr;
        },
        kWaitBoundMs);
    return found;
}

class ConversationSendTest : public ConversationTest {
protected:
    void SetUp() override {
        ConversationTest::SetUp();
        platform::FileDialogs::setCurrent(&dialogs);
        platform::ClipboardSource::setCurrent(&clipboard);
        platform::VoiceRecorder::setCurrent(&recorder);
    }
    void TearDown() override {
        ConversationTest::TearDown();
        platform::FileDialogs::setCurrent(nullptr);
        platform::ClipboardSource::setCurrent(nullptr);
        platform::VoiceRecorder::setCurrent(nullptr);
    }
    // A file of that many bytes in the test's folder.
    QString file(const QString& name, qint64 size, char fill = 'x') {
        const QString path = dataFolder.path() + QLatin1Char('/') + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(size, fill));
        return path;
    }
    int uploads() const { return int(backend.requestsTo(kMediaReply).size()); }
    SentForm lastUpload() const { return formOf(*backend.lastRequestTo(kMediaReply)); }

    platform::FakeFileDialogs dialogs;
    platform::FakeClipboardSource clipboard;
    platform::FakeVoiceRecorder recorder;
};

TEST_F(ConversationSendTest, APickedFileUpToTheLimitIsSentWithTheComposersTextAndOneByteMoreIsRefused) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    screen->composer()->setPlainText(QStringLiteral(" the full list "));
    dialogs.toOpen = {file(QStringLiteral("price-list.PDF"), 16777216)};
    QCoro::waitFor(screen->pickAndSend(WhatsappConversationView::PickKind::Document));
    ASSERT_TRUE(waitFor([&] { return uploads() == 1; }, kWaitBoundMs)); // 16 MiB through the local backend
    const SentForm sent = lastUpload();
    EXPECT_EQ(sent.fileName, "price-list.PDF");
    EXPECT_EQ(sent.bytes.size(), 16777216);
    EXPECT_EQ(sent.fields.value("contentType"), "application/pdf");
    EXPECT_EQ(sent.fields.value("caption"), "the full list");
    EXPECT_FALSE(sent.fields.contains("voice"));
    EXPECT_EQ(backend.lastRequestTo(kMediaReply)->query, "conversationId=77");
    EXPECT_TRUE(screen->composer()->toPlainText().isEmpty());
    ASSERT_EQ(dialogs.askedGroups.size(), 1);
    EXPECT_EQ(dialogs.askedGroups[0][0].extensions,
              QStringList({"pdf", "doc", "docx", "xls", "xlsx", "txt"}));

    dialogs.toOpen = {file(QStringLiteral("too-big.mp4"), 16777217)};
    QCoro::waitFor(screen->pickAndSend(WhatsappConversationView::PickKind::Video));
    EXPECT_EQ(toastText(), "File too large. Maximum size is 16 MB.");
    QApplication::processEvents();
    EXPECT_EQ(uploads(), 1);
    // The same clip picked through Video goes as a video.
    dialogs.toOpen = {file(QStringLiteral("clip.mp4"), 2048)};
    QCoro::waitFor(screen->pickAndSend(WhatsappConversationView::PickKind::Video));
    ASSERT_TRUE(waitFor([&] { return uploads() == 2; }));
    EXPECT_EQ(lastUpload().fields.value("contentType"), "video/mp4");
}

TEST_F(ConversationSendTest, PastedAndDroppedFilesFollowTheChannelAndAskForACaption) {
    WhatsappConversationView* chatBox = open(79);
    ASSERT_TRUE(chatBox);
    clipboard.paths = {file(QStringLiteral("terms.pdf"), 10)};
    QCoro::waitFor(chatBox->pasteFromClipboard());
    EXPECT_EQ(toastText(), "Attachments are only supported on WhatsApp");
    clipboard.paths = {QStringLiteral(" "), file(QStringLiteral("photo.png"), 10)};
    auto pasted = chatBox->pasteFromClipboard();
    auto* cancel = shownPart<QPushButton>(QStringLiteral("attachmentCancel"));
    ASSERT_TRUE(cancel);
    cancel->click();
    QCoro::waitFor(std::move(pasted));
    QApplication::processEvents();
    EXPECT_EQ(uploads(), 0);

    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    screen->composer()->setPlainText(QStringLiteral("stays"));
    // A copied screenshot: no file, a picture.
    clipboard.paths.clear();
    clipboard.png = routes.media.value(4004).bytes;
    auto shot = screen->pasteFromClipboard();
    auto* caption = shownPart<QPlainTextEdit>(QStringLiteral("attachmentCaption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->toPlainText(), "stays");
    EXPECT_TRUE(shownPart<QLabel>(QStringLiteral("attachmentPreview")));
    caption->clear();
    QTest::keyClick(caption, Qt::Key_Return);
    QCoro::waitFor(std::move(shot));
    ASSERT_TRUE(waitFor([&] { return uploads() == 1; }));
    SentForm sent = lastUpload();
    EXPECT_TRUE(sent.fileName.startsWith("pasted-"));
    EXPECT_TRUE(sent.fileName.endsWith(".png"));
    EXPECT_FALSE(sent.fields.contains("caption"));
    EXPECT_EQ(screen->composer()->toPlainText(), "stays");

    // Three files dropped: the first goes; its type comes from its name.
    const QList<QUrl> dropped{QUrl::fromLocalFile(file(QStringLiteral("INVOICE.PDF"), 20)),
                              QUrl::fromLocalFile(file(QStringLiteral("b.txt"), 5)),
                              QUrl::fromLocalFile(file(QStringLiteral("c.txt"), 5))};
    auto drop = screen->dropFiles(dropped);
    EXPECT_EQ(toastText(), "One file at a time — sending the first");
    auto* send = shownPart<QPushButton>(QStringLiteral("attachmentSend"));
    ASSERT_TRUE(send);
    send->click();
    QCoro::waitFor(std::move(drop));
    ASSERT_TRUE(waitFor([&] { return uploads() == 2; }));
    sent = lastUpload();
    EXPECT_EQ(sent.fileName, "INVOICE.PDF");
    EXPECT_EQ(sent.fields.value("contentType"), "application/pdf");
    EXPECT_EQ(sent.fields.value("caption"), "stays");
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, {QStringLiteral("Sara Haddad Negotiating VIP Returning"),
                               QStringLiteral("Emoji")}); // the emoji button reads "Emoji" on both pages
}

TEST_F(ConversationSendTest, AFileDraggedOverTheThreadShowsTheDropLayerUnlessMessagesAreSelected) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file(QStringLiteral("a.pdf"), 3))});
    const QPoint middle = screen->dropTarget()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->dropTarget(), &enter);
    EXPECT_TRUE(screen->dragOver());
    EXPECT_TRUE(screen->dropLayer()->isVisible());
    QDragLeaveEvent leave;
    QApplication::sendEvent(screen->dropTarget(), &leave);
    EXPECT_FALSE(screen->dropLayer()->isVisible());

    screen->startSelection(4006);
    QDragEnterEvent again(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->dropTarget(), &again);
    EXPECT_FALSE(screen->dragOver());
}

TEST_F(ConversationSendTest, AVoiceNoteGoesAloneAsFlacOrWavAndIsRefusedUnderASecond) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    screen->composer()->setPlainText(QStringLiteral("keep me"));
    const ScopedClockScale fast(0.002); // a second of the recording lasts 2 ms
    QCoro::waitFor(screen->startRecording());
    ASSERT_TRUE(screen->recording());
    EXPECT_TRUE(screen->recordingStrip()->isVisible());
    EXPECT_FALSE(screen->composer()->isVisible());
    const QString firstFile = recorder.recordingPath;
    EXPECT_FALSE(firstFile.contains("velmora_voice_"));
    ASSERT_EQ(recorder.started.size(), 1);
    EXPECT_TRUE(recorder.started[0].flac);
    EXPECT_EQ(recorder.started[0].sampleRate, 16000);
    EXPECT_EQ(recorder.started[0].channels, 1);
    QCoro::waitFor(screen->stopRecordingAndSend());
    EXPECT_EQ(toastText(), "Recording too short");
    EXPECT_FALSE(QFile::exists(firstFile));
    EXPECT_TRUE(screen->composer()->isVisible());

    QCoro::waitFor(screen->startRecording());
    ASSERT_TRUE(waitFor([&] { return screen->recordedSeconds() >= 2; }));
    QCoro::waitFor(screen->stopRecordingAndSend());
    ASSERT_TRUE(waitFor([&] { return uploads() == 1; }));
    SentForm sent = lastUpload();
    EXPECT_EQ(sent.fileName, "voice-note.flac");
    EXPECT_EQ(sent.fields.value("contentType"), "audio/flac");
    EXPECT_EQ(sent.fields.value("voice"), "true");
    EXPECT_FALSE(sent.fields.contains("caption"));
    EXPECT_EQ(sent.bytes, recorder.fixture);
    EXPECT_EQ(screen->composer()->toPlainText(), "keep me");
    EXPECT_FALSE(QFile::exists(recorder.recordingPath));

    // Without FLAC, WAV; left running it turns red at 4:30 and sends itself at 5:00.
    recorder.flac = false;
    QCoro::waitFor(screen->startRecording());
    ASSERT_TRUE(waitFor([&] { return screen->recordedSeconds() >= 270 || !screen->recording(); }));
    if (screen->recordedSeconds() == 270) {
        EXPECT_EQ(screen->recordingClock()->text(), "4:30");
        EXPECT_TRUE(screen->recordingClock()->styleSheet().contains(look::css(look::dangerRed)));
    }
    ASSERT_TRUE(waitFor([&] { return uploads() == 2; }));
    EXPECT_FALSE(screen->recording());
    EXPECT_EQ(screen->recordedSeconds(), 300);
    sent = lastUpload();
    EXPECT_EQ(sent.fileName, "voice-note.wav");
    EXPECT_EQ(sent.fields.value("contentType"), "audio/wav");
}

TEST_F(ConversationSendTest, ARecordingEndsWithoutSendingWhenDiscardedClosedOrRefused) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    recorder.allowed = false;
    QCoro::waitFor(screen->startRecording());
    EXPECT_EQ(toastText(), "Microphone access was not allowed");
    recorder.allowed = true;
    recorder.starts = false;
    QCoro::waitFor(screen->startRecording());
    EXPECT_FALSE(screen->recording());
    EXPECT_TRUE(toastText().startsWith("Couldn't access the microphone."));

    recorder.starts = true;
    QCoro::waitFor(screen->startRecording());
    screen->discardButton()->click();
    EXPECT_FALSE(screen->recording());
    EXPECT_EQ(recorder.cancels, 1);
    // The window closing ends it too, and so does the screen's closing.
    QCoro::waitFor(screen->startRecording());
    Json closed = routes.conversation(77, false);
    closed["windowOpen"] = false;
    push("ConversationUpserted", closed);
    ASSERT_TRUE(waitFor([&] { return !screen->recording(); }));
    EXPECT_EQ(recorder.cancels, 2);
    WhatsappConversationView* other = open(80);
    ASSERT_TRUE(other);
    delete other;
    QApplication::processEvents();
    EXPECT_EQ(uploads(), 0);
}

TEST_F(ConversationSendTest, ForwardingEndsTheSelectionAndResendsLostMediaFromTheCache) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    screen->startSelection(4006);
    screen->toggleSelect(4003);
    screen->toggleSelect(4004);
    EXPECT_EQ(screen->selectionOrder(), QList<qint64>({4006, 4003, 4004}));
    EXPECT_TRUE(screen->forwardButton()->isVisible());

    auto forward = screen->forwardSelected();
    auto* picker = shownPart<inbox::ForwardPicker>(QStringLiteral("forwardPicker"));
    ASSERT_TRUE(picker);
    ASSERT_TRUE(waitFor([&] { return !picker->loading(); }));
    for (const InboxConversationEntity& c : picker->conversations())
        if (c.id == 79 || c.id == 80) picker->toggle(c, true);
    EXPECT_EQ(picker->forwardButton()->text(), "Forward (2)");
    picker->forwardButton()->click();
    QCoro::waitFor(std::move(forward));
    EXPECT_EQ(toastText(), "Forwarded");
    EXPECT_FALSE(screen->selectionMode());
    const Json body = backend.lastRequestTo(kForward)->json();
    EXPECT_EQ(body["MessageIds"], Json::array({4006, 4003, 4004}));
    EXPECT_EQ(body["TargetConversationIds"], Json::array({79, 80}));

    // WhatsApp lost 4010's picture and it was never drawn here: the result says why.
    const auto forwardLost = [&] {
        screen->startSelection(4010);
        auto again = screen->forwardSelected();
        auto* next = shownPart<inbox::ForwardPicker>(QStringLiteral("forwardPicker"));
        ASSERT_TRUE(next);
        ASSERT_TRUE(waitFor([&] { return !next->loading(); }));
        for (const InboxConversationEntity& c : next->conversations())
            if (c.id == 80) next->toggle(c, true);
        next->forwardButton()->click();
        QCoro::waitFor(std::move(again));
    };
    forwardLost();
    auto* line = shownPart<QLabel>(QStringLiteral("forwardResultLine"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "0 sent, 1 could not be sent.");
    auto* failure = shownPart<QLabel>(QStringLiteral("forwardFailure"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->text().startsWith("Lina Mansour: No longer on WhatsApp's servers"));
    auto* ok = shownPart<QPushButton>(QStringLiteral("forwardResultOk"));
    ASSERT_TRUE(ok);
    ok->click();
    EXPECT_EQ(uploads(), 0);

    // Once this computer holds it, it goes from here.
    inbox::MediaCache::instance().put(77, 4010, "KEPTJPEG", QStringLiteral("image/jpeg"));
    forwardLost();
    EXPECT_EQ(toastText(), "Forwarded");
    ASSERT_EQ(uploads(), 1);
    EXPECT_EQ(backend.lastRequestTo(kMediaReply)->query, "conversationId=80");
    const SentForm sent = lastUpload();
    EXPECT_EQ(sent.fileName, "forward-4010.jpg");
    EXPECT_EQ(sent.bytes, "KEPTJPEG");
    EXPECT_FALSE(sent.fields.contains("voice"));
}

// A chat whose 24-hour window has closed takes no forwarded text, as its own composer takes none: the
// result names it with the reason, the chats whose window is open get the message, and the closed one's
// thread stays as it was.
TEST_F(ConversationSendTest, AForwardLeavesOutAChatWhoseWindowHasClosedAndSaysWhy) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    ASSERT_FALSE(routes.conversation(78, false)["windowOpen"].get<bool>());
    const Json closedThread = routes.threads["78"];
    const size_t openThread = routes.threads["80"].size();
    screen->startSelection(4006);
    auto forward = screen->forwardSelected();
    auto* picker = shownPart<inbox::ForwardPicker>(QStringLiteral("forwardPicker"));
    ASSERT_TRUE(picker);
    ASSERT_TRUE(waitFor([&] { return !picker->loading(); }));
    for (const InboxConversationEntity& c : picker->conversations())
        if (c.id == 78 || c.id == 80) picker->toggle(c, true);
    picker->forwardButton()->click();
    auto* line = shownPart<QLabel>(QStringLiteral("forwardResultLine"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "1 sent, 1 could not be sent.");
    auto* failure = shownPart<QLabel>(QStringLiteral("forwardFailure"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(),
              "Omar Khalil: The 24-hour reply window has closed: send an approved template.");
    shownPart<QPushButton>(QStringLiteral("forwardResultOk"))->click();
    QCoro::waitFor(std::move(forward));
    EXPECT_EQ(routes.threads["78"], closedThread);
    EXPECT_EQ(routes.threads["80"].size(), openThread + 1);
    EXPECT_EQ(uploads(), 0);
}

// In a narrow window the forward sheet is as wide as the window gives it: its header, count, search,
// rows (a long name ends with "…") and Forward bar all stand inside the window, none cut at either edge.
TEST_F(ConversationSendTest, TheForwardSheetFitsANarrowWindow) {
    routes.conversations.push_back(
        Json{{"id", 120}, {"contactName", std::string(60, 'W')}, {"channel", 1}, {"windowOpen", true}});
    const struct {
        const char* language;
        int width;
    } cases[] = {{"ar", 460}, {"en", 460}, {"ar", 360}, {"en", 1400}};
    for (const auto& c : cases) {
        const std::string when = std::string(c.language) + " " + std::to_string(c.width);
        showIn(c.language, c.width);
        WhatsappConversationView* screen = open(77);
        ASSERT_TRUE(screen) << when;
        screen->startSelection(4006);
        auto forward = screen->forwardSelected();
        auto* picker = shownPart<inbox::ForwardPicker>(QStringLiteral("forwardPicker"));
        ASSERT_TRUE(picker) << when;
        ASSERT_TRUE(waitFor([&] { return !picker->loading(); })) << when;
        settleEvents();
        QWidget* window = picker->window();
        ASSERT_EQ(window->width(), c.width) << when;
        QWidget* rows = picker->list()->viewport();
        int checked = 0;
        for (QWidget* part : picker->findChildren<QWidget*>()) {
            if (!part->isVisible()) continue;
            const QRect at(part->mapTo(window, QPoint(0, 0)), part->size());
            const std::string what =
                when + " " + part->metaObject()->className() + " " + part->objectName().toStdString();
            EXPECT_GE(at.left(), 0) << what;
            EXPECT_LE(at.right(), window->width() - 1) << what;
            // A row below the list's end is scrolled to, not cut by the window.
            if (!rows->isAncestorOf(part)) {
                EXPECT_GE(at.top(), 0) << what;
                EXPECT_LE(at.bottom(), window->height() - 1) << what;
            }
            ++checked;
        }
        EXPECT_GT(checked, 20) << when;
        EXPECT_EQ(picker->list()->horizontalScrollBar()->maximum(), 0) << when;
        // The rows are as wide as the list shows them.
        for (QWidget* row : rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (row->isVisible()) EXPECT_LE(row->geometry().right(), rows->width() - 1) << when;
        EXPECT_EQ(picker->width(), std::min(c.width - 2 * (look::dialogInsetSide + look::dialogPadding),
                                            look::forwardPickerWidth))
            << when;
        ASSERT_TRUE(waitFor([&] { return app->findChild<AlertDialog*>() != nullptr; }));
        app->findChild<AlertDialog*>()->closeDialog();
        QCoro::waitFor(std::move(forward));
        screen->clearSelection();
    }
}

TEST_F(ConversationSendTest, TheForwardPickerTakesTenChatsAndShowsOnlyTheNewestSearch) {
    for (qint64 id = 100; id < 112; ++id)
        routes.conversations.push_back(
            Json{{"id", id}, {"contactName", "Customer " + std::to_string(id)}, {"windowOpen", id % 2 == 0}});
    EXPECT_EQ(inbox::forwardCountText(1), "1 message selected");
    EXPECT_EQ(inbox::forwardCountText(3), "3 messages selected");
    inbox::ForwardPicker picker(3);
    ASSERT_TRUE(waitFor([&] { return !picker.loading(); }));
    int ticked = 0;
    for (const InboxConversationEntity& c : picker.conversations())
        if (ticked < 10 && picker.toggle(c, true)) ++ticked;
    EXPECT_EQ(picker.chosen().size(), 10);
    EXPECT_FALSE(picker.toggle(picker.conversations().back(), true));
    EXPECT_EQ(toastText(), "You can forward to at most 10 chats");
    EXPECT_EQ(picker.chosen().size(), 10);
    EXPECT_TRUE(picker.toggle(picker.chosen().front(), false));
    EXPECT_TRUE(picker.toggle(picker.conversations().back(), true));

    // The older search answers last: its rows do not replace the newer one's.
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    backend.once("POST", QString::fromLatin1(Routes::kConversationsPath), [&gate] {
        testbackend::Answer slow = testbackend::Answer::envelope(Json::array({Json{{"id", 1}}}));
        slow.gate = gate;
        return slow;
    }());
    picker.search()->setText(QStringLiteral("Sara"));
    emit picker.search()->returnPressed();
    QCoreApplication::processEvents();
    picker.search()->setText(QStringLiteral("Omar"));
    emit picker.search()->returnPressed();
    ASSERT_TRUE(waitFor([&] { return !picker.loading(); }));
    gate->release();
    finishRequests();
    ASSERT_EQ(picker.conversations().size(), 1);
    EXPECT_EQ(picker.conversations()[0].id, 78);
    // Ticked before the search: still chosen.
    EXPECT_EQ(picker.chosen().size(), 10);
}

TEST_F(ConversationSendTest, TheForwardPickerSaysSoWhenASearchFindsNoChatAndListsTheNextFinds) {
    inbox::ForwardPicker picker(1);
    picker.show();
    ASSERT_TRUE(waitFor([&] { return !picker.loading(); }));
    ASSERT_FALSE(picker.conversations().isEmpty());
    EXPECT_TRUE(picker.list()->isVisible());
    EXPECT_FALSE(picker.emptyText()->isVisible());

    picker.search()->setText(QStringLiteral("nobody-is-called-this"));
    picker.load();
    ASSERT_TRUE(waitFor([&] { return !picker.loading(); }));
    EXPECT_TRUE(picker.conversations().isEmpty());
    EXPECT_FALSE(picker.list()->isVisible());
    EXPECT_TRUE(picker.emptyText()->isVisible());
    EXPECT_EQ(picker.emptyText()->text(), "No conversations");

    picker.search()->clear();
    picker.load();
    ASSERT_TRUE(waitFor([&] { return !picker.loading(); }));
    EXPECT_TRUE(picker.list()->isVisible());
    EXPECT_FALSE(picker.emptyText()->isVisible());
}

TEST_F(ConversationSendTest, ARenameShowsAtOnceAndComesBackWhenRefused) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    // The server takes its time: the new name shows before it answers.
    testbackend::Answer slowly = testbackend::Answer::envelope(routes.conversation(77, false));
    auto gate = std::make_shared<testbackend::AnswerGate>();
    slowly.gate = gate;
    backend.once("POST", kContactName, slowly);
    auto rename = screen->openRenameDialog();
    auto* field = shownPart<QLineEdit>(QStringLiteral("contactNameField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->maxLength(), 100);
    EXPECT_EQ(field->placeholderText(), "+962791234567");
    field->setText(QStringLiteral("  Sara H.  "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return screen->titleLabel()->text() == "Sara H."; }));
    gate->release();
    QCoro::waitFor(std::move(rename));
    EXPECT_EQ(backend.lastRequestTo(kContactName)->json(),
              Json({{"ConversationId", 77}, {"Name", "Sara H."}}));
    EXPECT_EQ(toastText(), "Name saved");

    testbackend::Answer refused = testbackend::Answer::envelope(nullptr, false, "Name not allowed");
    gate = std::make_shared<testbackend::AnswerGate>();
    refused.gate = gate;
    backend.once("POST", kContactName, refused);
    rename = screen->openRenameDialog();
    field = shownPart<QLineEdit>(QStringLiteral("contactNameField"));
    ASSERT_TRUE(field);
    field->clear(); // empty: the phone stands in
    auto* save = shownPart<QPushButton>(QStringLiteral("renameSave"));
    ASSERT_TRUE(save);
    save->click();
    EXPECT_TRUE(waitFor([&] { return screen->titleLabel()->text() == "+962791234567"; }));
    gate->release();
    QCoro::waitFor(std::move(rename));
    EXPECT_EQ(screen->titleLabel()->text(), "Sara H.");
    EXPECT_EQ(toastText(), "Name not allowed");
}

TEST_F(ConversationSendTest, AClickOnTheNameOpensOneRenameDialog) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->titleLabel(), Qt::LeftButton);
    auto* field = shownPart<QLineEdit>(QStringLiteral("contactNameField"));
    ASSERT_TRUE(field);
    const auto openDialogs = [] {
        int open = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (const QLineEdit* each : top->findChildren<QLineEdit*>(QStringLiteral("contactNameField")))
                open += each->isVisible() ? 1 : 0;
        return open;
    };
    QApplication::processEvents();
    EXPECT_EQ(openDialogs(), 1);
    // One Escape closes it: no second copy waits under it to put the old name back.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return openDialogs() == 0; }));
}

TEST_F(ConversationSendTest, TheContactEditorRenamesTheConversationWhenItFindsTheContact) {
    backend.setHandler("POST", "/api/v1/Messaging/WhatsAppContacts/GetContacts",
                       [](const testbackend::RecordedRequest&) {
                           return testbackend::Answer::envelope(
                               Json{{"items", Json::array({Json{{"id", 999}, {"phoneNumber", "+1"}},
                                                           Json{{"id", 501},
                                                                {"displayName", "Sara Haddad"},
                                                                {"phoneNumber", "+962791234567"}}})}});
                       });
    std::optional<ContactRowEntity> edited;
    WhatsappConversationView::setContactEditor(
        [&edited](QWidget*, ContactRowEntity contact) -> QCoro::Task<std::optional<ContactRowEntity>> {
            edited = contact;
            contact.displayName = QStringLiteral("Sara from Amman");
            co_return contact;
        });
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    QCoro::waitFor(screen->openContactEditor());
    WhatsappConversationView::setContactEditor({});
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id, 501);
    EXPECT_EQ(screen->titleLabel()->text(), "Sara from Amman");
    EXPECT_EQ(backend.lastRequestTo(kContactName)->json()["Name"], "Sara from Amman");
}

TEST_F(ConversationSendTest, OneVoiceNotePlaysAtATimeAndAPlayerIsMadeOnlyToPlay) {
    routes.media.insert(9101, {"A", "audio/ogg"});
    routes.media.insert(9102, {"B", "audio/ogg"});
    inbox::InboxAudioBubble first(77, 9101, QStringLiteral("audio/ogg"));
    inbox::InboxAudioBubble second(77, 9102, QStringLiteral("audio/ogg"));
    inbox::InboxAudioBubble lost(77, 9103, QStringLiteral("audio/ogg"));
    first.show();
    second.show();
    lost.show();
    using inbox::PlayerState;
    ASSERT_TRUE(waitFor([&] {
        return first.state() == PlayerState::Ready && second.state() == PlayerState::Ready &&
               lost.state() == PlayerState::Failed;
    }));
    // Shown and fetched, but no player yet.
    EXPECT_TRUE(players.isEmpty());
    EXPECT_EQ(lost.failedLabel()->text(), "Audio");
    auto& coordinator = inbox::InboxMediaCoordinator::instance();

    first.playButton()->click();
    ASSERT_EQ(players.size(), 1);
    EXPECT_TRUE(players[0]->source.toLocalFile().endsWith("/conv_77/msg_9101.mp3"));
    EXPECT_FALSE(players[0]->isPlaying); // plays once loaded
    players[0]->finishLoading(65000);
    EXPECT_TRUE(players[0]->isPlaying);
    second.playButton()->click();
    ASSERT_EQ(players.size(), 2);
    players[1]->finishLoading(3000);
    EXPECT_FALSE(players[0]->isPlaying);
    EXPECT_EQ(coordinator.active(), &second);
    second.playButton()->click();
    EXPECT_EQ(coordinator.active(), nullptr);
    first.playButton()->click();
    EXPECT_TRUE(players[0]->isPlaying);
    EXPECT_FALSE(players[1]->isPlaying);
    // Played to the end: back at the start, ready to play again.
    players[0]->reachEnd();
    EXPECT_FALSE(players[0]->isPlaying);
    EXPECT_EQ(players[0]->at, 0);
    EXPECT_EQ(first.timeLabel()->text(), "01:05");
    EXPECT_EQ(coordinator.active(), nullptr);

    // Released while playing: it stops, resigns and its player goes; the next play makes another.
    first.playButton()->click();
    EXPECT_EQ(coordinator.active(), &first);
    const QUrl file = players[0]->source;
    first.release();
    EXPECT_FALSE(players[0]);
    EXPECT_EQ(first.player(), nullptr);
    EXPECT_EQ(coordinator.active(), nullptr);
    EXPECT_FALSE(first.playing());
    EXPECT_EQ(first.timeLabel()->text(), "01:05");
    first.playButton()->click();
    ASSERT_EQ(players.size(), 3);
    EXPECT_EQ(players[2]->source, file);
}

TEST_F(ConversationSendTest, AVideoDrawsItsPictureOnlyWhilePlayedAndAMissingOneIsUnavailable) {
    routes.media.insert(9105, {"CLIP", "video/mp4"});
    inbox::InboxVideoBubble video(77, 9105, QStringLiteral("video/mp4"));
    inbox::InboxVideoBubble missing(77, 9104, QStringLiteral("video/mp4"));
    video.show();
    missing.show();
    const QSize box = video.wantedSize();
    ASSERT_TRUE(waitFor([&] {
        return video.state() == inbox::PlayerState::Ready && missing.state() == inbox::PlayerState::Failed;
    }));
    EXPECT_EQ(missing.failedLabel()->text(), "Video unavailable");
    // Every state takes the same box.
    EXPECT_EQ(video.wantedSize(), box);
    EXPECT_EQ(missing.wantedSize(), box);
    EXPECT_EQ(video.videoView(), nullptr);
    EXPECT_TRUE(players.isEmpty());
    video.playButton()->click();
    ASSERT_EQ(players.size(), 1);
    ASSERT_TRUE(video.videoView());
    players[0]->finishLoading(4000, QSize(640, 480));
    EXPECT_TRUE(players[0]->isPlaying);
    EXPECT_EQ(video.wantedSize(), box);
    video.release();
    EXPECT_EQ(video.videoView(), nullptr);
    EXPECT_FALSE(players[0]);
}

} // namespace conversation_sending_test
} // namespace velmora::test
