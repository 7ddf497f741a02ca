#include "app/guarded_application.h"
#include "session/error_reporter.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

using velmora::session::ErrorReporter;

TEST(GuardedZone, EscapingExceptionsAreReportedNotFatal) {
    ErrorReporter::resetForTests();
    ErrorReporter::setSignedInCheck([] { return true; });
    QStringList messages;
    ErrorReporter::setSender(
        [&](const QString&, const QString& message, const QString&) { messages << message; });

    EXPECT_FALSE(velmora::app::runGuarded("test", [] { throw std::runtime_error("broken row 12"); }));
    EXPECT_TRUE(velmora::app::runGuarded("test", [] {}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), "std::runtime_error: broken row 12");
    ErrorReporter::resetForTests();
}
