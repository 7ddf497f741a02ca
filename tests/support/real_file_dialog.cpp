#include "support/real_file_dialog.h"

#include "support/waits.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora::test {

RealFileDialog::RealFileDialog(Answer answer, QStringList paths,
                               std::function<void(QFileDialog&)> beforeAnswer)
    : answer_(answer)
    , paths_(std::move(paths))
    , beforeAnswer_(std::move(beforeAnswer)) {
    // A look each turn of whichever loop runs: the dialog's own runs while the code that opened it waits.
    look_.setInterval(0);
    QObject::connect(&look_, &QTimer::timeout, [this] { lookForDialog(); });
    look_.start();
}

bool RealFileDialog::waitAnswered() {
    return waitUntilHolds([this] { return answered_ && (!dialog_ || !dialog_->isVisible()); });
}

void RealFileDialog::watch(QObject* object, const QString& what) {
    QObject::connect(object, &QObject::destroyed, &look_, [this, what] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const bool open = std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
            return qobject_cast<const QFileDialog*>(window) && window->isVisible();
        });
        if (open) destroyedWhileOpen_ << what;
    });
}

void RealFileDialog::lookForDialog() {
    if (answered_) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog || !dialog->isVisible()) continue;
        // A person's dialog stays on screen while its loop runs a good many turns, and what is queued
        // meanwhile (a deferred deletion, a timer of the screen under it) runs inside that loop; an answer
        // at its first turn would hide a fault that only those turns show.
        if (dialog != seen_) {
            seen_ = dialog;
            turnsSeen_ = 0;
        }
        if (++turnsSeen_ < kTurnsBeforeAnswer) return;
        answered_ = true;
        look_.stop();
        dialog_ = dialog;
        shownOver_ = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (beforeAnswer_) beforeAnswer_(*dialog);
        if (dialog_) answer(*dialog); // a look may end the dialog (its window taken away)
        return;
    }
}

void RealFileDialog::answer(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    switch (answer_) {
    case Cancel:
        if (QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "the file dialog shows no Cancel button";
            dialog.reject();
        }
        return;
    case Escape: {
        QWidget* focused = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QTest::keyClick(focused, Qt::Key_Escape);
        return;
    }
    case Open: {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QString typed;
        if (paths_.size() == 1) {
            typed = paths_.first();
        } else {
            QStringList quoted;
            for (const QString& path : paths_)
                quoted << u'"' + path + u'"';
            typed = quoted.join(u' ');
        }
        if (!name) ADD_FAILURE() << "the file dialog shows no file name field";
        if (name) name->setText(typed);
        QPushButton* accept = nullptr;
        if (buttons) {
            accept = buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                    : QDialogButtonBox::Open);
        }
        if (accept && accept->isEnabled()) {
            QTest::mouseClick(accept, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "the file dialog's accept button is missing or disabled for "
                          << typed.toStdString();
            dialog.reject();
        }
        return;
    }
    }
}

} // namespace velmora::test
