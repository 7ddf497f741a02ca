#include "features/conversation_fixture.h"
#include "features/inbox/media_cache.h"
#include "features/inbox/media_files.h"
#include "features/inbox/media_players.h"
#include "features/inbox/media_rules.h"
#include "features/inbox/picture_page.h"
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

#include <qcoro/qcorotask.h>

namespace velmora::test {
namespace conversation_media_test {

using inbox::WhatsappConversationView;
using Routes = testbackend::InboxRoutes;

const QString kMedia = QString::fromLatin1(Routes::kMediaPath);

InboxMessageEntity mediaMessage(std::optional<qint64> id, qint64 type, std::optional<QString> mime,
                                std::optional<QString> fileName = std::nullopt) {
    InboxMessageEntity m;
    m.id = id;
    m.messageType = type;
    m.mediaMimeType = std::move(mime);
    m.fileName = std::move(fileName);
    return m;
}

TEST(ConversationMediaRules, SuggestedNamesAreCleanedAndGetTheirExtension) {
    const QDateTime now(QDate(2024, 5, 1), QTime(13, 45, 10));
    struct Case {
        const char* fileName;
        const char* mime;
        qint64 type;
        const char* expected;
    };
    const Case cases[] = {
        {"a/b:c.txt", "text/plain", 3, "a_b_c.txt"},
        {"report", "application/pdf", 3, "report.pdf"},
        {"photo.jpeg", "image/jpeg", 1, "photo.jpeg"},
        {"archive.backup7z", "application/zip", 3, "archive.backup7z.zip"},
        {"  tab\there?.pdf ", "application/pdf", 3, "tab_here_.pdf"},
        {"", "image/jpeg", 1, "Velmora-2024-05-01-13-45-10.jpg"},
        {"", nullptr, 4, "Velmora-2024-05-01-13-45-10.mp3"},
        {"", "application/x-unknown", 3, "Velmora-2024-05-01-13-45-10"},
    };
    for (const Case& c : cases) {
        const InboxMessageEntity m =
            mediaMessage(9, c.type, c.mime ? std::optional(QString::fromUtf8(c.mime)) : std::nullopt,
                         QString::fromUtf8(c.fileName));
        EXPECT_EQ(inbox::suggestedFileName(m, now), QString::fromUtf8(c.expected)) << c.fileName;
    }
    // A message with a time of its own is named after it, in local time.
    InboxMessageEntity timed = mediaMessage(9, 1, QStringLiteral("image/png"));
    const QDateTime local(QDate(2023, 12, 31), QTime(23, 59, 58));
    timed.messageTimestamp = local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_EQ(inbox::suggestedFileName(timed, now), "Velmora-2023-12-31-23-59-58.png");
}

TEST(ConversationMediaRules, TypesNamesAndSizes) {
    EXPECT_EQ(inbox::extensionForMime(QStringLiteral("application/vnd.openxmlformats-officedocument."
                                                     "spreadsheetml.sheet"),
                                      3),
              ".xlsx");
    EXPECT_EQ(inbox::extensionForMime(QStringLiteral("TEXT/CSV"), 3), ".csv");
    EXPECT_EQ(inbox::extensionForMime(std::nullopt, 7), ".jpg");
    EXPECT_EQ(inbox::extensionForMime(std::nullopt, 2), ".mp4");
    EXPECT_EQ(inbox::extensionForMime(std::nullopt, 6), "");

    EXPECT_EQ(inbox::cacheExtensionFor(QStringLiteral("AUDIO/OGG; codecs=opus")), ".ogg");
    EXPECT_EQ(inbox::cacheExtensionFor(QStringLiteral("audio/aac")), ".m4a");
    EXPECT_EQ(inbox::cacheExtensionFor(QStringLiteral("audio/mp4")), ".m4a");
    EXPECT_EQ(inbox::cacheExtensionFor(std::nullopt), ".bin");
    EXPECT_EQ(inbox::cacheExtensionFor(QStringLiteral("application/pdf")), ".bin");

    EXPECT_EQ(inbox::mimeForExtension(QStringLiteral("PDF")), "application/pdf");
    EXPECT_EQ(inbox::mimeForExtension(QStringLiteral("mp4")), "video/mp4");
    EXPECT_EQ(inbox::mimeForExtension(QStringLiteral("report")), "application/octet-stream");
    // The clipboard knows no video: a copied clip travels as a document.
    EXPECT_EQ(inbox::clipboardMimeForExtension(QStringLiteral(".mp4")), "application/octet-stream");
    EXPECT_EQ(inbox::clipboardMimeForExtension(QStringLiteral(".PNG")), "image/png");
    EXPECT_EQ(inbox::extensionOfName(QStringLiteral("a.b.docx")), "docx");
    EXPECT_EQ(inbox::extensionOfName(QStringLiteral("README")), "README");

    EXPECT_EQ(inbox::humanSize(1023), "1023 B");
    EXPECT_EQ(inbox::humanSize(1536), "2 KB");
    EXPECT_EQ(inbox::humanSize(1572864), "1.5 MB");
    EXPECT_TRUE(inbox::mediaSizeAllowed(16777216));
    EXPECT_FALSE(inbox::mediaSizeAllowed(16777217));

    InboxMessageEntity sheet = mediaMessage(
        42, 3, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    EXPECT_EQ(inbox::forwardFileName(sheet), "forward-42.xlsx");
    EXPECT_EQ(inbox::fallbackMimeForType(4), "audio/ogg");
}

TEST(ConversationMediaRules, OnlyServerMediaThatStillStandsCanBeSaved) {
    EXPECT_TRUE(inbox::hasSavableMedia(mediaMessage(5, 1, {})));
    EXPECT_TRUE(inbox::hasSavableMedia(mediaMessage(5, 7, {})));
    EXPECT_FALSE(inbox::hasSavableMedia(mediaMessage(-1, 1, {}))); // not sent yet
    EXPECT_FALSE(inbox::hasSavableMedia(mediaMessage(std::nullopt, 3, {})));
    EXPECT_FALSE(inbox::hasSavableMedia(mediaMessage(5, 6, {}))); // a location
    EXPECT_FALSE(inbox::hasSavableMedia(mediaMessage(5, 0, {})));
    InboxMessageEntity revoked = mediaMessage(5, 3, {});
    revoked.isDeleted = true;
    EXPECT_FALSE(inbox::hasSavableMedia(revoked));
}

TEST(ConversationMediaRules, AThreadPictureIsDecodedToTheSquareItShows) {
    QTemporaryDir folder;
    // A wide picture: red left quarter, green middle, blue right quarter.
    QImage wide(800, 400, QImage::Format_RGB32);
    wide.fill(Qt::green);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 200; ++x) {
            wide.setPixel(x, y, qRgb(255, 0, 0));
            wide.setPixel(799 - x, y, qRgb(0, 0, 255));
        }
    const QString widePath = folder.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(widePath));
    const QImage square = inbox::squarePicture(widePath, 100);
    ASSERT_EQ(square.size(), QSize(100, 100));
    // The middle is kept: green across, the quarters cut away.
    EXPECT_EQ(square.pixelColor(2, 50), QColor(Qt::green));
    EXPECT_EQ(square.pixelColor(97, 50), QColor(Qt::green));

