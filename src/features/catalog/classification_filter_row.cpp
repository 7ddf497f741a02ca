#include "features/catalog/classification_filter_row.h"

#include "features/catalog/catalog_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/orient_row_column.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>

namespace velmora::catalog {

namespace classification_filter_row {

constexpr IconGlyph kFilterSearchIcon = solidIcon(0xF002); // magnifying glass

// White with a light outline; the chosen one filled with the dashboard colour, its text white.
ChipStyle classificationChipStyle() {
    return {.font = uiFont(look::classificationChipFontSize, look::classificationChipFontWeight),
            .paddingX = look::classificationChipPaddingX,
            .paddingY = look::classificationChipPaddingY,
            .radius = look::classificationChipRadius,
            .fill = look::classificationChipIdle,
            .border = look::classificationChipBorder,
            .text = look::classificationChipIdleText,
            .checkedAccent = &DashboardPalette::color1,
            .checkedAlpha = 255,
            .checkedText = ThemeColor(look::white)};
}

} // namespace classification_filter_row

using namespace classification_filter_row;

ClassificationFilterRow::ClassificationFilterRow(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::classificationFilterGap);

    m_chipBox = new QWidget(this);
    m_flow = new WrapLayout(m_chipBox, look::classificationChipGap, look::classificationChipGap);
    column->addWidget(m_chipBox);

    CustomTextField::Options search = m_options.search;
    search.icon = kFilterSearchIcon;
    m_search = new CustomTextField(search, this);
    m_search->setObjectName(QStringLiteral("search"));

    auto* switches = new QWidget(this);
    auto* switchRow = new QHBoxLayout(switches);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(look::classificationSwitchGap);
    for (const Switch& entry : m_options.switches) {
        auto* tile = new CustomSwitch(entry.onChanged, entry.value, {.title = entry.title()}, switches);
        switchRow->addWidget(tile);
        m_switches << tile;
    }
    m_showInactive = new CustomSwitch(m_options.onShowInactive, true,
                                      {.title = S::current().PRODUCTSVIEW_showInactive()}, switches);
    switchRow->addWidget(m_showInactive);

    auto* searchRow = new OrientRowColumn({m_search, switches}, false, this);
    searchRow->box()->setSpacing(look::classificationSwitchGap);
    searchRow->box()->setStretch(0, 1);
    column->addWidget(searchRow);

    retranslate();
    showChips();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        showChips();
    });
}

void ClassificationFilterRow::setClassifications(const QList<ClassificationEntity>& classifications) {
    m_classifications = classifications;
    showChips();
}

void ClassificationFilterRow::setChosen(std::optional<qint64> id) {
    m_chosen = id;
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(m_chipIds[i] == m_chosen);
}

void ClassificationFilterRow::showChips() {
    // The chip with the focus keeps it across a redraw of the row (a change of language).
    const int focused = int(m_chips.indexOf(qobject_cast<Chip*>(QApplication::focusWidget())));
    while (QLayoutItem* item = m_flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_chips.clear();
    m_chipIds.clear();
    const auto add = [this](const QString& text, std::optional<qint64> id) {
        auto* chip = new Chip(text, classificationChipStyle(), m_chipBox);
        chip->setCheckable(true);
        chip->setChecked(id == m_chosen);
        connect(chip, &Chip::clicked, this, [this, chip, id] {
            chip->setChecked(id == m_chosen); // the screen decides what is chosen
            if (m_options.onChosen) m_options.onChosen(id);
        });
        m_flow->addWidget(chip);
        m_chips << chip;
        m_chipIds << id;
    };
    add(S::current().QUANTITIES_VIEW_all(), std::nullopt);
    for (const ClassificationEntity& classification : m_classifications)
        if (classification.id) add(classification.localizedClassificationName(), classification.id);
    if (focused >= 0 && focused < m_chips.size()) m_chips[focused]->setFocus();
    m_chipBox->updateGeometry();
}

void ClassificationFilterRow::retranslate() {
    if (m_options.searchHint) m_search->input()->setPlaceholderText(m_options.searchHint());
    for (int i = 0; i < m_switches.size(); ++i)
        if (m_switches[i]->title()) m_switches[i]->title()->setText(m_options.switches[i].title());
    if (m_showInactive->title()) m_showInactive->title()->setText(S::current().PRODUCTSVIEW_showInactive());
}

} // namespace velmora::catalog
