#pragma once

// The store's one ordered list of links (social pages, WhatsApp numbers and a national business
// register's page for stores of some countries) and the floating WhatsApp button's switch, as the social
// links page edits them: the kinds, the checks of a row, the document the server sends and takes back,
// and the changes a merchant makes (add, move, delete, a kind chosen). No widgets.

#include "core/json.h"
#include "ui/icon_glyph.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::storefront {

namespace site_links {
constexpr int kMaxRows = 30;
constexpr int kMaxValueLength = 300;
constexpr int kMaxNameLength = 40;
inline constexpr const char* kWhatsapp = "whatsapp";
inline constexpr const char* kMaroof = "maroof";
inline constexpr const char* kSaudiBusiness = "saudiBusiness";
} // namespace site_links

struct LinkKind {
    QString id;
    IconGlyph icon;
    QString label; // in the interface language
    QString hint;  // the value field's hint
};

// A kind id's label, icon and hint; an id the list does not know shows itself, an at sign and "https://".
[[nodiscard]] LinkKind linkKind(const QString& id);

struct LinkRow {
    int key = 0; // tells rows apart (two rows may have the same content)
    QString kind;
    QString value;
    QString name;
    QString license;
    friend bool operator==(const LinkRow&, const LinkRow&) = default;
};

class SiteLinks {
public:
    // What stops a save, the first kind met in this order.
    enum class Problem { none, number, link, license };

    // The kinds offered to a row (none: a row still to be added): the seven networks, then the Saudi
    // register and the Omani one, each for a store of its country while no other row has it, and always
    // for a row that already has it.
    [[nodiscard]] QStringList kindsFor(const LinkRow* row) const;
    // The value: empty passes; a WhatsApp number of 7 to 15 digits (a leading "00" not counted,
    // Arabic-Indic digits read as digits); any other kind an http or https address, or a bare dotted host
    // name, without blanks, quotes, angle brackets and the like.
    [[nodiscard]] static bool linkOk(const LinkRow& row);
    // A Maroof row with a value needs its licence number.
    [[nodiscard]] static bool licenseOk(const LinkRow& row);
    [[nodiscard]] static bool ok(const LinkRow& row) { return linkOk(row) && licenseOk(row); }

    // Replaces the rows and the switch from the server's document; false (nothing changed) when it is no
    // object. The marks show at once when a stored row breaks the rules.
    bool fill(const Json& document);
    // A new row at the end, of the first kind offered; none once the list is full.
    LinkRow* add();
    [[nodiscard]] bool canAdd() const { return rows.size() < site_links::kMaxRows; }
    // As a reorderable list reports a drop: `to` is the place in the list before the row is taken out.
    void move(qsizetype from, qsizetype to);
    void remove(int key);
    // The kind chosen for a row: the name stays only for WhatsApp and the licence only for Maroof.
    void setKind(int key, const QString& kind);
    [[nodiscard]] LinkRow* row(int key);

    // What stops a save; none when every row passes.
    [[nodiscard]] Problem problem() const;
    // The rows with a value, in order, as the save sends them.
    [[nodiscard]] Json linkObjects() const;
    // The switch's note: some WhatsApp row has a number.
    [[nodiscard]] bool hasWhatsappNumber() const;

    QList<LinkRow> rows;
    bool floatingButtonOn = true;
    bool showErrors = false;

private:
    LinkRow& append(QString kind, QString value, QString name, QString license);
    int m_nextKey = 1;
};

// What the page edits: the rows as typed, in order (their keys left out), and the switch.
struct SiteLinksEntries {
    QList<LinkRow> rows;
    bool floatingButtonOn = true;
    friend bool operator==(const SiteLinksEntries&, const SiteLinksEntries&) = default;
};
[[nodiscard]] SiteLinksEntries siteLinksEntries(const SiteLinks& links);

} // namespace velmora::storefront
