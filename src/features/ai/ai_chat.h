#pragma once

// The test chat's conversation without its widgets: the bubbles, the running turn and its status line,
// what one event of the answer stream changes, and the texts of the cost chip. The tab draws it.

#include "core/json.h"
#include "models/messaging/ai_console_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::ai {

// Why an answer failed: the error code of the stream, or the server's own message when it sent no code.
struct ChatFailure {
    std::optional<QString> code;
    std::optional<QString> fallback;
};

struct ChatBubble {
    QString role; // "user" or "assistant"
    QString text;
    std::optional<ChatFailure> failure; // set: drawn in red, left out of later requests
    QList<AiChatImageEntity> images;
    std::optional<qint64> tokensIn;
    std::optional<qint64> tokensOut;
    std::optional<double> amount;
    std::optional<QString> currencyCode;
    std::optional<qint64> decimals;
    bool expanded = false;

    [[nodiscard]] bool failed() const { return failure.has_value(); }
    [[nodiscard]] bool isUser() const { return role == QLatin1String("user"); }
    // Tokens in plus tokens out, a missing count taken as 0.
    [[nodiscard]] qint64 total() const { return tokensIn.value_or(0) + tokensOut.value_or(0); }
    // Whether the cost chip shows under the bubble.
    [[nodiscard]] bool hasCost() const { return tokensIn || tokensOut || amount; }
    // What the bubble shows: the failure's text in the current language, or the text.
    [[nodiscard]] QString shownText() const;
};

// The status line's text, kept by kind so that it reads in the current language.
struct ChatStatus {
    enum class Kind { thinking, checking, message };
    Kind kind = Kind::thinking;
    QString value; // the tool's name (checking) or the server's message
    [[nodiscard]] QString text() const;
};

// The cost in fixed-point notation with Latin digits: at least 4 decimals (the currency's when more;
// missing decimals count as 3), then a space and the currency code when there is one.
[[nodiscard]] QString aiMoney(std::optional<qint64> decimals, const std::optional<QString>& currencyCode,
                              double amount);
// A token count in the interface language's decimal pattern, thousands grouped.
[[nodiscard]] QString aiTokenCount(qint64 count);
// The chip's headline: the money text when the turn has an amount, else the total tokens.
[[nodiscard]] QString costHeadline(const ChatBubble& bubble);
// The expanded chip's rows ("Tokens in: 1,200", …; "Cost" only with an amount).
[[nodiscard]] QStringList costDetails(const ChatBubble& bubble);
[[nodiscard]] QString costNote();

// Whether a text reads right to left: more than 40 % of its words that begin with a letter of either
// direction begin with a right-to-left one. The interface language plays no part.
[[nodiscard]] bool textReadsRightToLeft(const QString& text);

class ChatConversation {
public:
    // What one change needs of the view.
    enum class Change { none, redraw, scroll };

    [[nodiscard]] const QList<ChatBubble>& bubbles() const { return m_bubbles; }
    [[nodiscard]] QList<ChatBubble>& bubbles() { return m_bubbles; }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] const std::optional<ChatStatus>& status() const { return m_status; }

    // The conversation to send for the composer's text: every earlier bubble that did not fail and holds
    // text, then the new text without its surrounding blanks. Nothing (and no change) for a blank text or
    // while an answer runs; otherwise the user's bubble and an empty answer are added and the turn runs.
    [[nodiscard]] std::optional<Json> send(const QString& composerText);
    // One event of the running answer, applied to the last bubble.
    Change apply(const AiChatEventEntity& event);
    // The running answer failed.
    void fail(const std::optional<QString>& code, const std::optional<QString>& fallback = std::nullopt);
    // The answer's stream ended: an answer with neither text nor images failed as "unavailable".
    void done();
    void clear();

private:
    QList<ChatBubble> m_bubbles;
    bool m_running = false;
    std::optional<ChatStatus> m_status;
};

} // namespace velmora::ai
