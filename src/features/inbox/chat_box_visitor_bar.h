#pragma once

// The strip of a website chat-box conversation: what the store's website knows of the visitor (signed
// in, phone and e-mail with their confirmation, country, the page they are on) and the button that
// blocks or unblocks their chat box. A visitor that cannot be loaded leaves no strip.

#include "models/messaging/messaging_settings_records.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QPushButton;

namespace velmora::inbox {

// The page address shortened to host and path ("shop.example/cart"); the text itself when it has no host.
[[nodiscard]] QString shortPageAddress(const QString& address);

class ChatBoxVisitorBar : public QWidget {
    Q_OBJECT
public:
    explicit ChatBoxVisitorBar(qint64 conversationId, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<ChatBoxVisitorInfoEntity>& visitor() const { return m_visitor; }
    // The texts of the strip in order (the title, each fact, the button).
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] QPushButton* blockButton() const { return m_block; }
    void setEditable(bool editable);

    QCoro::Task<> load();
    QCoro::Task<> toggleBlock();

private:
    void rebuild();

    qint64 m_conversationId;
    std::optional<ChatBoxVisitorInfoEntity> m_visitor;
    QHBoxLayout* m_row;
    QWidget* m_facts = nullptr;
    QPushButton* m_block = nullptr;
    bool m_editable = true;
};

} // namespace velmora::inbox
