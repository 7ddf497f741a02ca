#include "features/storefront/general_theme_widget.h"

#include "core/session_facts.h"
#include "features/media/image_viewer.h"
#include "features/storefront/custom_dropdown.h"
#include "features/storefront/section_tree_painters.h"
#include "features/storefront/storefront_look.h"
#include "l10n/s.h"
#include "models/commerce/product_records.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/tooltips.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTimer>

namespace velmora::storefront {

ThemingSectionEntity* sectionAt(QList<ThemingSectionEntity>& sections, const SectionPath& path) {
    QList<ThemingSectionEntity>* level = &sections;
    ThemingSectionEntity* found = nullptr;
    for (const qsizetype at : path) {
        if (!level || at < 0 || at >= level->size()) return nullptr;
        found = &(*level)[at];
        level = found->sections ? &*found->sections : nullptr;
    }
    return found;
}

QList<ThemingModel> primaryStyleChoices(const QList<ThemingStyleWithSectionsEntity>& styles) {
    QList<ThemingModel> choices;
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const auto& style = styles[i];
        if (!style.styleID) continue;
        ThemingModel choice;
        choice.styleID = *style.styleID;
        choice.styleName = style.styleName;
        choice.photoURLString = style.photoURLString;
        // The primary chooser counts by place in the list, styles without an id included.
        choice.ordinal = i + 1;
        choices.append(choice);
    }
    return choices;
}

QList<ThemingModel> referenceStyleChoices(const QList<ThemingEntity>& styles) {
    QList<ThemingModel> choices;
    for (const auto& style : styles) {
        if (!style.styleID) continue;
        ThemingModel choice;
        choice.styleID = *style.styleID;
        choice.styleName = style.styleName;
        choice.photoURLString = style.photoURLString;
        choice.ordinal = choices.size() + 1;
        choices.append(choice);
    }
    return choices;
}

