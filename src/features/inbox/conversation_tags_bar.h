#pragma once

// The conversation's tags above its thread: one coloured chip per tag with its remove cross and a
// context menu (reapply, remove), and the "Tag" chip that opens the tag picker. The screen owns the
// tags and their changes; the bar shows them and reports what the person asks for.

#include "models/messaging/inbox_records.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace velmora {
class Chip;
}

namespace velmora::inbox {

// The tag's colour; blue-grey for a missing or unreadable one.
[[nodiscard]] QColor tagColor(const InboxTagEntity& tag);
// The name, with " ×" and the count once the tag was applied twice or more.
[[nodiscard]] QString tagChipLabel(const InboxTagEntity& tag);

// A tag of the conversation as a chip in its colour; its cross (or Delete with the focus) removes it.
[[nodiscard]] Chip* tagChip(const InboxTagEntity& tag, QWidget* parent = nullptr);

class ConversationTagsBar : public QWidget {
    Q_OBJECT
public:
    explicit ConversationTagsBar(QWidget* parent = nullptr);

    void setTags(const QList<InboxTagEntity>& tags);
    void setEditable(bool editable);
    void retranslate();
    [[nodiscard]] QList<Chip*> chips() const { return m_chips; }
    [[nodiscard]] QPushButton* addChip() const { return m_add; }

signals:
    void addClicked();
    void removeClicked(const InboxTagEntity& tag);
    void menuRequested(const InboxTagEntity& tag, const QPoint& globalPos);

private:
    QScrollArea* m_scroll;
    QWidget* m_strip;
    QHBoxLayout* m_row;
    QList<Chip*> m_chips;
    QPushButton* m_add;
    bool m_editable = true;
};

} // namespace velmora::inbox
