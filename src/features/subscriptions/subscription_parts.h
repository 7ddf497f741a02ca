#pragma once

// What the store plans page and the messaging plan page build alike: a dialog's wrapped text and its
// divider, the dialog that asks for the account details a card payment needs, and the wallet's
// auto-renew switch; and the store's plan as the dashboard keeps it.

#include "ui/icon_glyph.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QColor;
class QFont;
class QFrame;
class QLabel;
class QWidget;

namespace velmora {

class CustomSwitch;
struct MerchantSubscriptionEntity;

namespace subscriptions {

// The store's plan as the server has just answered it: the signed-in state keeps it and the header's plan
// line shows it at once, not only at the next start.
void keepStoreSubscription(const MerchantSubscriptionEntity& subscription);

// Wrapped plain text in the font and colour.
[[nodiscard]] QLabel* dialogText(const QString& shown, const QFont& font, const QColor& color,
                                 const QString& name = {});
// The thin line between the parts of a dialog or a card.
[[nodiscard]] QFrame* thinDivider();

// One detail the dialog asks for: its caption and the object name of its field (its error line is
// named after it, with "Error"). A phone number is typed left to right on the dialling keys, under an
// example number.
struct DetailsField {
    QString caption;
    QString name;
    bool phone = false;
};

struct DetailsDialogSetup {
    IconGlyph icon;
    QString title;
    QString body;
    QString contentName; // the dialog's content
    QList<DetailsField> fields;
    QString required; // under a field left blank
    QString cancelName;
    QString save;
    QString saveName;
    // Sends the trimmed entries, one per field in their order: true when they were kept, which closes the
    // dialog. Both buttons are shut while it runs and open again when it did not succeed.
    std::function<QCoro::Task<bool>(QStringList entries)> send;
};

// The dialog over the context's page, which Escape and a click outside do not close: "Save" (or Enter
// in a field) first puts the error line under every blank field and the focus in the first of them.
// True once the details were kept; false when cancelled or when the dialog could not be shown.
[[nodiscard]] QCoro::Task<bool> askForDetails(QWidget* context, DetailsDialogSetup setup);

// The wallet's auto-renew switch at the stored value: a click puts it back and hands the new value to
// `change`, so that it moves only with the server's answer (the page redraws with it). Shut, with the
// permission tip, on a page the member may only view.
[[nodiscard]] CustomSwitch* autoRenewSwitch(bool on, const QString& title, const QString& name,
                                            std::function<void(bool)> change);

} // namespace subscriptions
} // namespace velmora
