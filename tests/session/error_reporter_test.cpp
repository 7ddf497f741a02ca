#include "session/error_reporter.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

using velmora::session::ErrorReporter;

namespace {

struct Sent {
    QString details, message, source;
};

class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorReporter::resetForTests();
        ErrorReporter::setSignedInCheck([this] { return signedIn; });
        ErrorReporter::setSender([this](const QString& d, const QString& m, const QString& s) {
            sent.push_back({d, m, s});
        });
    }
    void TearDown() override { ErrorReporter::resetForTests(); }
    bool signedIn = true;
    std::vector<Sent> sent;
};

} // namespace

TEST_F(ErrorReporterTest, OneReportPerFaultWhateverItsNumbers) {
    ErrorReporter::reportZoneError("RangeError", "index 3 out of range 0..2");
    ErrorReporter::reportZoneError("RangeError", "index 7 out of range 0..12");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].source, "UncaughtError");
    EXPECT_EQ(sent[0].message, "RangeError: index 3 out of range 0..2");
    EXPECT_EQ(ErrorReporter::keyOf("UncaughtError", "RangeError", "index 3 out of range 0..2"),
              "UncaughtError|RangeError|index # out of range #..#");
}

TEST_F(ErrorReporterTest, SignedOutFaultsAreNeitherSentNorCounted) {
    signedIn = false;
    ErrorReporter::reportZoneError("StateError", "bad state");
    EXPECT_TRUE(sent.empty());
    signedIn = true;
    ErrorReporter::reportZoneError("StateError", "bad state");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ErrorReporterTest, AtMostThirtyPerRun) {
    for (int i = 0; i < 31; ++i)
        ErrorReporter::report("UncaughtError", QStringLiteral("Fault%1x").arg(QChar(u'a' + i)), "x");
    EXPECT_EQ(sent.size(), 30u);
}

TEST_F(ErrorReporterTest, LongLinesAreCutButDetailsKeepEverything) {
    const QString line(400, u'x');
    QStringList stack;
    for (int i = 0; i < 100; ++i)
        stack << QStringLiteral("#%1 frame").arg(i);
    ErrorReporter::report("UncaughtError", "Error", line + "\nsecond line", stack.join(u'\n'),
                          "while painting");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, "Error: " + QString(150, u'x'));
    const QStringList details = sent[0].details.split(u'\n');
    EXPECT_EQ(details.first(), "context: while painting");
    EXPECT_EQ(details[1], line);
    EXPECT_EQ(details.size(), 1 + 2 + 40);
    EXPECT_EQ(details.last(), "#39 frame");
}

TEST_F(ErrorReporterTest, ASenderThatThrowsIsSwallowed) {
    ErrorReporter::setSender(
        [](const QString&, const QString&, const QString&) { throw std::runtime_error("offline"); });
    EXPECT_NO_THROW(ErrorReporter::report("UncaughtError", "Error", "boom"));
}

TEST_F(ErrorReporterTest, ToolkitWarningsAboutTheMachineAreNotFaults) {
    ErrorReporter::install();
    struct Case {
        const char* category;
        const char* message;
        bool reported;
    };
    const Case cases[] = {
        {"default", "QLayout: Attempting to add QLayout \"\" to QWidget \"\", which already has a layout",
         true},
        {"default", "QPainter::begin: Paint device returned engine == 0, type: 2", true},
        {"default", "PulseAudioService: pa_context_connect() failed", false},
        {"default", "No audio device detected", false},
        {"qt.multimedia.ffmpeg", "Could not open the audio output", false},
        {"qt.qpa.xcb", "could not connect to display", false},
        {"default", "QPixmap::scaled: Pixmap is a null pixmap", false},
        {"default", "Unable to detect a web browser to launch 'https://pay.example/checkout?session=s1'",
         false},
    };
    for (const Case& c : cases) {
        sent.clear();
        const QLoggingCategory category(c.category);
        qCWarning(category).noquote() << c.message;
        EXPECT_EQ(sent.size(), c.reported ? 1u : 0u) << c.message;
        if (c.reported && !sent.empty()) {
            EXPECT_EQ(sent[0].source, ErrorReporter::kToolkitSource);
        }
    }
}
