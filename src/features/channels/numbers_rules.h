#pragma once

// What the business numbers page shows and offers, from the store's numbers and Meta's view of them:
// the verification of a Meta business, its explanation and limit ladder, a number's status and name
// chips, its name button, the actions of a row and the address that connects a number in the browser.
// Texts follow the interface language.

#include "models/messaging/business_number_records.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmora::channels {

// A missing list counts as an empty one.
[[nodiscard]] QList<WhatsappMetaBusinessEntity>
metaBusinesses(const std::optional<WhatsappMetaStatusEntity>& status);
[[nodiscard]] QList<WhatsappMetaNumberEntity>
metaNumbers(const std::optional<WhatsappMetaStatusEntity>& status);
// Meta's record of the store's number: the first whose id is the number's.
[[nodiscard]] std::optional<WhatsappMetaNumberEntity>
metaFor(const std::optional<WhatsappMetaStatusEntity>& status, const MerchantWhatsappNumberEntity& number);

// How Meta's verification text reads, in any letter case: exactly "verified"; containing "pending" or
// "review"; containing "reject" or "fail"; any other text (also an empty one without an error); empty
// with an error.
enum class Verification { verified, inReview, rejected, notVerified, unknown };
[[nodiscard]] Verification verificationOf(const WhatsappMetaBusinessEntity& business);

struct Chip {
    QString text;
    QColor color;
    std::optional<IconGlyph> icon;
    QString tooltip;
};

[[nodiscard]] Chip verificationChip(const WhatsappMetaBusinessEntity& business);
// "LIMITED" or "BLOCKED", in any letter case.
[[nodiscard]] bool sendingHeldBack(const WhatsappMetaBusinessEntity& business);
// Why sending is limited, when there is something to say.
[[nodiscard]] std::optional<QString> businessExplanation(const WhatsappMetaBusinessEntity& business);
// "(for all your numbers)" for one business, "(for all numbers in this account)" for more.
[[nodiscard]] QString businessSectionNote(qsizetype businesses);

// One step of the daily limit ladder.
struct LadderStep {
    enum class Mark { current, next, later, plain };
    QString label;
    Mark mark = Mark::plain;
    QString second; // the line under the label; empty for none
};
// The current step of a tier: -1 for none, 0 (250 and unknown tiers) to 4 (no limit).
[[nodiscard]] int ladderStepOf(const std::optional<QString>& tier);
[[nodiscard]] QList<LadderStep> limitLadder(const std::optional<QString>& tier, bool verified);

// The number's status at Meta, for a Meta record (the page draws a spinner or a dash without one).
[[nodiscard]] Chip metaStatusChip(const WhatsappMetaNumberEntity& meta);

// The number runs on the WhatsApp Business app too: Meta's flag, else the number's own.
[[nodiscard]] bool runsInCoexistence(const MerchantWhatsappNumberEntity& number,
                                     const std::optional<WhatsappMetaNumberEntity>& meta);
[[nodiscard]] QString hostingLine(bool coexistence);
// Activate: not registered and not coexistence by the number's own flags. Set as default: not default.
[[nodiscard]] bool offersActivate(const MerchantWhatsappNumberEntity& number);
[[nodiscard]] bool offersSetDefault(const MerchantWhatsappNumberEntity& number);

// The name shown in the cell: Meta's when not empty, else the number's; "—" for none.
[[nodiscard]] QString displayNameOf(const MerchantWhatsappNumberEntity& number,
                                    const std::optional<WhatsappMetaNumberEntity>& meta);
// The name the change form starts from: Meta's when Meta has one (even empty), else the number's.
[[nodiscard]] QString formCurrentName(const MerchantWhatsappNumberEntity& number,
                                      const std::optional<WhatsappMetaNumberEntity>& meta);
// None without a Meta record or when Meta reported an error for the number.
[[nodiscard]] std::optional<Chip> nameChip(const WhatsappMetaNumberEntity& meta);
enum class NameAction { none, coexistenceInfo, activate, change };
[[nodiscard]] NameAction nameAction(const MerchantWhatsappNumberEntity& number,
                                    const std::optional<WhatsappMetaNumberEntity>& meta);
// Whether the change form may send: at least three characters after trimming, not the current name
// (both trimmed, letter case counts) and nothing on its way.
[[nodiscard]] bool nameSendable(const QString& typed, const QString& currentName, bool sending);

// The sign-up page in the browser. The login token rides in the fragment only, which the browser never
// sends to a server or writes into a request log.
[[nodiscard]] QUrl signupAddress(const QString& apiBase, const QString& token, bool coexistence);

} // namespace velmora::channels