namespace theme_view {

bool interfaceIsEnglish() {
    return SessionFacts::currentLocale() == QLatin1String("en");
}

QFont fontOfSize(int pixels, int weight = QFont::Normal) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QWidget* divider() {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("sectionDivider"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedSize(1, look::sectionDividerHeight);
    line->setStyleSheet(QStringLiteral("#sectionDivider { background: %1; }").arg(look::css(look::greyText)));
    return line;
}

// The brush, the divider and the label that open the primary row and every header.
void addLabelled(QHBoxLayout* row, const QString& text, int iconSize) {
    row->addWidget(new IconView(solidIcon(0xF1FC), iconSize, look::greyText));
    row->addSpacing(5);
    row->addWidget(divider());
    row->addSpacing(5);
    if (text.isEmpty()) return;
    auto* label = new FitTextLabel(text);
    label->setObjectName(QStringLiteral("sectionLabel"));
    label->setFont(fontOfSize(look::themeLabelSize, QFont::DemiBold));
    label->setMinimumFontSize(look::themeLabelMinimumSize);
    label->setMaxLines(1);
    label->setColor(look::greyText);
    label->setTextShadow(look::themeLabelShadow, {0, 0}, look::themeLabelShadowBlur);
    row->addWidget(label, 0);
}

// What both style choosers share: their text, rows, previews and closed look.
struct ChooserLook {
    QColor outline;
    QColor previewBackground;
    int textSize = 0; // 0: the interface's
    int arrowSize = 0;
    int paddingY = 0;
    bool primary = false;
};

QWidget* chooserRow(const ThemingModel& style, QWidget* parent) {
    auto* row = new QLabel(style.displayName(), parent);
    row->setObjectName(QStringLiteral("styleChooserRow"));
    row->setFixedHeight(look::dropdownDefaultRowHeight);
    row->setStyleSheet(QStringLiteral("#styleChooserRow { padding: 0 %1px; border-bottom: 1px solid %2; }")
                           .arg(look::styleRowTextGap)
                           .arg(look::css(look::styleRowLine)));
    return row;
}

QWidget* chooserPreview(const ThemingModel& style, const ChooserLook& chooser, QWidget* parent) {
    const QString photo = style.photoURLString.value_or(QString()).trimmed();
    if (!photo.isEmpty()) {
        MediaEntity media;
        media.imageURLString = photo;
        // A server address: the viewer fetches it through the plain client (http and https, no token).
        return new media::ImageViewer(media, QStringLiteral("stylePreview"), true, chooser.previewBackground,
                                      false, parent);
    }
    auto* missing = new QWidget(parent);
    missing->setObjectName(QStringLiteral("styleNoPreview"));
    auto* row = new QHBoxLayout(missing);
    row->addStretch(1);
    if (chooser.primary) {
        row->addWidget(new IconView(icons::circleInfo, look::noPreviewIconSize, look::dangerText));
        row->addSpacing(10);
        auto* text = new QLabel(S::current().THEMING_sorryNoPreviewImageAvailableForThisStyleYet());
        text->setObjectName(QStringLiteral("styleNoPreviewText"));
        text->setWordWrap(true);
        row->addWidget(text);
    } else {
        auto* icon = new QLabel;
        icon->setPixmap(QPixmap::fromImage(missingPictureImage())
                            .scaled(look::toolReferenceMissingIcon, look::toolReferenceMissingIcon,
                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(icon);
    }
    row->addStretch(1);
    return missing;
}

QWidget* chooserShown(const ThemingModel& style, const ChooserLook& chooser, QWidget* parent) {
    // The outline is the shown item's: the drop-down paints nothing of its own.
    auto* shown = new Panel({.fill = Qt::transparent,
                             .border = chooser.outline,
                             .radius = look::toolBoxRadius,
                             .padding = 0,
                             .gap = 0},
                            parent);
    shown->setObjectName(QStringLiteral("styleChooserShown"));
    auto* row = new QHBoxLayout(shown);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    const int start = look::styleChooserPaddingStart;
    const int end = look::styleChooserPaddingEnd;
    row->setContentsMargins(rightToLeft ? end : start, chooser.paddingY, rightToLeft ? start : end,
                            chooser.paddingY);
    row->setSpacing(0);
    auto* text = new QLabel(style.displayName());
    text->setObjectName(QStringLiteral("styleChooserText"));
    if (chooser.textSize) text->setFont(fontOfSize(chooser.textSize));
    row->addWidget(text);
    row->addSpacing(10);
    row->addWidget(new IconView(solidIcon(0xF0D7), chooser.arrowSize, look::greyText));
    return shown;
}

CustomDropdown<ThemingModel>* styleChooser(const QList<ThemingModel>& items,
                                           std::optional<ThemingModel> current, const ChooserLook& chooser,
                                           std::function<void(qint64)> onChosen) {
    CustomDropdownOptions<ThemingModel> options;
    options.itemAsString = [](const ThemingModel& style) { return style.displayName(); };
    options.onChanged = [onChosen = std::move(onChosen)](const ThemingModel& style) {
        if (onChosen) onChosen(style.styleID);
    };
    options.itemBuilder = chooserRow;
    options.previewBuilder = [chooser](const ThemingModel& style, QWidget* parent) {
        return chooserPreview(style, chooser, parent);
    };
    options.selectedItemBuilder = [chooser](const ThemingModel& style, QWidget* parent) {
        return chooserShown(style, chooser, parent);
    };
    auto* dropdown = new CustomDropdown<ThemingModel>(items, std::move(current), std::move(options));
    dropdown->setObjectName(chooser.primary ? QStringLiteral("primaryStyleChooser")
                                            : QStringLiteral("referenceStyleChooser"));
    dropdown->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    dropdown->setEnabled(!PageAccess::currentPageIsReadOnly());
    return dropdown;
}

// The start-edge indent of a tree's rows.
QHBoxLayout* indentedRow(QWidget* holder) {
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

// A wrapping flow that grows to the height its lines need at its width (the boxes around it would keep
// it one line high).
class ToolFlow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!layout()) return;
        const int needed = layout()->heightForWidth(width());
        if (needed > 0 && needed != minimumHeight()) setMinimumHeight(needed);
    }
};

} // namespace theme_view

using namespace theme_view;

GeneralThemeWidget::GeneralThemeWidget(GeneralThemeSetup setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(std::move(setup)) {
    setObjectName(QStringLiteral("generalThemeWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    redraw();
}

void GeneralThemeWidget::setSetup(GeneralThemeSetup setup) {
    m_setup = std::move(setup);
    m_inputs.clear();
    redraw();
}

void GeneralThemeWidget::redraw() {
    m_redrawQueued = false;
    // The old drawing may hold the control whose change led here: it goes once that control is done.
    if (m_content) {
        m_content->hide();
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("sectionTree"));
    auto* column = new QVBoxLayout(m_content);
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(0);
    const bool wide = isLandscape(this);
    if (wide)
        column->setContentsMargins(look::themeViewWideMargin, look::themeViewWideMargin,
                                   look::themeViewWideMargin, look::themeViewWideMargin);
    else
        column->setContentsMargins(look::themeViewNarrowMargin, 0, look::themeViewNarrowMargin, 0);
    if (m_setup.themingStyles && !m_setup.themingStyles->isEmpty()) {
        column->addSpacing(5);
        column->addWidget(buildPrimaryRow());
        column->addSpacing(15);
    }
    if (m_setup.sections)
        for (qsizetype i = 0; i < m_setup.sections->size(); ++i) {
            const NodeParts parts = buildNodeParts((*m_setup.sections)[i], {i});
            if (parts.header) column->addWidget(parts.header);
            if (parts.body) column->addWidget(parts.body);
            column->addSpacing(10);
        }
    m_layout->addWidget(m_content);
}

void GeneralThemeWidget::mousePressEvent(QMouseEvent* event) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) &&
        (qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused)))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QWidget* GeneralThemeWidget::buildPrimaryRow() {
    const S s = S::current();
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("primaryStyleRow"));
    auto* row = indentedRow(holder);
    addLabelled(row, s.THEMING_primaryStyle(), look::themeLabelSize);
    row->addSpacing(10);

