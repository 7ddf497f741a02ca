#pragma once

// The homepage as the builder edits it: the twelve block kinds (a block's "typeID" is its kind's place
// in HomepageComponentType plus 1) with their style department, label, icon and colours; a block with
// the fields the record does not carry; the hidden tools in which a block keeps its questions, chosen
// ratings or chosen classifications; and the save body with the theme groups of the blocks.

#include "models/store/homepage_records.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QDateTime>

#include <memory>
#include <optional>

namespace velmora::storefront::homepage {

enum class HomepageComponentType {
    menuList,
    classification,
    specialAdvertise,
    carousel,
    advertise1h,
    advertise2v,
    advertise2h1v,
    advertise1v2h,
    advertise2h2h,
    advertise3h,
    ratings,
    faq,
};

[[nodiscard]] constexpr qint64 typeIdOf(HomepageComponentType type) {
    return qint64(type) + 1;
}
// The kind of a stored type id; none outside 1 to 12.
[[nodiscard]] std::optional<HomepageComponentType> typeOfId(std::optional<qint64> typeID);

struct ComponentKind {
    HomepageComponentType type;
    // The style department; empty for the special block.
    const char* department;
    IconGlyph icon;
    int iconRotation; // quarter turns
    QColor background;
    QColor accent;
    // The group of the save body's theme lists; empty when the block is in none.
    const char* saveGroup;
};
[[nodiscard]] const ComponentKind& kindOf(HomepageComponentType type);
// The department of a type id ("" for the special block and for an unknown id).
[[nodiscard]] QString departmentOf(std::optional<qint64> typeID);
// The label of a kind in the interface language.
[[nodiscard]] QString labelOf(HomepageComponentType type);

// The eleven kinds of the palette, in its order; the special block is never offered.
[[nodiscard]] QList<HomepageComponentType> paletteKinds();
// The departments a drop may need, in type id order.
[[nodiscard]] QStringList droppableDepartments();
// The width of a palette item in a window `windowWidth` wide.
[[nodiscard]] int paletteItemWidth(int windowWidth);
// The departments of both style caches, in their order.
[[nodiscard]] QStringList cacheDepartments();

// One block: the record and what the builder keeps beside it.
struct HomepageBlock {
    HomepageComponentEntity entity;
    // The style the saved parameters belong to, and a copy of those parameters made at load.
    std::optional<qint64> merchantStyleID;
    std::optional<QString> merchantStyleParameters;
    bool isExpanded = false;

    [[nodiscard]] QList<ThemingSectionEntity>& sections();
    [[nodiscard]] bool hasSections() const { return entity.sections && !entity.sections->isEmpty(); }
};

// The builder's list: a block keeps its identity while the list around it changes.
using Blocks = QList<std::shared_ptr<HomepageBlock>>;

// Sets every block's index to its position.
void renumber(Blocks& blocks);
// Moves a block as a reorderable list reports it: `newIndex` counts the gap before the move.
void moveBlock(Blocks& blocks, int oldIndex, int newIndex);
[[nodiscard]] QList<ThemingSectionEntity> cloneSections(const QList<ThemingSectionEntity>& sections);

// ---- the hidden value-holder tools ----
enum class ValueHolder { faq, ratings, classification };
[[nodiscard]] QString holderMarker(ValueHolder holder);
[[nodiscard]] QString holderKeyName(ValueHolder holder);
// The block's tool: the first among its top-level sections' tools whose options, trimmed, are the
// marker; null when none.
[[nodiscard]] ThemingToolModel* findHolderTool(HomepageBlock& block, ValueHolder holder);
[[nodiscard]] QString holderValue(HomepageBlock& block, ValueHolder holder);
// The ids of a ratings or classification holder, in stored order; parts that are no integer are dropped.
[[nodiscard]] QList<qint64> holderIds(HomepageBlock& block, ValueHolder holder);
// Writes both texts of the tool, creating it in the first top-level main section when missing; does
// nothing for a block without a main section. Returns whether it wrote.
bool setHolderValue(HomepageBlock& block, ValueHolder holder, const QString& value);
bool setHolderIds(HomepageBlock& block, ValueHolder holder, const QList<qint64>& ids);

// ---- the questions of a FAQ block ----
struct FaqQuestion {
    QString questionEn;
    QString questionAr;
    QString answerEn;
    QString answerAr;
    friend bool operator==(const FaqQuestion&, const FaqQuestion&) = default;
};
// The questions of a FAQ value; none when it is unreadable (a blank value has no questions).
[[nodiscard]] std::optional<QList<FaqQuestion>> readQuestions(const QString& value);
// -1 for an unreadable value, else the questions with at least one non-blank text.
[[nodiscard]] int countQuestions(const QString& value);
// Compact JSON of the questions, texts as typed; the empty text for none.
[[nodiscard]] QString writeQuestions(const QList<FaqQuestion>& questions);

// The subtitle of a card: the assigned content's name, or none.
[[nodiscard]] std::optional<QString> assignedName(HomepageBlock& block);

// ---- saving ----
// The save body: the blocks in order, and a fresh theme whose five block groups list the style and
// parameters of each block of the group (a group without blocks stays null).
[[nodiscard]] HomepageEntity savePayload(const Blocks& blocks);
// The export's suggested name: "HomePage_Export_<day>_<month>_<year>_<hour><minute, two digits>".
[[nodiscard]] QString exportFileName(const QDateTime& local);

} // namespace velmora::storefront::homepage