    // A small picture stays its size; a file that holds no picture gives nothing.
    const QString smallPath = folder.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(QImage(60, 30, QImage::Format_RGB32).save(smallPath));
    EXPECT_EQ(inbox::squarePicture(smallPath, 100).size(), QSize(60, 30));
    const QString textPath = folder.filePath(QStringLiteral("text.jpg"));
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    EXPECT_TRUE(inbox::squarePicture(textPath, 100).isNull());
}

class ConversationMediaTest : public ConversationTest {
protected:
    void SetUp() override {
        ConversationTest::SetUp();
        platform::FileDialogs::setCurrent(&dialogs);
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        ConversationTest::TearDown();
    }
    QString cached(qint64 conversation, qint64 message, const char* extension) const {
        return dataFolder.path() +
               QStringLiteral("/whatsapp_media/conv_%1/msg_%2").arg(conversation).arg(message) +
               QLatin1String(extension);
    }
    int mediaRequests(qint64 messageId) const {
        int n = 0;
        for (const auto& r : backend.requestsTo(kMedia))
            n += r.query == QStringLiteral("messageId=%1").arg(messageId);
        return n;
    }
    platform::FakeFileDialogs dialogs;
};

TEST_F(ConversationMediaTest, AMediumIsDownloadedOnceIntoItsFileAndSharedWhileItLoads) {
    auto& cache = inbox::MediaCache::instance();
    routes.media.insert(901, {"JPEGBYTES", "image/jpeg"});
    auto first = cache.file(77, 901, QStringLiteral("image/jpeg"));
    auto second = cache.file(77, 901, QStringLiteral("image/jpeg"));
    const std::optional<QString> a = QCoro::waitFor(std::move(first));
    const std::optional<QString> b = QCoro::waitFor(std::move(second));
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, cached(77, 901, ".jpg"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(mediaRequests(901), 1);
    // Found on disk later, without asking again.
    EXPECT_EQ(QCoro::waitFor(cache.file(77, 901, QStringLiteral("image/jpeg"))), a);
    EXPECT_EQ(mediaRequests(901), 1);
    EXPECT_EQ(cache.cachedBytes(77, 901), QByteArray("JPEGBYTES"));

    // Audio is kept as ".mp3" whatever its type.
    routes.media.insert(902, {"OGG", "audio/ogg"});
    EXPECT_EQ(QCoro::waitFor(cache.file(77, 902, QStringLiteral("audio/ogg"), true)),
              cached(77, 902, ".mp3"));
}

TEST_F(ConversationMediaTest, AFailedDownloadIsTriedAgainAndEmptyFilesCountAsMissing) {
    auto& cache = inbox::MediaCache::instance();
    EXPECT_FALSE(QCoro::waitFor(cache.file(77, 12, QStringLiteral("image/png"))));
    EXPECT_FALSE(QFile::exists(cached(77, 12, ".png")));
    routes.media.insert(12, {"PNG12", "image/png"});
    EXPECT_TRUE(QCoro::waitFor(cache.file(77, 12, QStringLiteral("image/png"))));
    EXPECT_EQ(mediaRequests(12), 2);

    // Message 1 never reads the file of message 12; an empty file is no file; nothing is downloaded.
    EXPECT_FALSE(cache.cachedBytes(77, 1));
    QFile empty(cached(77, 1, ".jpg"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(cache.cachedBytes(77, 1));
    EXPECT_EQ(mediaRequests(1), 0);
    routes.media.insert(1, {"ONE", "image/jpeg"});
    EXPECT_EQ(QCoro::waitFor(cache.file(77, 1, QStringLiteral("image/jpeg"))), cached(77, 1, ".jpg"));
    EXPECT_EQ(cache.cachedBytes(77, 1), QByteArray("ONE"));

    // Bytes the dashboard holds are written without a download.
    cache.put(77, 33, "SENTVIDEO", QStringLiteral("video/mp4"));
    EXPECT_EQ(QCoro::waitFor(cache.file(77, 33, QStringLiteral("video/mp4"))), cached(77, 33, ".mp4"));
    EXPECT_EQ(mediaRequests(33), 0);
}

TEST_F(ConversationMediaTest, SavingDownloadsAgainAndWritesWhereThePersonChose) {
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    const QString target = dataFolder.path() + QStringLiteral("/chosen.pdf");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file of the same place, longer than nothing");
    old.close();
    dialogs.saveAs = target;
    QCoro::waitFor(screen->saveMedia(4007));
    ASSERT_EQ(dialogs.suggestedNames, QStringList{"size-guide.pdf"});
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), routes.media.value(4007).bytes);
    EXPECT_EQ(toastText(), "Saved");
    EXPECT_EQ(mediaRequests(4007), 1);

    // Cancelled: nothing is said. Gone from the server: no dialog.
    dialogs.saveAs.reset();
    QCoro::waitFor(screen->saveMedia(4004));
    EXPECT_EQ(dialogs.suggestedNames.size(), 2);
    QCoro::waitFor(screen->saveMedia(4010));
    EXPECT_EQ(dialogs.suggestedNames.size(), 2);
    EXPECT_EQ(toastText(), "Media unavailable");
    // A folder that cannot be written.
    dialogs.saveAs = dataFolder.path() + QStringLiteral("/missing/folder/x.pdf");
    QCoro::waitFor(screen->saveMedia(4007));
    EXPECT_EQ(toastText(), "Could not save the file");
}

TEST_F(ConversationMediaTest, PicturesLoadOnceWhenDrawnAndAMissingOneShowsUnavailable) {
    app->resize(1200, 2400); // the whole thread in sight
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    const auto& pictures = screen->threadView()->threadModel().context().pictures;
    using State = inbox::ThreadContext::Picture::State;
    EXPECT_TRUE(waitFor([&] {
        return pictures.value(4010).state == State::Failed && pictures.value(4004).state == State::Ready;
    }));
    // Drawn again and again, looked up once.
    for (int i = 0; i < 3; ++i)
        screen->threadView()->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(mediaRequests(4004), 1);
    EXPECT_EQ(mediaRequests(4010), 1);
    EXPECT_TRUE(QFile::exists(cached(77, 4004, ".jpg")));

    // The picture opens full-window with its Save; an unavailable one opens nothing.
    qsizetype index = 0;
    while (screen->thread().messages()[index].id != 4004)
        ++index;
    screen->openMedia(index);
    auto* page = shownScreen<inbox::PicturePage>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->saveButton());
    EXPECT_EQ(page->saveButton()->toolTip(), "Save");
}

TEST_F(ConversationMediaTest, RowsKeepTheirHeightsAsTheirMediaArriveAndTheThreadStaysAtItsEnd) {
    app->resize(1400, 900);
    WhatsappConversationView* screen = open(77);
    ASSERT_TRUE(screen);
    inbox::ThreadView* view = screen->threadView();
    const inbox::ThreadModel& model = view->threadModel();
    const auto heights = [&] {
        QList<int> out;
        for (int r = 0; r < model.rows().size(); ++r)
            out.append(inbox::ThreadDelegate::geometry(model, r, view->viewport()->width()).height);
        return out;
    };
    const QList<int> before = heights();
    const auto& pictures = model.context().pictures;
    using State = inbox::ThreadContext::Picture::State;
    // The last picture has failed, the voice note and the video above it are fetched.
    ASSERT_TRUE(waitFor([&] {
        const auto bubbles = view->viewport()->findChildren<inbox::MessagePlayer*>();
        return pictures.value(4010).state == State::Failed && bubbles.size() == 2 &&
               std::all_of(bubbles.begin(), bubbles.end(),
                           [](auto* b) { return b->state() == inbox::PlayerState::Ready; });
    }));
    QApplication::processEvents();
    EXPECT_EQ(heights(), before);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    // No player is made before a play.
    EXPECT_TRUE(players.isEmpty());
}

// However its parts arrive (the messages, the stage history, the pictures in sight and the players), a
// conversation is laid out once, and its thread stands at its end; nothing lays it out again later.
TEST_F(ConversationMediaTest, AConversationIsLaidOutOnceHoweverItsPartsArrive) {
    app->resize(1400, 900);
    using State = inbox::ThreadContext::Picture::State;
    const char* const lastParts[] = {nullptr, Routes::kMessagesPath, Routes::kHistoryPath};
    for (const char* last : lastParts) {
        SCOPED_TRACE(last ? last : "as they come");
        // The program's 300 ms last 1.5 s: a late history is late on a slow machine too.
        const ScopedClockScale slow(5.0);
        const auto gate = std::make_shared<testbackend::AnswerGate>();
        testbackend::TestBackend::Handler route;
        if (last) {
            route = backend.handler(QStringLiteral("GET"), QString::fromLatin1(last));
            backend.setHandler(QStringLiteral("GET"), QString::fromLatin1(last),
                               [route, gate](const testbackend::RecordedRequest& r) {
                                   testbackend::Answer held = route(r);
                                   held.gate = gate;
                                   return held;
                               });
        }
        auto* opened = new WhatsappConversationView(conversationRecord(77));
        QPointer<WhatsappConversationView> screen(opened);
        router().replaceAll(QStringLiteral("/whatsapp/overview"));
        router().pushBuilt(opened);
        inbox::ThreadView* view = opened->threadView();
        const inbox::ThreadModel& model = view->threadModel();
        const auto mediaShown = [&] {
            const auto bubbles = view->viewport()->findChildren<inbox::MessagePlayer*>();
            return model.context().pictures.value(4010).state == State::Failed && bubbles.size() == 2 &&
                   std::all_of(bubbles.begin(), bubbles.end(),
                               [](auto* b) { return b->state() == inbox::PlayerState::Ready; });
        };
        if (last) {
            // The others have come before.
            ASSERT_TRUE(waitFor([&] { return gate->waiting() == 1 && net::requestsUnderway() == 1; }));
            gate->release();
        }
        ASSERT_TRUE(waitFor([&] {
            const bool stageShown = std::any_of(model.rows().begin(), model.rows().end(), [](const auto& r) {
                return r.kind == inbox::ThreadRow::Kind::Stage;
            });
            return screen && !screen->loading() && stageShown && mediaShown();
        }));
        // Nothing is laid out again in the next 300 ms.
        bool later = false;
        Clock::singleShot(300, opened, [&later] { later = true; });
        ASSERT_TRUE(waitFor([&] { return later; }));
        EXPECT_EQ(view->layoutPasses(), 1);
        EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        if (last) backend.setHandler(QStringLiteral("GET"), QString::fromLatin1(last), route);
    }

    // A reaction that makes its row taller lays the rows out again.
    WhatsappConversationView* screen = shownScreen<WhatsappConversationView>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] {
        return screen->hub() && screen->hub()->state() == net::signalr::HubConnectionState::Connected;
    }));
    inbox::ThreadView* view = screen->threadView();
    const int row = view->threadModel().rowOfMessage(4006);
    const int before = view->visualRect(view->threadModel().index(row)).height();
    push("MessageReaction", Json{{"conversationId", 77}, {"messageId", 4006}, {"reaction", "👍"}});
    ASSERT_TRUE(waitFor([&] { return view->layoutPasses() == 2; }));
    EXPECT_GT(view->visualRect(view->threadModel().index(row)).height(), before);
}

} // namespace conversation_media_test
} // namespace velmora::test