    const QList<ThemingModel> items = primaryStyleChoices(*m_setup.themingStyles);
    std::optional<ThemingModel> current;
    if (m_setup.selectedStyle)
        for (const ThemingModel& item : items)
            if (item.styleID == m_setup.selectedStyle->styleID) {
                current = item;
                break;
            }
    if (!current) current = m_setup.selectedStyle.value_or(ThemingModel{});
    const ChooserLook chooser{.outline = look::primaryChooserOutline,
                              .previewBackground = Qt::black,
                              .arrowSize = look::styleChooserArrowSize,
                              .paddingY = look::primaryChooserPaddingY,
                              .primary = true};
    row->addWidget(styleChooser(items, current, chooser, m_setup.onStyleChanged));
    row->addSpacing(10);

    auto* help = new QLabel(s.THEMING_thisIsThePrimaryStyleOfThe() + u' ' + m_setup.title);
    help->setWordWrap(true);
    const QString title = SessionFacts::currentLocale() == QLatin1String("ar")
                              ? s.THEMING_style() + u' ' + m_setup.title
                              : m_setup.title + u' ' + s.THEMING_style();
    WidgetTooltip::Options options;
    options.widgetSize = look::toolHelpBadgeSize;
    options.mobilePadding = look::toolHelpBadgePadding;
    row->addWidget(new WidgetTooltip(help, title, options));
    row->addStretch(1);
    return holder;
}

