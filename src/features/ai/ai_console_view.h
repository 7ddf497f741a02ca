#pragma once

// The AI assistant console ("/whatsapp/ai"): the page frame with "Clear chat" (Chat tab only) and the
// pricing help, the auto-reply banner with its switch, the schedule card while auto-reply is on, and six
// tabs whose content is built anew each time a tab is selected.

#include "l10n/inline_text.h"
#include "ui/icon_glyph.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velmora {
class AlertDialog;
class IconView;
class ProgressRing;
class SwitchKnob;
class TitleWidget;
} // namespace velmora

namespace velmora::ai {

class AiAutoReplyScheduleCard;
class AiConsoleChatTab;

// One tab of the console: its label and icon, and what its content is.
struct AiConsoleTab {
    l10n::InlineText label;
    IconGlyph icon;
};
[[nodiscard]] const QList<AiConsoleTab>& aiConsoleTabs();

// A tab's content, built when the tab is selected (the Chat tab's is the test chat). The other tabs
// register theirs; until they do, a tab shows its name.
using AiTabFactory = std::function<QWidget*()>;
void registerAiConsoleTab(int index, AiTabFactory factory);

// The pricing help dialog's width in a window that wide: 460, or the window less 48 when narrower.
[[nodiscard]] int pricingHelpWidth(int windowWidth);

class AiConsoleView : public QWidget {
    Q_OBJECT
public:
    enum class AutoReply { notLoaded, off, on };

    explicit AiConsoleView(QWidget* parent = nullptr);

    void selectTab(int index);
    [[nodiscard]] int selectedTab() const { return m_selected; }
    // Flips the auto-reply switch: shown at once, sent, and put back when the server refuses.
    QCoro::Task<> toggleAutoReply(bool enabled);
    AlertDialog* showPricingHelp();

    [[nodiscard]] AutoReply autoReply() const { return m_autoReply; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QAbstractButton* clearChatButton() const { return m_clearChat; }
    [[nodiscard]] QAbstractButton* helpButton() const { return m_help; }
    [[nodiscard]] SwitchKnob* autoReplySwitch() const { return m_switch; }
    [[nodiscard]] QWidget* bannerSpinner() const;
    [[nodiscard]] QLabel* bannerSubtitle() const { return m_bannerSubtitle; }
    [[nodiscard]] AiAutoReplyScheduleCard* scheduleCard() const;
    [[nodiscard]] QList<QAbstractButton*> tabButtons() const { return m_tabButtons; }
    [[nodiscard]] QWidget* tabContent() const { return m_content; }
    [[nodiscard]] AiConsoleChatTab* chatTab() const;

private:
    QCoro::Task<> loadAutoReply();
    void redraw();
    void retranslate();
    QWidget* buildBanner();
    QWidget* buildTabBar();

    TitleWidget* m_frame = nullptr;
    QAbstractButton* m_clearChat = nullptr;
    QAbstractButton* m_help = nullptr;
    QWidget* m_banner = nullptr;
    IconView* m_bannerIcon = nullptr;
    QLabel* m_bannerTitle = nullptr;
    QLabel* m_bannerSubtitle = nullptr;
    ProgressRing* m_bannerRing = nullptr;
    SwitchKnob* m_switch = nullptr;
    QVBoxLayout* m_scheduleSlot = nullptr;
    QPointer<QWidget> m_schedule; // an AiAutoReplyScheduleCard
    QButtonGroup* m_tabGroup = nullptr;
    QList<QAbstractButton*> m_tabButtons;
    QVBoxLayout* m_contentSlot = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_chat; // the AiConsoleChatTab while the Chat tab is selected
    int m_selected = -1;
    AutoReply m_autoReply = AutoReply::notLoaded;
    bool m_saving = false;
};

} // namespace velmora::ai
