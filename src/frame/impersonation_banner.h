#pragma once

// The orange banner across the very top of the window while support staff view a store as its
// merchant, with the way out. It stands above the sign-in screen and the dashboard alike.

#include <QWidget>

class QLabel;
class QPushButton;
class QHBoxLayout;
class QSpacerItem;

namespace QCoro {
template <class T> class Task;
}

namespace velmora {

class IconView;

class ImpersonationBanner : public QWidget {
    Q_OBJECT
public:
    explicit ImpersonationBanner(QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QPushButton* exitButton() const { return m_exit; }
    [[nodiscard]] bool compact() const { return m_compact; }

    // "Admin is viewing as " and the store's name, or "Merchant" before a store is loaded.
    [[nodiscard]] static QString bannerText();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void redraw();

    bool m_compact = false;
    QHBoxLayout* m_row;
    QSpacerItem* m_gapBeforeText = nullptr;
    QSpacerItem* m_gapBeforeButton = nullptr;
    IconView* m_glyph;
    QLabel* m_text;
    QPushButton* m_exit;
};

// Ends the impersonation: the whole sign-out of the session first (hub stopped, rights, tabs and store
// dropped, flag and login token cleared), then the clipboard emptied (a support token reaches the
// dashboard through it at start-up), the store currency back to its default, the search button removed
// and the sign-in screen in place of every page.
QCoro::Task<void> exitImpersonation();

} // namespace velmora
