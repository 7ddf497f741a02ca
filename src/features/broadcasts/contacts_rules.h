#pragma once

// What the contacts screen, its editor and its spreadsheet transfers decide, apart from the widgets: a
// row's initials, texts and tag labels, the relative time of the last activity, the import's summary,
// the export's body and file name, and the save request of the editor.

#include "api/template_endpoints.h"
#include "core/checked.h"
#include "core/json.h"
#include "models/messaging/contact_records.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::broadcasts {

// A cell with nothing to show.
inline constexpr auto kNoValue = "---";
// The table's page when it opens.
inline constexpr int kContactsPageSize = 50;
// Tags a row shows before it counts the others.
inline constexpr int kShownTags = 3;

// The tag ids chosen in the filter bar.
struct ContactsFilter {
    QList<qint64> tagIds;
    friend bool operator==(const ContactsFilter&, const ContactsFilter&) = default;
};

// Up to two initials from the name's first words (or the phone's), upper-cased; "?" with neither.
[[nodiscard]] QString contactInitials(const ContactRowEntity& contact);
// The name shown: the trimmed display name, or nothing when it is blank.
[[nodiscard]] QString contactName(const ContactRowEntity& contact);
// The phone with its "+", or nothing.
[[nodiscard]] QString contactPhone(const ContactRowEntity& contact);
// The trimmed text, or nothing when it is absent or blank.
[[nodiscard]] QString contactText(const std::optional<QString>& text);
// The first line of the social profiles.
[[nodiscard]] QString firstProfile(const std::optional<QString>& profiles);
// "just now", "5 minutes ago", "about 3 hours ago", "2 days ago", then the date; nothing for a date
// that cannot be read.
[[nodiscard]] std::optional<QString> contactAgo(const std::optional<QString>& date, const QDateTime& now);

// The colour of a tag: its own, or blue-grey when it has none that can be read.
[[nodiscard]] QColor tagColor(const InboxTagEntity& tag);
// The text colour of a tag label: the tag's colour a quarter darker.
[[nodiscard]] QColor tagLabelText(const InboxTagEntity& tag);

// How a row's tag labels share a cell `room` pixels wide, given each label's whole width (its text and
// padding), the gap between labels and the width of a count "+N": the first labels in order, each whole,
// as many as fit (at most kShownTags) with the count of the others after them. A first label wider than
// the cell alone is shortened to what is left beside the count (`shortened`); one that cannot keep
// `leastWidth` is not shown and the count names every tag.
struct TagLabelPlan {
    QList<int> widths; // of the labels shown, in order
    bool shortened = false;
    int more = 0; // the tags counted after them
};
[[nodiscard]] TagLabelPlan planTagLabels(const QList<int>& wholeWidths, int gap, int room, int leastWidth,
                                         const std::function<int(int count)>& countWidth);

// The toast after an import; absent counts read 0, and the invalid ones are named only when there are.
[[nodiscard]] QString importSummary(const ImportContactsResultEntity& result);
// "contacts_5_3_2026_907.xlsx" for 5 March 2026 at 09:07 local time.
[[nodiscard]] QString exportFileName(const QDateTime& localNow);
// What the export asks for: the whole matching list, narrowed to the ticked rows when there are.
[[nodiscard]] Json exportBody(const QString& search, const QList<qint64>& tagIds,
                              const QSet<qint64>& selected);

// What the contact editor's fields hold.
struct ContactEntries {
    QString name;
    QString phone;
    QString email;
    QString company;
    QString city;
    QString country;
    QString social;
};
// The editor's fields for a contact, empty for a new one.
[[nodiscard]] ContactEntries contactEntries(const std::optional<ContactRowEntity>& contact);
// The entries to save, or the refusal ("Enter the phone number." on "contactPhone" for a new contact
// without one).
[[nodiscard]] Checked<ContactEntries> checkContact(bool isNew, const ContactEntries& entries);
// The save: id 0 for a new contact, the texts as typed, and no phone for an existing contact (its number
// cannot change).
[[nodiscard]] api::ContactRequest contactSaveRequest(const std::optional<ContactRowEntity>& contact,
                                                     const ContactEntries& entries);

} // namespace velmora::broadcasts
