#pragma once

// The filter row over a list of products: "All" and one chip per classification (the server's order),
// under it the search box beside the screen's switches, "Show Inactive" last; narrow, the switches go
// under the search. The screen decides what is chosen: a chip's click asks, `setChosen` shows.

#include "models/commerce/product_records.h"
#include "ui/custom_text_field.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace velmora {

class Chip;
class CustomSwitch;
class WrapLayout;

namespace catalog {

class ClassificationFilterRow : public QWidget {
public:
    struct Switch {
        std::function<QString()> title; // read again on every change of language
        std::function<void(bool)> onChanged;
        bool value = true;
    };
    struct Options {
        std::function<void(std::optional<qint64>)> onChosen;
        // The search box (its icon is the row's); `searchHint` read again on every change of language.
        CustomTextField::Options search;
        std::function<QString()> searchHint;
        // Before "Show Inactive", in this order.
        QList<Switch> switches;
        std::function<void(bool)> onShowInactive;
    };
    explicit ClassificationFilterRow(Options options, QWidget* parent = nullptr);

    void setClassifications(const QList<ClassificationEntity>& classifications);
    void setChosen(std::optional<qint64> id);
    [[nodiscard]] std::optional<qint64> chosen() const { return m_chosen; }

    // "All" first.
    [[nodiscard]] const QList<Chip*>& chips() const { return m_chips; }
    [[nodiscard]] CustomTextField* search() const { return m_search; }
    [[nodiscard]] CustomSwitch* showInactive() const { return m_showInactive; }
    [[nodiscard]] CustomSwitch* switchAt(int index) const { return m_switches.value(index); }

private:
    void showChips();
    void retranslate();

    Options m_options;
    QWidget* m_chipBox;
    WrapLayout* m_flow;
    CustomTextField* m_search;
    QList<CustomSwitch*> m_switches;
    CustomSwitch* m_showInactive;
    QList<ClassificationEntity> m_classifications;
    std::optional<qint64> m_chosen;
    QList<Chip*> m_chips;
    QList<std::optional<qint64>> m_chipIds;
};

} // namespace catalog
} // namespace velmora
