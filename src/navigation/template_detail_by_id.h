#pragma once

// The template detail route opened by id alone (a deep link, a notification): loads the template, then
// shows its detail screen; a template the server does not have leaves for the template list.

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class QStackedLayout;

namespace velmora {

class TemplateDetailById : public QWidget {
    Q_OBJECT
public:
    explicit TemplateDetailById(qint64 templateId, QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    // The detail screen once the template has arrived.
    [[nodiscard]] QWidget* detail() const { return m_detail; }

private:
    QCoro::Task<> load();

    qint64 m_templateId;
    bool m_loading = true;
    QStackedLayout* m_stack;
    QPointer<QWidget> m_detail;
};

} // namespace velmora
