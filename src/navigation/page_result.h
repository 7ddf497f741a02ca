#pragma once

// Waiting for a pushed page's close result. The navigator deletes a closed page right after it closes, and
// a wait queued on the page itself would be dropped together with the page, so that the opener never
// heard the answer: the result goes through an object of its own, which lives until the opener has it.

#include <QCoroTask>
#include <QObject>
#include <QVariant>

namespace velmora {

class RoutePage;

class PageResult : public QObject {
    Q_OBJECT
public:
    explicit PageResult(RoutePage* page);
    [[nodiscard]] const QVariant& result() const { return m_result; }

signals:
    void arrived();

private:
    void finish();

    QVariant m_result;
    bool m_done = false;
};

// The result the page closed with; an invalid value when it was replaced or deleted without one, or when
// there is no page.
[[nodiscard]] QCoro::Task<QVariant> closeResultOf(RoutePage* page);

} // namespace velmora
