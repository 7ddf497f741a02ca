#pragma once

// The design page of the store's links: one ordered list (social pages, WhatsApp numbers, a business
// register's page by country) that the storefront shows in its footer, its floating WhatsApp button and
// its Contact us window, and the switch of that floating button. Rows are moved by their handles, checked
// before the save ("Submit") and marked red while they break the rules.

#include "features/storefront/site_links.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velmora {
namespace api {
struct SiteLinksRequest;
}
template <class Entries, class Request> class EditorPage;
class ActionButton;
class CustomTextField;
class SubmitButton;
class TitleWidget;
class WizardDropdown;
} // namespace velmora

namespace velmora::storefront {

class SocialMediaView;

// The on/off switch of the floating button card.
class LinksSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinksSwitch(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One row's card: its handle, kind drop-down, value field, the name or licence field of two kinds, and
// delete. The card keeps its own fields while the rows move.
class LinkRowCard final : public QFrame {
    Q_OBJECT
public:
    LinkRowCard(SocialMediaView* page, int key);
    [[nodiscard]] int key() const { return m_key; }
    // Shows the row as it now is: its kind, its fields, the red marks, the wide or narrow line.
    void refresh(const LinkRow& row, const QStringList& kinds, bool showErrors, bool wide, bool readOnly);
    [[nodiscard]] WizardDropdown* kindDropdown() const { return m_kind; }
    [[nodiscard]] QLineEdit* valueField() const { return m_value; }
    [[nodiscard]] QLineEdit* secondField() const { return m_second; }
    [[nodiscard]] QWidget* handle() const { return m_handle; }
    [[nodiscard]] ActionButton* deleteButton() const { return m_delete; }
    [[nodiscard]] bool isMarkedBad() const { return m_bad; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(bool wide);
    SocialMediaView* m_page;
    int m_key;
    QWidget* m_handle = nullptr;
    WizardDropdown* m_kind = nullptr;
    QStringList m_kinds;
    QString m_kindShown;
    QLabel* m_valueLabel = nullptr;
    CustomTextField* m_valueField = nullptr;
    QLineEdit* m_value = nullptr; // its input
    QLabel* m_secondLabel = nullptr;
    CustomTextField* m_secondField = nullptr;
    QLineEdit* m_second = nullptr; // its input
    QWidget* m_valueBox = nullptr;
    QWidget* m_secondBox = nullptr;
    ActionButton* m_delete = nullptr;
    std::optional<bool> m_wide;
    bool m_bad = false;
};

class SocialMediaView final : public QWidget {
    Q_OBJECT
public:
    explicit SocialMediaView(QWidget* parent = nullptr);

    [[nodiscard]] SiteLinks& links() { return m_links; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] bool isWide() const;
    // The rows or the switch differ from the ones loaded or saved last (leaving asks first).
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    [[nodiscard]] LinksSwitch* floatingSwitch() const { return m_switch; }
    [[nodiscard]] QLabel* floatingNote() const { return m_note; }
    [[nodiscard]] QAbstractButton* retryButton() const { return m_retry; }
    // The cards in the order shown.
    [[nodiscard]] QList<LinkRowCard*> cards() const;

    // Checks the rows and saves them with the switch (only once a load has succeeded).
    QCoro::Task<> save();
    void add();
    // As a reorderable list reports a drop: `to` counts the rows before the dragged one is taken out.
    void moveRow(qsizetype from, qsizetype to);
    void removeRow(int key);
    void chooseKind(int key, const QString& kind);
    // What a field typed: kept in the row, the marks following while they show.
    void edited(int key, int field, const QString& text);
    // "Try again" after a failed load.
    void retry();
    // Draws the page again as the state now is.
    void redraw();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    [[nodiscard]] QWidget* buildFloatingCard();
    void retranslate();

    SiteLinks m_links;
    EditorPage<SiteLinksEntries, api::SiteLinksRequest>* m_editor = nullptr;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_readOnly = false;
    TitleWidget* m_frame = nullptr;
    SubmitButton* m_submit = nullptr;
    QWidget* m_page = nullptr;
    QWidget* m_failedView = nullptr;
    QLabel* m_failedText = nullptr;
    QAbstractButton* m_retry = nullptr;
    QLabel* m_help = nullptr;
    QLabel* m_empty = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QAbstractButton* m_add = nullptr;
    QLabel* m_floatingTitle = nullptr;
    QLabel* m_note = nullptr;
    LinksSwitch* m_switch = nullptr;
    QHash<int, QPointer<LinkRowCard>> m_cards;
    std::optional<bool> m_wideShown;
};

} // namespace velmora::storefront