GeneralThemeWidget::NodeParts GeneralThemeWidget::buildNodeParts(ThemingSectionEntity& section,
                                                                 const SectionPath& path) {
    NodeParts parts;
    QList<ThemingSectionEntity> none;
    QList<ThemingSectionEntity>& children = section.sections ? *section.sections : none;
    // A reference section whose first nested section is a main one shows that one's tools as its own.
    const bool foldsMainChild =
        !section.isMainSection && !children.isEmpty() && children.first().isMainSection;

    QList<QWidget*> items;
    if (children.isEmpty() && section.tools && !section.tools->isEmpty())
        items.append(buildToolsWrap(*section.tools));
    if (foldsMainChild && children.first().tools && !children.first().tools->isEmpty())
        items.append(buildToolsWrap(*children.first().tools));
    if (m_setup.afterTools)
        if (QWidget* after = m_setup.afterTools(section)) items.append(after);
    const qsizetype from = foldsMainChild ? 1 : 0;
    if (children.size() > from) items.append(buildTreeChildren(children, from, path));
    if (!items.isEmpty()) {
        parts.body = new QWidget;
        parts.body->setObjectName(QStringLiteral("sectionBody"));
        auto* column = new QVBoxLayout(parts.body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->setAlignment(Qt::AlignTop);
        for (QWidget* item : items)
            column->addWidget(item);
    }
    const bool firstTopMain = path.size() == 1 && path.first() == 0 && section.isMainSection;
    if (!firstTopMain) parts.header = buildHeader(section, path);
    return parts;
}

QWidget* GeneralThemeWidget::buildHeader(ThemingSectionEntity& section, const SectionPath& path) {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setProperty("sectionID", section.sectionID);
    auto* row = indentedRow(header);
    row->setContentsMargins(5, 10, 5, 10);
    const QString name =
        (interfaceIsEnglish() ? section.sectionNameEn : section.sectionNameAr).value_or(QString());
    addLabelled(row, name, look::sectionIconSize);
    row->addSpacing(10);
    if (!section.isMainSection) row->addWidget(buildReferenceChooser(section, path));
    row->addStretch(1);
    return header;
}

QWidget* GeneralThemeWidget::buildReferenceChooser(const ThemingSectionEntity& section,
                                                   const SectionPath& path) {
    const QList<ThemingEntity> styles = m_setup.allThemes.value(section.sectionTable);
    if (styles.isEmpty()) {
        // A fixed text of the look editors, as the platform's own editors write it.
        auto* none = new QLabel(QStringLiteral("No styles available"));
        none->setObjectName(QStringLiteral("noStylesAvailable"));
        none->setFont(fontOfSize(look::referenceChooserTextSize));
        none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::primaryChooserOutline)));
        return none;
    }
    const QList<ThemingModel> items = referenceStyleChoices(styles);
    std::optional<ThemingModel> current;
    for (const ThemingModel& item : items)
        if (section.styleID && item.styleID == *section.styleID) {
            current = item;
            break;
        }
    const ChooserLook chooser{.outline = look::referenceChooserOutline,
                              .previewBackground = Qt::transparent,
                              .textSize = look::referenceChooserTextSize,
                              .arrowSize = look::referenceChooserArrowSize,
                              .paddingY = look::referenceChooserPaddingY};
    // The chooser holds its own copy of the owner's handler: the owner draws the tree again while handling
    // the choice, and the new setup replaces the one this choice came through.
    return styleChooser(items, current, chooser,
                        [onChosen = m_setup.onReferenceStyleChanged, path](qint64 styleID) {
                            if (onChosen) onChosen(path, styleID);
                        });
}

