#pragma once

// The add-ons dialog's decisions without widgets: what a part of the dialog (one service) has chosen,
// what changed, how far each number may go, what is due, whether the part can be saved, and the
// fingerprint and request id that make a repeated save charge once.

#include "api/subscription_endpoints.h"
#include "models/store/addition_records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::subscriptions {

// The editing state of one service in the dialog.
struct AdditionsPart {
    QString service;
    std::optional<AdditionsEntity> page; // the last page loaded
    bool loading = true;
    QHash<qint64, qint64> chosen;              // the chosen extra units by type id
    std::optional<AdditionsQuoteEntity> quote; // the price of the present change
    bool quoting = false;
    std::optional<QString> problem; // why the last quote failed
    int quoteStamp = 0;             // only the answer to the latest quote applies
    bool unconfirmed = false;       // a save went out and its outcome is still open
    bool saved = false;             // saved, or nothing to save
    QHash<qint64, qint64> needed;   // extra units a refused save of another screen lacks, by type id
};

// The permission area that edits a service's add-ons.
[[nodiscard]] QString additionsArea(const QString& service);
// The signed-in member has edit on that area.
[[nodiscard]] bool canEditAdditions(const QString& service);

[[nodiscard]] QList<AdditionEntity> pageAdditions(const AdditionsPart& part);
// The chosen number, else the renewal number, else 0.
[[nodiscard]] qint64 chosenOf(const AdditionsPart& part, const AdditionEntity& addition);
// Every add-on whose chosen number differs from its renewal number, in the page's order.
[[nodiscard]] api::AdditionChanges changesOf(const AdditionsPart& part);
[[nodiscard]] qint64 minimumOf(const AdditionEntity& addition);
// After an ended period (or before a page) only lowering: the renewal number; otherwise 100 for a priced
// add-on and the paid number for an unpriced one.
[[nodiscard]] qint64 upperLimitOf(const AdditionsPart& part, const AdditionEntity& addition);
// The add-ons the dialog shows: offered, priced or paid for.
[[nodiscard]] QList<AdditionEntity> shownRows(const AdditionsPart& part);
// Due now for this part: nothing without a change, else the quote's amount.
[[nodiscard]] double partPayNow(const AdditionsPart& part);
[[nodiscard]] qint64 paymentOpenMinutes(const AdditionsPart& part);
// Loaded, no quote awaited, and either nothing changed or a quote without a problem and no open card
// payment.
[[nodiscard]] bool partReady(const AdditionsPart& part);
[[nodiscard]] bool canStepDown(const AdditionsPart& part, const AdditionEntity& addition, bool saving);
[[nodiscard]] bool canStepUp(const AdditionsPart& part, const AdditionEntity& addition, bool saving);

// Takes a freshly loaded page: each number starts at its renewal number (with `keep`, at the number
// chosen before), raised to the minimum and lowered to the upper limit.
void takePage(AdditionsPart& part, const AdditionsEntity& page, bool keep);

// The sum over the parts; the wallet's available amount from the first quote that carries one, else from
// the first page; the shortfall when it exceeds 1e-7, else exactly 0.
[[nodiscard]] double totalPayNow(const QList<AdditionsPart>& parts);
[[nodiscard]] double walletAvailable(const QList<AdditionsPart>& parts);
[[nodiscard]] double walletMissing(const QList<AdditionsPart>& parts);
// The page whose wallet currency the dialog writes amounts in (the first one loaded).
[[nodiscard]] const AdditionsEntity* walletPage(const QList<AdditionsPart>& parts);
[[nodiscard]] QString walletMoney(const QList<AdditionsPart>& parts, double amount);
[[nodiscard]] QString planMoney(const AdditionsEntity& page, double amount);
// The save button: on while nothing saves, every part is ready, something changed and nothing is missing.
[[nodiscard]] bool saveEnabled(const QList<AdditionsPart>& parts, bool saving);
// "Pay " and the amount when something is due, else "Save".
[[nodiscard]] QString saveButtonText(const QList<AdditionsPart>& parts);

// What identifies one change against one page: the service, the period end and, per add-on, its type,
// paid, renewal and chosen numbers ("null" for what is absent).
[[nodiscard]] QString saveFingerprint(const AdditionsPart& part);
// 16 lower-case hexadecimal digits from the system's secure random source.
[[nodiscard]] QString newRequestId();
// Fingerprint to request id of the saves whose outcome is still open, shared by every opening of the
// dialog in this run of the program.
[[nodiscard]] QHash<QString, QString>& unansweredSaves();
// The request id for the part's change: the open one for its fingerprint, else a new one kept there.
[[nodiscard]] QString requestIdFor(const QString& fingerprint);

// A zone-less server date as UTC, shown as a local "yyyy-MM-dd" inside left-to-right isolates; nothing
// for no date or one that does not parse.
[[nodiscard]] std::optional<QString> isolatedDate(const std::optional<QString>& text);
// The period end the texts show: only while the period is live.
[[nodiscard]] std::optional<QString> shownPeriodEnd(const AdditionsPart& part);

} // namespace velmora::subscriptions
