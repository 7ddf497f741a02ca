#include "ui/button_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace velmora {
namespace button_keys_detail {

class EnterOnButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return pressButtonOnEnter(watched, event) || QObject::eventFilter(watched, event);
    }
};

} // namespace button_keys_detail

bool pressButtonOnEnter(QObject* target, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier || key->isAutoRepeat()) return false;
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) return false;
    // A native dialog's push buttons answer Enter themselves.
    if (qobject_cast<QDialog*>(button->window())) return false;
    button->click();
    return true;
}

void answerEnterOnButtons() {
    static button_keys_detail::EnterOnButtons* watch = nullptr;
    if (watch || !qApp) return;
    watch = new button_keys_detail::EnterOnButtons(qApp);
    qApp->installEventFilter(watch);
}

void submitOnEnter(QWidget* form, QAbstractButton* submit) {
    for (QLineEdit* input : form->findChildren<QLineEdit*>())
        QObject::connect(input, &QLineEdit::returnPressed, submit, [submit] {
            if (submit->isEnabled()) submit->click();
        });
}

} // namespace velmora
