#pragma once

// A detail or an editor opened by its id alone (a deep link, a notification, a search result): a spinner
// while the record loads, then the screen built from the record. A record the server does not have
// leaves for the parent list with "The item you opened no longer exists"; a failed load leaves without a
// word of its own, as its call has shown the error. A route builder returns it when it has no record at
// hand:
//
//     if (!entity.isValid())
//         return loadById<WhatsappTemplateEntity>(
//             QStringLiteral("/whatsapp/templates"),
//             [id] { return api::APICaller::instance().templates().getWhatsAppTemplate(id); },
//             [id](const WhatsappTemplateEntity& record) { return new TemplateDetail(id, record); });

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace velmora {

// What a load by id found: a failure (already shown), nothing, or the record.
struct ByIdOutcome {
    bool failed = false;
    QVariant record; // invalid: the server has no such record
};

class LoadById : public QWidget {
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<ByIdOutcome>()>;
    using Build = std::function<QWidget*(const QVariant& record)>;

    LoadById(QString parentRoute, Load fetch, Build build, QWidget* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    // The screen once the record has arrived.
    [[nodiscard]] QWidget* detail() const { return m_detail; }

private:
    QCoro::Task<> load();

    QString m_parentRoute;
    Load m_load;
    Build m_build;
    bool m_loading = true;
    QStackedLayout* m_stack;
    QPointer<QWidget> m_detail;
};

namespace load_by_id {
template <class E, class Fetch> QCoro::Task<ByIdOutcome> fetch(Fetch call) {
    const auto response = co_await call();
    if (response.failed()) co_return ByIdOutcome{.failed = true};
    if (!response.entity()) co_return ByIdOutcome{};
    co_return ByIdOutcome{.record = QVariant::fromValue(*response.entity())};
}
} // namespace load_by_id

// `fetch` returns the call's reply (awaited: failed(), entity()); `build` makes the screen of the record.
template <class E, class Fetch, class Build>
LoadById* loadById(QString parentRoute, Fetch fetch, Build build, QWidget* parent = nullptr) {
    return new LoadById(
        std::move(parentRoute), [fetch] { return load_by_id::fetch<E>(fetch); },
        [build](const QVariant& record) -> QWidget* { return build(record.value<E>()); }, parent);
}

} // namespace velmora
