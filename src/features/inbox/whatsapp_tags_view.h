#pragma once

// The merchant's conversation tags: each with its name and colour, and whether the AI may put it on
// conversations by itself (described by when it fits) and take it off again. The screen creates, edits
// and deletes tags; conversations get them elsewhere.

#include "api/inbox_endpoints.h"
#include "core/checked.h"
#include "models/messaging/inbox_records.h"
#include "navigation/list_query.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

class QScrollArea;

namespace velmora {
class ListPage;
class TitleWidget;
} // namespace velmora

namespace velmora::inbox {

// What the tag dialog holds while it is open.
struct TagEntries {
    QString name;
    QString description;
    QColor color;
    bool autoApply = false;
    bool mayRemove = false;
    bool operator==(const TagEntries&) const = default;
};

// A new tag starts in WhatsApp green; an existing one with its values (blue-grey for an unreadable colour).
[[nodiscard]] TagEntries tagEntries(const std::optional<InboxTagEntity>& existing);
// The first refusal (a name, a description while the AI applies it), or the tag to send: trimmed texts and
// the colour as "#rrggbbaa".
[[nodiscard]] Checked<api::InboxTagRequest> checkTag(const TagEntries& entries);
// The AI line under a tag's name; empty when the AI does not apply it.
[[nodiscard]] QString tagAiLine(const InboxTagEntity& tag);

class WhatsappTagsView : public QWidget {
    Q_OBJECT
public:
    explicit WhatsappTagsView(bool withBackArrow, QWidget* parent = nullptr);

    [[nodiscard]] const QList<InboxTagEntity>& tags() const { return m_list.rows(); }
    [[nodiscard]] bool loaded() const { return m_list.answered() && !m_list.busy(); }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] QWidget* addButton() const;

    // The tag dialog; `existing` absent for a new tag.
    void showEditor(std::optional<InboxTagEntity> existing);
    QCoro::Task<> confirmDelete(InboxTagEntity tag);
    // Whether the store took the tag (its refusal has been shown).
    QCoro::Task<bool> saveTag(std::optional<qint64> id, api::InboxTagRequest tag);
    // The tag dialog; it closes once the store has saved what it holds.
    QCoro::Task<> editTag(std::optional<InboxTagEntity> existing);

private:
    void redraw();

    ListQuery<InboxTagEntity> m_list;
    ListPage* m_page = nullptr;
    QScrollArea* m_scroll = nullptr;
};

} // namespace velmora::inbox
