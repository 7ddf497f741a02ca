#pragma once

// Every error toast shown while it lives, with where the window was (`where`, the open route): a
// walk through the screens fails on a toast nobody asked for.

#include "ui/toasts.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

#include <functional>

namespace velmora::test {

class ErrorToasts : public QObject {
public:
    explicit ErrorToasts(std::function<QString()> where)
        : m_where(std::move(where)) {
        qApp->installEventFilter(this);
    }
    ~ErrorToasts() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* toast = qobject_cast<ToastCard*>(watched); toast && toast->kind() == ToastKind::error)
                seen << m_where() + QStringLiteral(": ") + toast->message();
        return false;
    }
    QStringList seen;

private:
    std::function<QString()> m_where;
};

} // namespace velmora::test
