#include "features/richeditor/rich_editor_controller.h"

#include "core/clock.h"

#include <QCoroSignal>

namespace velmora::richeditor {

// One open request for the page's HTML: answered by the page, by the time-out or by dispose().
class PendingHtml : public QObject {
    Q_OBJECT
public:
    void complete(const QString& text) {
        if (answered || timedOut) return;
        answered = true;
        html = text;
        emit finished();
    }
    void expire() {
        if (answered || timedOut) return;
        timedOut = true;
        emit finished();
    }

    bool answered = false;
    bool timedOut = false;
    QString html;

signals:
    void finished();
};

RichEditorController::RichEditorController(QString initialHtml, bool rtl, QObject* parent)
    : QObject(parent)
    , m_html(std::move(initialHtml))
    , m_rtl(rtl) {}

RichEditorController::~RichEditorController() {
    dispose();
}

// (Each co_return hands over a copy: the task's promise moves from an lvalue it is given.)
QCoro::Task<QString> RichEditorController::getHtml() {
    if (!m_ready || !m_sender || m_disposed) co_return QString(m_html);
    const int id = m_nextId++;
    auto request = std::make_shared<PendingHtml>();
    m_pending.emplace(id, request);
    Clock::singleShot(kHtmlAnswerMs, request.get(), [raw = request.get()] { raw->expire(); });
    Json command = Json::object();
    command["cmd"] = "getHtml";
    command["id"] = id;
    post(command);
    if (!request->answered && !request->timedOut) co_await qCoro(request.get(), &PendingHtml::finished);
    if (request->answered) {
        // dispose() answers with the last known HTML, and the controller may be on its way out.
        if (!m_disposed) m_html = request->html;
        co_return QString(request->html);
    }
    m_pending.erase(id);
    co_return QString(m_html);
}

void RichEditorController::setHtml(const QString& html) {
    m_html = html;
    if (!m_ready) return;
    Json command = Json::object();
    command["cmd"] = "setHtml";
    command["html"] = html;
    post(command);
}

void RichEditorController::exec(const QString& name, Json args) {
    if (!m_ready) return;
    Json command = Json::object();
    command["cmd"] = "exec";
    command["name"] = name;
    command["args"] = args.is_array() ? std::move(args) : Json::array();
    post(command);
}

void RichEditorController::post(const Json& command) {
    if (m_sender) m_sender(jsonText(command));
}

void RichEditorController::setPopupOpen(bool open) {
    if (m_popupOpen == open) return;
    m_popupOpen = open;
    if (!m_disposed) emit popupOpenChanged(open);
}

void RichEditorController::onMessage(const QString& text) {
    if (m_disposed) return;
    const Json message = parseJson(text.toUtf8());
    if (message.is_discarded() || !message.is_object()) return;
    const auto type = message.find("type");
    if (type == message.end() || !type->is_string()) return;
    const std::string& kind = type->get_ref<const std::string&>();
    const auto textOf = [&message](const char* key) {
        const auto it = message.find(key);
        return it != message.end() && it->is_string() ? it->get<QString>() : QString();
    };
    if (kind == "loaded") {
        Json labels = Json::object();
        for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
            labels[it.key().toStdString()] = it.value();
        Json command = Json::object();
        command["cmd"] = "init";
        command["html"] = m_html;
        command["dir"] = m_rtl ? "rtl" : "ltr";
        command["placeholder"] = m_placeholder;
        command["labels"] = std::move(labels);
        post(command);
    } else if (kind == "ready") {
        m_ready = true;
        emit changed();
    } else if (kind == "change") {
        m_html = textOf("html");
    } else if (kind == "escape") {
        emit escapePressed();
    } else if (kind == "state") {
        const auto state = message.find("state");
        m_state = RichEditorFormat::fromJson(state != message.end() ? *state : Json());
        emit changed();
    } else if (kind == "html") {
        const auto id = message.find("id");
        if (id == message.end() || !id->is_number()) return;
        const double number = id->get<double>();
        if (!(number > -2147483648.0 && number < 2147483648.0)) return;
        const auto open = m_pending.find(int(number));
        if (open == m_pending.end()) return;
        const std::shared_ptr<PendingHtml> request = open->second;
        m_pending.erase(open);
        request->complete(textOf("html"));
    }
}

void RichEditorController::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& [id, request] : pending)
        request->complete(m_html);
    m_sender = {};
}

} // namespace velmora::richeditor

#include "moc_rich_editor_controller.cpp"
#include "rich_editor_controller.moc"
