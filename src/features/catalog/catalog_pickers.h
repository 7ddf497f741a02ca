#pragma once

// The classification and brand pickers: modal dialogs over a list loaded afresh at each opening, with a
// search over both names and the id. The classification picker chooses one, several, or several in a
// display order that the merchant drags into place; the brand picker chooses one. Each answers the
// chosen records, or nothing when it was closed, its list failed or was empty, or its screen went away.

#include "models/commerce/product_records.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QWidget;

namespace velmora::catalog {

// One opening's choice of classifications: the loaded list (in the server's order, without records
// lacking an id), the chosen ids in the order they were chosen (in a display order when orderable) and
// the search text.
class ClassificationChoice {
public:
    ClassificationChoice(QList<ClassificationEntity> loaded, const QList<ClassificationEntity>& selected,
                         bool multiple, bool orderable);

    [[nodiscard]] const QList<ClassificationEntity>& loaded() const { return m_loaded; }
    [[nodiscard]] const QList<qint64>& choice() const { return m_choice; }
    [[nodiscard]] bool multiple() const { return m_multiple; }
    [[nodiscard]] bool orderable() const { return m_orderable; }

    void setSearch(const QString& text) { m_search = text; }
    [[nodiscard]] const QString& search() const { return m_search; }
    // The classifications the search shows, in the loaded order.
    [[nodiscard]] QList<ClassificationEntity> filtered() const;
    // The display-order view shows: orderable, no search and something chosen.
    [[nodiscard]] bool showsArrangement() const;
    // The loaded classifications that are not chosen, in the loaded order.
    [[nodiscard]] QList<ClassificationEntity> unchosen() const;
    [[nodiscard]] const ClassificationEntity* byId(qint64 id) const;

    [[nodiscard]] bool isChosen(qint64 id) const { return m_choice.contains(id); }
    void pick(qint64 id);
    void unpick(qint64 id);
    // Every visible classification chosen (and at least one visible): the button reads "Clear all".
    [[nodiscard]] bool allVisibleChosen() const;
    void selectAllVisible();
    void clearAllVisible();
    // The row dragged from `from` dropped before the row at `to` (0 to the count: after the last).
    void move(int from, int to);

    // What Save answers: the display order when orderable, else the chosen ones in the loaded order.
    [[nodiscard]] QList<ClassificationEntity> answer() const;

private:
    QList<ClassificationEntity> m_loaded;
    QHash<qint64, int> m_index;
    QList<qint64> m_choice;
    QString m_search;
    bool m_multiple;
    bool m_orderable;
};

// The brands of one opening and their search.
class BrandChoice {
public:
    BrandChoice(QList<BrandEntity> loaded, const QList<BrandEntity>& selected);
    [[nodiscard]] const QList<BrandEntity>& loaded() const { return m_loaded; }
    void setSearch(const QString& text) { m_search = text; }
    [[nodiscard]] QList<BrandEntity> filtered() const;
    [[nodiscard]] bool isChosen(qint64 id) const { return m_chosen.contains(id); }

private:
    QList<BrandEntity> m_loaded;
    QSet<qint64> m_chosen;
    QString m_search;
};

// The brand's name in the interface language, else the other one.
[[nodiscard]] QString brandName(const BrandEntity& brand);

struct ClassificationPickerOptions {
    std::optional<QString> hint;
    bool orderable = false;
};

[[nodiscard]] QCoro::Task<std::optional<QList<ClassificationEntity>>>
showClassificationPicker(QWidget* context, QList<ClassificationEntity> selected, bool multiple,
                         ClassificationPickerOptions options = {});
// One classification, or nothing (the caller keeps its own then).
[[nodiscard]] QCoro::Task<std::optional<ClassificationEntity>>
pickSingleClassification(QWidget* context, std::optional<ClassificationEntity> current);

[[nodiscard]] QCoro::Task<std::optional<QList<BrandEntity>>> showBrandPicker(QWidget* context,
                                                                             QList<BrandEntity> selected);
[[nodiscard]] QCoro::Task<std::optional<BrandEntity>> pickSingleBrand(QWidget* context,
                                                                      std::optional<BrandEntity> current);

} // namespace velmora::catalog
