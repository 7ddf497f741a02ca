#pragma once

// The emoji palette of the conversation screen: the four-tab grid under the composer and in the
// reaction sheet, and the reaction sheet itself (six quick reactions, a remove action and the palette).

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QScrollArea;
class QToolButton;

namespace velmora::inbox {

struct EmojiCategory {
    QString icon;
    QStringList emojis;
};
// Faces (80), hands (40), hearts and celebration (40), shopping and everyday things (40).
[[nodiscard]] const QList<EmojiCategory>& emojiPalette();
// "👍", "❤️", "😂", "😮", "😢", "🙏".
[[nodiscard]] const QStringList& quickReactions();

class EmojiGrid : public QWidget {
    Q_OBJECT
public:
    explicit EmojiGrid(int height, QWidget* parent = nullptr);

    [[nodiscard]] int currentTab() const { return m_tab; }
    void selectTab(int tab);
    // The emoji buttons of the tab shown (tests).
    [[nodiscard]] QList<QToolButton*> emojiButtons() const { return m_buttons; }
    [[nodiscard]] QList<QToolButton*> tabButtons() const { return m_tabs; }

signals:
    void selected(const QString& emoji);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    [[nodiscard]] int columnsFor(int width) const;

    int m_tab = 0;
    int m_columns = 0;
    QList<QToolButton*> m_tabs;
    QList<QToolButton*> m_buttons;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_cells = nullptr;
    QGridLayout* m_grid = nullptr;
};

// The emoji picked, the empty text when the business's reaction is to be removed (offered only when
// there is one), nothing when the sheet was closed.
[[nodiscard]] QCoro::Task<std::optional<QString>> showReactionPicker(QWidget* context,
                                                                     std::optional<QString> current);

} // namespace velmora::inbox
