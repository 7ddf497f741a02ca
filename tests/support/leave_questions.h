#pragma once

// The discard question that a page holding typed work asks before it is left, as a test meets it: the
// questions open over the window, an answer by its button, and a menu entry as the way out.

#include "navigation/leave_guard.h"
#include "navigation/router.h"
#include "support/waits.h"
#include "ui/alert_dialogs.h"

#include <QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {

[[nodiscard]] inline QList<AlertDialog*> questionsOver(QWidget* window) {
    return window->findChildren<AlertDialog*>();
}

// Waits for a question and presses its button ("yesButton", "noButton").
inline void answerQuestion(QWidget* window, const char* button) {
    ASSERT_TRUE(waitUntilHolds([&] { return !questionsOver(window).isEmpty(); }));
    QTest::mouseClick(questionsOver(window).first()->findChild<QPushButton*>(QLatin1String(button)),
                      Qt::LeftButton);
    // The closed question goes, after what its answer queued (a left page's result reaching its opener).
    settleEvents();
}

// A menu entry: the stack replaced by the route once every page of it may be left.
inline void chooseMenuEntry(QWidget* window, const QString& route) {
    QCoro::connect(leaveAllFor(route), window, [] {});
}

// Typed work is unsaved on the page on top: choosing a menu entry twice asks one question, and "No" keeps the
// page. Call it through ASSERT_NO_FATAL_FAILURE when the test goes on with the page.
inline void expectOneQuestionAndStay(QWidget* window, const QString& route) {
    const QPointer<RoutePage> page = Router::root()->currentPage();
    chooseMenuEntry(window, route);
    chooseMenuEntry(window, route); // a second choice while the question is open asks nothing more
    ASSERT_TRUE(waitUntilHolds([&] { return !questionsOver(window).isEmpty(); }));
    EXPECT_EQ(questionsOver(window).size(), 1);
    answerQuestion(window, "noButton");
    ASSERT_TRUE(page);
    ASSERT_EQ(Router::root()->currentPage(), page.data());
}

} // namespace velmora::test
