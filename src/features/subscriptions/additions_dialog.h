#pragma once

// The add-ons dialog: the extra units of each add-on a service's subscription carries ("ecommerce", the
// store plan; "messaging", the messaging plan), stepped, priced by the server as they change, paid from
// the wallet and saved so that a save whose answer was lost is sent again under the same request id and
// charged once. The subscription pages open it through SubscriptionAdditionsButton; saveWithAdditions
// opens it when a save of another screen needs more than the plan holds.

#include "features/subscriptions/additions_rules.h"
#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QVBoxLayout;

namespace velmora {
class AlertDialog;
}

namespace velmora::subscriptions {

// Extra units a refused save lacks: service, then type id to units.
using AdditionsNeeded = QHash<QString, QHash<qint64, qint64>>;

// Opens the dialog for the services (one part each) over the context's window and waits until it closes;
// true when it saved and closed itself.
QCoro::Task<bool> showSubscriptionAdditionsDialog(QWidget* context, QStringList services,
                                                  AdditionsNeeded needed = {});
QCoro::Task<bool> showSubscriptionAdditionsDialog(QWidget* context, const QString& service);

// The circular minus or plus of a stepper, enabled exactly when it has an action.
class StepButton : public QAbstractButton {
    Q_OBJECT
public:
    StepButton(IconGlyph icon, const QString& tooltip, bool filled, std::function<void()> action,
               QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor iconColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconGlyph m_icon;
    bool m_filled;
};

// The entry button of a subscription page: outlined in the dashboard colour with an add icon and
// "Subscription additions". In a space of 480 or more it keeps its own width (260 at least) at the end of
// the line; in a narrower one it fills it.
class SubscriptionAdditionsButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SubscriptionAdditionsButton(std::function<void()> onPressed, QWidget* parent = nullptr);
    // Where the button is drawn and takes clicks inside its space.
    [[nodiscard]] QRect buttonRect() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;

private:
    [[nodiscard]] int naturalWidth() const;
};

// The dialog's content: one part per service, the note, the wallet row and the save button.
class AdditionsDialogBody : public QWidget {
    Q_OBJECT
public:
    AdditionsDialogBody(QStringList services, AdditionsNeeded needed, std::function<void()> onSaved,
                        QWidget* parent = nullptr);

    // The frame around it, which must not close while a save runs.
    void setDialog(AlertDialog* dialog);
    [[nodiscard]] const QList<AdditionsPart>& parts() const { return m_parts; }
    [[nodiscard]] bool saving() const { return m_saving; }

    // A part's page loaded again (keeping the numbers chosen with `keep`), then priced.
    QCoro::Task<> load(int index, bool keep = false);
    // One step of a stepper, then a new quote.
    void step(int index, qint64 typeId, int delta);
    // A new quote for every part that changed something (it brings the wallet's balance).
    void refreshWallet();
    QCoro::Task<> save();

private:
    QCoro::Task<> price(int index);
    QCoro::Task<bool> savePart(int index);
    void startPrice(int index);
    void redraw();
    // The object name of the content's button that has the keyboard, and its namesake in the new
    // content that takes it.
    [[nodiscard]] QString keyboardPlace() const;
    void keepKeyboardOn(const QString& name);
    [[nodiscard]] QWidget* partBlock(int index);
    [[nodiscard]] QWidget* additionRow(int index, const AdditionEntity& addition);
    [[nodiscard]] QWidget* totalsBlock(int index);
    [[nodiscard]] QWidget* walletRow();
    [[nodiscard]] QWidget* notice(const QString& text);

    QList<AdditionsPart> m_parts;
    bool m_saving = false;
    std::function<void()> m_onSaved;
    QPointer<AlertDialog> m_dialog;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    QString m_keyboardOn;
};

} // namespace velmora::subscriptions