QWidget* GeneralThemeWidget::buildTreeChildren(QList<ThemingSectionEntity>& children, qsizetype from,
                                               const SectionPath& parent) {
    auto* tree = new QWidget;
    tree->setObjectName(QStringLiteral("sectionChildren"));
    auto* column = new QVBoxLayout(tree);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const qsizetype count = children.size() - from;
    for (qsizetype i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        SectionPath path = parent;
        path.append(from + i);
        const NodeParts parts = buildNodeParts(children[from + i], path);

        auto* headerLine = new QWidget;
        headerLine->setObjectName(QStringLiteral("sectionHeaderLine"));
        auto* headerRow = indentedRow(headerLine);
        headerRow->addWidget(new TreeElbowPainter(last));
        headerRow->addWidget(parts.header ? parts.header : new QWidget, 1);
        column->addWidget(headerLine);

        if (parts.body) {
            auto* bodyLine = new QWidget;
            bodyLine->setObjectName(QStringLiteral("sectionBodyLine"));
            auto* bodyRow = indentedRow(bodyLine);
            if (last)
                bodyRow->addSpacing(look::sectionTreeStripWidth);
            else
                bodyRow->addWidget(new TreeTrunkPainter);
            auto* indented = new QWidget;
            auto* padded = new QVBoxLayout(indented);
            padded->setContentsMargins(0, 0, 0, look::sectionTreeBodyGap);
            padded->addWidget(parts.body);
            bodyRow->addWidget(indented, 1);
            column->addWidget(bodyLine);
        } else {
            column->addSpacing(look::sectionTreeBodyGap);
        }
    }
    return tree;
}

ToolControlContext GeneralThemeWidget::toolContext() {
    ToolControlContext context;
    context.window = this;
    context.onChanged = [this] {
        if (m_setup.onValueChanged) m_setup.onValueChanged();
    };
    // A change that shows, hides or replaces tools: drawn again once the control that made it is done.
    context.onRedraw = [this] {
        if (m_redrawQueued) return;
        m_redrawQueued = true;
        QTimer::singleShot(0, this, [this] {
            if (m_redrawQueued) redraw();
        });
    };
    context.nestedInputs = &m_inputs;
    context.readOnly = PageAccess::currentPageIsReadOnly();
    return context;
}

QWidget* GeneralThemeWidget::buildToolsWrap(QList<ThemingToolModel>& tools) {
    auto* group = new QWidget;
    group->setObjectName(QStringLiteral("sectionTools"));
    auto* padded = new QVBoxLayout(group);
    padded->setContentsMargins(0, 0, 0, look::sectionToolsGap);
    padded->setSpacing(look::sectionToolsGap);
    // The tools flow in wrapping lines; a control that takes a line to itself ends the flow before it and
    // a new one starts after it.
    ToolFlow* flow = nullptr;
    WrapLayout* wrap = nullptr;
    const auto flowLine = [&] {
        if (wrap) return wrap;
        flow = new ToolFlow;
        wrap = new WrapLayout(flow, 0, look::sectionToolsGap);
        padded->addWidget(flow);
        return wrap;
    };
    const ToolControlContext context = toolContext();
    QList<ThemingToolModel>* list = &tools;
    NestedToolInputs* inputs = &m_inputs;
    const ToolInputsAt inputsAt = [list, inputs](qsizetype i) -> ThemingToolInputs& {
        return inputs->inputsFor((*list)[i]);
    };
    for (qsizetype i = 0; i < tools.size(); ++i) {
        if (tools[i].keyName && m_setup.hiddenToolKeys.contains(*tools[i].keyName)) continue;
        for (QWidget* control : ToolControls::convertedParameter(context, tools, i, inputsAt)) {
            if (control->property(ToolControls::kFullLine).toBool()) {
                padded->addWidget(control);
                wrap = nullptr;
            } else if (!wrap && control->objectName() == QLatin1String("toolEmpty")) {
                control->setParent(group); // a tool without a control starts no line of its own
                control->hide();
            } else {
                flowLine()->addWidget(control);
            }
        }
    }
    if (!wrap && padded->count() == 0) flowLine(); // an empty group keeps its (empty) flow
    return group;
}

} // namespace velmora::storefront

#include "moc_general_theme_widget.cpp"
