#include "features/ai/ai_chat.h"

#include "features/ai/ai_console_shared.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace velmora::ai {

namespace ai_chat {

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Latin figures inside an Arabic line keep their own order (an isolate around them).
QString isolated(const QString& text) {
    return l10n::arabicInterface() ? l10n::isolate(text, Qt::LeftToRight) : text;
}

bool rightToLeftLetter(QChar c) {
    const QChar::Direction d = c.direction();
    return d == QChar::DirR || d == QChar::DirAL;
}

} // namespace ai_chat

QString ChatBubble::shownText() const {
    if (!failure) return text;
    if (failure->code && !failure->code->isEmpty()) return aiErrorText(failure->code);
    if (failure->fallback) return *failure->fallback;
    return aiErrorText(std::nullopt);
}

QString ChatStatus::text() const {
    switch (kind) {
    case Kind::thinking:
        return l10n::InlineText{"Thinking…", "يفكّر…"}.text();
    case Kind::checking:
        return l10n::InlineText{"Checking %1…", "يتحقق من %1…"}.text().arg(
            value.isEmpty() ? l10n::InlineText{"a tool", "أداة"}.text() : value);
    case Kind::message:
        break;
    }
    return value;
}

QString aiMoney(std::optional<qint64> decimals, const std::optional<QString>& currencyCode, double amount) {
    const int digits = int(std::max<qint64>(4, decimals.value_or(3)));
    QString text = QString::number(amount, 'f', std::min(digits, 12));
    if (currencyCode) text += u' ' + *currencyCode;
    return text.trimmed();
}

QString aiTokenCount(qint64 count) {
    // Latin digits grouped by thousands in both languages, as the interface writes its other counts.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}

QString costHeadline(const ChatBubble& bubble) {
    if (bubble.amount)
        return ai_chat::isolated(aiMoney(bubble.decimals, bubble.currencyCode, *bubble.amount));
    const QString total = aiTokenCount(bubble.total());
    return l10n::InlineText{"%1 tokens", "%1 توكين"}.text().arg(total);
}

QStringList costDetails(const ChatBubble& bubble) {
    QStringList rows{
        l10n::InlineText{"Tokens in", "التوكينات الواردة"}.text() + QStringLiteral(": ") +
            aiTokenCount(bubble.tokensIn.value_or(0)),
        l10n::InlineText{"Tokens out", "التوكينات الصادرة"}.text() + QStringLiteral(": ") +
            aiTokenCount(bubble.tokensOut.value_or(0)),
    };
    if (bubble.amount)
        rows << l10n::InlineText{"Cost", "التكلفة"}.text() + QStringLiteral(": ") +
                    ai_chat::isolated(aiMoney(bubble.decimals, bubble.currencyCode, *bubble.amount));
    return rows;
}

QString costNote() {
    return l10n::InlineText{"Counts the whole turn, including the steps taken before answering.",
                            "يشمل الدور كاملاً، بما في ذلك الخطوات التي سبقت الإجابة."}
        .text();
}

bool textReadsRightToLeft(const QString& text) {
    int rightToLeft = 0;
    int words = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        for (const QChar c : word) {
            if (!c.isLetter()) continue;
            ++words;
            if (ai_chat::rightToLeftLetter(c)) ++rightToLeft;
            break;
        }
    }
    return words > 0 && rightToLeft * 10 > words * 4;
}

std::optional<Json> ChatConversation::send(const QString& composerText) {
    const QString text = composerText.trimmed();
    if (text.isEmpty() || m_running) return std::nullopt;
    Json messages = Json::array();
    for (const ChatBubble& bubble : m_bubbles) {
        if (bubble.failed() || ai_chat::blank(bubble.text)) continue;
        messages.push_back(Json{{"role", bubble.role.toStdString()}, {"content", bubble.text.toStdString()}});
    }
    messages.push_back(Json{{"role", "user"}, {"content", text.toStdString()}});
    m_bubbles.append(ChatBubble{.role = QStringLiteral("user"), .text = text});
    m_bubbles.append(ChatBubble{.role = QStringLiteral("assistant")});
    m_running = true;
    m_status = ChatStatus{};
    return messages;
}

ChatConversation::Change ChatConversation::apply(const AiChatEventEntity& event) {
    if (m_bubbles.isEmpty() || !event.type) return Change::none;
    ChatBubble& target = m_bubbles.last();
    const QString& type = *event.type;
    if (type == QLatin1String("token")) {
        target.text += event.text.value_or(QString());
        m_status.reset();
        return Change::scroll;
    }
    if (type == QLatin1String("tool_start")) {
        m_status = ChatStatus{.kind = ChatStatus::Kind::checking, .value = event.name.value_or(QString())};
        return Change::redraw;
    }
    if (type == QLatin1String("tool_result")) {
        if (!event.images || event.images->isEmpty()) return Change::none;
        for (const AiChatImageEntity& image : *event.images)
            if (!image.preview().isEmpty()) target.images.append(image);
        return Change::scroll;
    }
    if (type == QLatin1String("status")) {
        if (!event.message || event.message->isEmpty()) return Change::none;
        m_status = ChatStatus{.kind = ChatStatus::Kind::message, .value = *event.message};
        return Change::redraw;
    }
    if (type == QLatin1String("usage")) {
        target.tokensIn = event.totalIn;
        target.tokensOut = event.totalOut;
        return Change::redraw;
    }
    if (type == QLatin1String("cost")) {
        if (event.tokensIn) target.tokensIn = event.tokensIn;
        if (event.tokensOut) target.tokensOut = event.tokensOut;
        target.amount = event.amount;
        target.currencyCode = event.currencyCode;
        target.decimals = event.decimals;
        return Change::redraw;
    }
    if (type == QLatin1String("error")) {
        fail(event.code, event.message);
        return Change::redraw;
    }
    return Change::none;
}

void ChatConversation::fail(const std::optional<QString>& code, const std::optional<QString>& fallback) {
    m_running = false;
    m_status.reset();
    if (m_bubbles.isEmpty() || m_bubbles.last().isUser()) return;
    ChatBubble& last = m_bubbles.last();
    last.failure = ChatFailure{.code = code, .fallback = fallback};
    last.text = last.shownText();
}

void ChatConversation::done() {
    m_running = false;
    m_status.reset();
    if (m_bubbles.isEmpty()) return;
    const ChatBubble& last = m_bubbles.last();
    if (!last.isUser() && !last.failed() && ai_chat::blank(last.text) && last.images.isEmpty())
        fail(QStringLiteral("unavailable"));
}

void ChatConversation::clear() {
    m_bubbles.clear();
    m_running = false;
    m_status.reset();
}

} // namespace velmora::ai
