#pragma once

// The channels through which customers write to the store, as three tabs: the WhatsApp numbers, the
// Facebook Pages (Messenger and Instagram) and the website chat box. Only the selected tab's screen
// exists; going back to a tab builds it anew, so it loads again.

#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace velmora {
class TitleWidget;
}

namespace velmora::channels {

class ChannelsView : public QWidget {
    Q_OBJECT
public:
    explicit ChannelsView(QWidget* parent = nullptr);

    [[nodiscard]] int currentTab() const { return m_index; }
    void selectTab(int index);
    [[nodiscard]] QWidget* tabScreen() const { return m_screen; }
    [[nodiscard]] QWidget* tabBar() const { return m_tabBar; }
    [[nodiscard]] QWidget* howTo() const { return m_howTo; }
    [[nodiscard]] QPushButton* tabButton(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTitleLine();
    void retranslate();

    int m_index = 0;
    bool m_landscape = true;
    TitleWidget* m_frame = nullptr;
    QWidget* m_top = nullptr;
    QHBoxLayout* m_topRow = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_tabBar = nullptr;
    QButtonGroup* m_tabs = nullptr;
    QWidget* m_howTo = nullptr;
    QWidget* m_screen = nullptr;
};

} // namespace velmora::channels
