#pragma once

// The fixture of a test that opens Qt's own file dialog by each of an area's ways (a row of the test's
// `Way` table) and closes it by Cancel, by Escape and by Open (or Save) with a real file of its own folder:
//
//     class CatalogueDialogs : public FileDialogWays<ProductsTest, Way> { ... };
//     TEST_P(CatalogueDialogs, WhatTheDialogWasOpenedFromOutlivesIt) {
//         const auto& [way, answer] = GetParam();
//         RealFileDialog dialog(answer, {folder.filePath("logo.png")});
//         press(button, button->rect().center());
//         ...
//     }
//     INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueDialogs, everyAnswer(kWays), wayAndAnswerName<Way>);

#include "platform/file_dialogs.h"
#include "support/real_file_dialog.h"

#include <QPoint>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace velmora::test {

template <class Way> using WayAndAnswer = std::tuple<Way, RealFileDialog::Answer>;

template <class Base, class Way>
class FileDialogWays : public Base, public ::testing::WithParamInterface<WayAndAnswer<Way>> {
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(folder.isValid());
        platform::FileDialogs::setCurrent(nullptr); // Qt's own dialog, with its loop
    }

    // A click as a merchant's: pressed and released over the widget.
    static void press(QWidget* widget, QPoint at) {
        QTest::mouseMove(widget, at);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    static void press(QWidget* widget) { press(widget, widget->rect().center()); }

    QTemporaryDir folder;
};

// Each way under each answer.
template <class Way, std::size_t N> auto everyAnswer(const Way (&ways)[N]) {
    return ::testing::Combine(
        ::testing::ValuesIn(ways),
        ::testing::Values(RealFileDialog::Cancel, RealFileDialog::Escape, RealFileDialog::Open));
}

// "<way's name><answer>".
template <class Way> std::string wayAndAnswerName(const ::testing::TestParamInfo<WayAndAnswer<Way>>& info) {
    static const char* const answers[] = {"Cancel", "Escape", "Open"};
    return std::string(std::get<0>(info.param).name) + answers[std::get<1>(info.param)];
}

} // namespace velmora::test
