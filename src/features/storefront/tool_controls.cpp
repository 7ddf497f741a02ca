#include "features/storefront/tool_controls.h"

#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/storefront/custom_dropdown.h"
#include "features/storefront/storefront_look.h"
#include "features/storefront/tool_field_filters.h"
#include "l10n/s.h"
#include "net/remote_picture.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/color_picker.h"
#include "ui/icon_font.h"
#include "ui/number_formatters.h"
#include "ui/tooltips.h"
#include "ui/typed_direction.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextLayout>

namespace velmora::storefront {

ThemingToolInputs& NestedToolInputs::inputsFor(const ThemingToolModel& tool) {
    auto found = m_inputs.find(&tool);
    if (found == m_inputs.end()) {
        found = m_inputs.insert(&tool, ThemingToolInputs());
        found->fill(tool);
    }
    return *found;
}

ToolMeasures toolMeasures(bool wide) {
    if (wide) return ToolMeasures{13, 13, 30, 44, 22, 0.9, 100};
    return ToolMeasures{11, 12, 33, 40, 28, 1.0, 140};
}

QColor toolTint(std::optional<qint64> typeID) {
    switch (typeID.value_or(0)) {
    case 1:
        return look::toolTintToggle;
    case 2:
        return look::toolTintNumber;
    case 3:
        return look::toolTintColor;
    case 4:
        return look::toolTintDropDown;
    case 5:
        return look::toolTintDecimal;
    case 6:
        return look::toolTintUrl;
    case 7:
        return look::toolTintReference;
    case 8:
        return look::toolTintBilingual;
    default:
        return Qt::white;
    }
}

namespace tool_controls {

bool interfaceIsEnglish() {
    return SessionFacts::currentLocale() == QLatin1String("en");
}

QFont fontOfSize(int pixels, bool bold = false) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

bool isWide(const ToolControlContext& context) {
    const QWidget* window = context.window ? context.window->window() : nullptr;
    return window && isLandscape(window->width());
}

// The tool at `index` when it is still there: the controls look their tool up each time they write.
ThemingToolModel* toolAt(QList<ThemingToolModel>* tools, qsizetype index) {
    return index >= 0 && index < tools->size() ? &(*tools)[index] : nullptr;
}

// Writes with `write`, then reports (and asks for a new drawing when the shape may change).
void writeTool(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
               const std::function<void(ThemingToolModel&)>& write, bool redraw) {
    ThemingToolModel* tool = toolAt(tools, index);
    if (!tool) return;
    write(*tool);
    if (context.onChanged) context.onChanged();
    if (redraw && context.onRedraw) context.onRedraw();
}

QString borderColor() {
    const QColor color = look::toolBoxBorder;
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// A tinted box with a thin border and rounded corners, as wide as its content; `height` 0 leaves it free.
class ToolBox : public Panel {
public:
    ToolBox(QColor tint, int height, std::function<void()> onClick = {})
        : Panel({.fill = tint, .border = look::toolBoxBorder, .radius = look::toolBoxRadius})
        , m_onClick(std::move(onClick)) {
        setObjectName(QStringLiteral("toolBox"));
        // The controls stand inside the border, as wide as they always were.
        setContentsMargins(look::toolBoxLine, look::toolBoxLine, look::toolBoxLine, look::toolBoxLine);
        setSizePolicy(QSizePolicy::Maximum, height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
        if (height) setFixedHeight(height);
        if (m_onClick) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (m_onClick && isEnabled() && event->button() == Qt::LeftButton) {
            event->accept();
            m_onClick();
            return;
        }
        Panel::mousePressEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// The box with its end margin around it.
QWidget* withEndMargin(QWidget* box) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("toolHolder"));
    auto* layout = new QHBoxLayout(holder);
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    layout->setContentsMargins(rightToLeft ? look::toolBoxEndMargin : 0, 0,
                               rightToLeft ? 0 : look::toolBoxEndMargin, 0);
    layout->addWidget(box);
    holder->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return holder;
}

QHBoxLayout* rowOf(QWidget* box) {
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

QLabel* nameLabel(const ThemingToolModel& tool, const ToolMeasures& measures) {
    auto* label = new QLabel(tool.localizedName().value_or(QString()));
    label->setObjectName(QStringLiteral("toolName"));
    label->setFont(fontOfSize(measures.nameTextSize));
    return label;
}

// The help badge when the tool has a hint for the interface language; null otherwise.
QWidget* helpBadge(const ThemingToolModel& tool) {
    const QString hint = (interfaceIsEnglish() ? tool.hintEn : tool.hintAr).value_or(QString());
    if (hint.trimmed().isEmpty()) return nullptr;
    auto* text = new QLabel(hint);
    text->setWordWrap(true);
    WidgetTooltip::Options options;
    options.widgetSize = look::toolHelpBadgeSize;
    options.mobilePadding = look::toolHelpBadgePadding;
    return new WidgetTooltip(text, tool.localizedName().value_or(QString()), options);
}

void addBadge(QHBoxLayout* row, const ThemingToolModel& tool) {
    if (QWidget* badge = helpBadge(tool)) {
        row->addSpacing(5);
        row->addWidget(badge);
    }
}

QString greyFieldSheet(const char* name) {
    return QStringLiteral("#%1 { background: %2; border: none; border-radius: 3px; }")
        .arg(QLatin1String(name), look::toolFieldBackground.name());
}

QLineEdit* numberField(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                       const SharedTextController& controller, bool decimal, bool negative,
                       const ToolMeasures& measures) {
    auto* field = new QLineEdit(controller->text());
    field->setObjectName(QStringLiteral("toolNumber"));
    // Named as its tool is, for whoever reads the page out.
    field->setAccessibleName((*tools)[index].localizedName().value_or(QString()));
    field->setStyleSheet(greyFieldSheet("toolNumber"));
    field->setFixedWidth(measures.numberFieldWidth);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(fontOfSize(measures.fieldTextSize));
    field->setInputMethodHints(decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    if (decimal)
        field->setValidator(Constants::decimalFormatter());
    else if (negative)
        field->setValidator(new NegativeIntFormatter(field));
    else
        field->setValidator(Constants::intFormatter());
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [context, tools, index, controller, decimal](const QString& text) {
                         controller->setText(text);
                         writeTool(
                             context, tools, index,
                             [&](ThemingToolModel& tool) {
                                 decimal ? ThemeManager::writeDecimalText(tool, text)
                                         : ThemeManager::writeNumberText(tool, text);
                             },
                             false);
                     });
    return field;
}

QWidget* colorSwatch(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                     const ToolMeasures& measures) {
    const ThemingToolModel& tool = (*tools)[index];
    const QColor start = QColor::fromRgba(ThemeManager::startingColor(tool));
    auto write = [context, tools, index](const QColor& color) {
        writeTool(
            context, tools, index, [&](ThemingToolModel& t) { ThemeManager::writeColor(t, color.rgba()); },
            false);
    };
    ColorPickerOptions options;
    options.size = measures.swatchSize;
    options.circleEdgeBorderColor = look::toolSwatchEdge;
    options.onInitialize = write;
    // The swatch shows the starting colour, read with the forgiving reader: unreadable text is transparent.
    return new CustomColorPicker(HexColor::toHex(start.rgba()), start, write, QString(), options);
}

QString choiceName(const DropDownThemingToolModel& choice) {
    return (interfaceIsEnglish() ? choice.nameEn : choice.nameAr).value_or(QString());
}

QWidget* dropDown(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                  const ToolMeasures& measures) {
    const ThemingToolModel& tool = (*tools)[index];
    const QList<DropDownThemingToolModel> choices =
        tool.dropDownValues.value_or(QList<DropDownThemingToolModel>());
    auto* box = new WizardDropdown(QString(), false);
    box->setObjectName(QStringLiteral("toolDropDown"));
    box->setOutlined();
    const QFont font = fontOfSize(measures.fieldTextSize);
    box->setCompact(std::min(look::toolDropDownMaxHeight, measures.boxHeight), font);
    QStringList names;
    QList<DropdownItem> items;
    for (const auto& choice : choices) {
        names.append(choiceName(choice));
        items.append({.text = names.last()});
    }
    box->setItems(std::move(items));
    box->setFixedWidth(ToolControls::calculateDropdownWidth(names, font) + look::toolDropDownExtraWidth);
    int current = -1;
    if (tool.dropDownDefaultValue) current = int(names.indexOf(choiceName(*tool.dropDownDefaultValue)));
    box->setSelectedIndex(current);
    // A turn later: the choice redraws the tools, which deletes this drop-down and its open list.
    QObject::connect(
        box, &WizardDropdown::picked, box,
        [context, tools, index, choices](int chosen) {
            if (chosen < 0 || chosen >= choices.size()) return;
            writeTool(
                context, tools, index,
                [&](ThemingToolModel& t) { ThemeManager::writeDropDownChoice(t, choices[chosen]); }, true);
        },
        Qt::QueuedConnection);
    return box;
}

// The link field: several lines, as wide as its text (within the limits), as tall as its lines.
class UrlField final : public QPlainTextEdit {
public:
    explicit UrlField(const QString& text)
        : QPlainTextEdit(text) {
        setObjectName(QStringLiteral("toolUrl"));
        setStyleSheet(greyFieldSheet("toolUrl"));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A link or a path reads left to right on either page ("/products", never "products/"), centred.
        placesOwnDirection(this);
        QTextOption option(Qt::AlignCenter);
        option.setTextDirection(Qt::LeftToRight);
        document()->setDefaultTextOption(option);
        fit();
        connect(this, &QPlainTextEdit::textChanged, this, [this] { fit(); });
    }
    void fit() {
        setFixedWidth(ToolControls::urlFieldWidth(toPlainText()));
        const int lines = std::max(1, document()->lineCount());
        setFixedHeight(lines * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + 4);
    }
};

QWidget* urlField(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                  const SharedTextController& controller) {
    auto* field = new UrlField(controller->text());
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [context, tools, index, controller, field] {
        const QString text = field->toPlainText();
        if (text == controller->text()) return;
        controller->setText(text);
        writeTool(
            context, tools, index, [&](ThemingToolModel& t) { ThemeManager::writeUrl(t, text); }, false);
    });
    return field;
}

QCheckBox* checkBox(const ThemingToolModel& tool, const ToolMeasures& measures) {
    auto* box = new QCheckBox;
    box->setObjectName(QStringLiteral("toolCheck"));
    box->setChecked(tool.toggleDefaultValue.value_or(false));
    const int side = int(18 * measures.checkScale);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Highlight, AppTheme::palette().color1);
    box->setPalette(palette);
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
    return box;
}

QWidget* disabledIf(QWidget* control, bool readOnly) {
    if (readOnly) control->setEnabled(false);
    return control;
}

// ---- the reference tool ----

QString styleLabel(const ThemingModel& style) {
    return QStringLiteral("(%1) %2").arg(style.styleID).arg(style.styleName.value_or(QString()));
}

QWidget* stylePreview(const ThemingModel& style, QWidget* parent) {
    const QString address = style.photoURLString.value_or(QString());
    const auto missing = [] {
        return QPixmap::fromImage(missingPictureImage())
            .scaled(look::toolReferenceMissingIcon, look::toolReferenceMissingIcon, Qt::KeepAspectRatio,
                    Qt::SmoothTransformation);
    };
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("stylePreviewPicture"));
    picture->setAlignment(Qt::AlignCenter);
    if (address.trimmed().isEmpty()) {
        picture->setPixmap(missing());
        return picture;
    }
    QPointer<QLabel> alive(picture);
    // Server addresses: fetched by the plain client only (http and https, no bearer token).
    QCoro::connect(net::remotePicture(address), picture, [alive, missing](const QImage& image) {
        if (!alive) return;
        if (image.isNull())
            alive->setPixmap(missing());
        else
            alive->setPixmap(QPixmap::fromImage(image).scaled(alive->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
    });
    return picture;
}

QList<QWidget*> referenceControls(const ToolControlContext& context, QList<ThemingToolModel>* tools,
                                  qsizetype index, const ToolMeasures& measures) {
    ThemingToolModel& tool = (*tools)[index];
    const QList<ThemingModel> offered = ThemeManager::offeredStyles(tool, context.styles);
    ThemeManager::prepareNestedTools(tool, offered);
    const auto chosen = ThemeManager::chosenStyle(tool, offered);
    const QString toolName = tool.localizedName().value_or(QString());

    CustomDropdownOptions<ThemingModel> options;
    options.itemAsString = [toolName](const ThemingModel& style) {
        return QStringLiteral("%1 (%2) %3")
            .arg(toolName)
            .arg(style.styleID)
            .arg(style.styleName.value_or(QString()));
    };
    options.onChanged = [context, tools, index](const ThemingModel& style) {
        writeTool(
            context, tools, index,
            [&](ThemingToolModel& t) {
                ThemeManager::writeReferenceStyle(t, style);
                if (context.nestedInputs) context.nestedInputs->clear();
            },
            true);
    };
    options.itemBuilder = [](const ThemingModel& style, QWidget* parent) -> QWidget* {
        auto* row = new QLabel(styleLabel(style), parent);
        row->setObjectName(QStringLiteral("styleRow"));
        row->setFixedHeight(look::toolReferenceRowHeight);
        row->setStyleSheet(
            QStringLiteral("#styleRow { border-bottom: 1px solid %1; padding: 0 10px; }").arg(borderColor()));
        return row;
    };
    options.previewBuilder = stylePreview;
    options.selectedItemBuilder = [toolName, measures](const ThemingModel& style,
                                                       QWidget* parent) -> QWidget* {
        auto* shown = new QWidget(parent);
        auto* row = new QHBoxLayout(shown);
        row->setContentsMargins(5, 0, 5, 0);
        auto* name = new QLabel(toolName);
        name->setFont(fontOfSize(measures.nameTextSize));
        row->addWidget(name);
        auto* choice = new QLabel(styleLabel(style));
        choice->setObjectName(QStringLiteral("styleChoice"));
        choice->setStyleSheet(greyFieldSheet("styleChoice"));
        row->addWidget(choice);
        row->addWidget(new IconView(icons::chevronDown, 12, QColor(Qt::black)));
        return shown;
    };
    auto* chooser = new CustomDropdown<ThemingModel>(
        offered, chosen ? std::optional<ThemingModel>(offered[*chosen]) : std::nullopt, std::move(options));
    chooser->setObjectName(QStringLiteral("referenceChooser"));
    disabledIf(chooser, context.readOnly);

    auto* box = new ToolBox(toolTint(tool.typeID), 0);
    rowOf(box)->addWidget(chooser);
    QList<QWidget*> controls{withEndMargin(box)};

    if (!tool.tableValues || !tool.tableValues->customParametersUnconverted) return controls;
    // A style already open on the way down, or one too deep, is not opened again: a chain of styles that
    // leads back to itself would nest without end.
    const QString key = QStringLiteral("%1::%2")
                            .arg(tool.tableNameDefaultValue.value_or(QString()))
                            .arg(tool.tableValues->styleID.value_or(tool.tableDefaultStyleID.value_or(0)));
    if (context.openStyles.contains(key) || context.openStyles.size() >= look::toolReferenceMaxDepth)
        return controls;
    ToolControlContext nested = context;
    nested.openStyles.append(key);
    QList<ThemingToolModel>* nestedTools = &*tool.tableValues->customParametersUnconverted;
    NestedToolInputs* store = context.nestedInputs;
    // Without a store of its own the drawing keeps the nested inputs for as long as it lives.
    auto fallback = std::make_shared<NestedToolInputs>();
    const ToolInputsAt inputsAt = [nestedTools, store, fallback](qsizetype i) -> ThemingToolInputs& {
        return (store ? store : fallback.get())->inputsFor((*nestedTools)[i]);
    };
    for (qsizetype i = 0; i < nestedTools->size(); ++i)
        controls.append(ToolControls::convertedParameter(nested, *nestedTools, i, inputsAt));
    return controls;
}

// ---- the bilingual text tool ----

QWidget* bilingualControl(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                          ThemingToolInputs& inputs, const ToolMeasures& measures, bool wide) {
    const ThemingToolModel& tool = (*tools)[index];
    const int limit = int(std::clamp<qint64>(tool.maxTextLength(), 0, 32767));
    QList<QWidget*> fields;
    const auto field = [&](bool forEnglish) {
        const QString label =
            forEnglish ? S::current().THEMING_TOOL_english() : S::current().THEMING_TOOL_arabic();
        const auto controller = forEnglish ? inputs.textEnController : inputs.textArController;
        fields.append(disabledIf(
            ToolControls::buildTextField(
                label, forEnglish ? Qt::LeftToRight : Qt::RightToLeft, controller,
                [context, tools, index, forEnglish](const QString& text) {
                    writeTool(
                        context, tools, index,
                        [&](ThemingToolModel& t) { ThemeManager::writeText(t, forEnglish, text); }, false);
                },
                limit, measures),
            context.readOnly));
    };
    if (StoreLanguages::hasEnglish()) field(true);
    if (StoreLanguages::hasArabic()) field(false);

    // A text the storefront shows is read whole: the tool takes its line's width, not its content's.
    auto* box = new ToolBox(toolTint(tool.typeID), 0);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (wide) {
        QHBoxLayout* row = rowOf(box);
        row->addSpacing(5);
        row->addWidget(nameLabel(tool, measures));
        row->addSpacing(5);
        for (QWidget* f : fields) {
            row->addWidget(f, 1);
            row->addSpacing(5);
        }
        addBadge(row, tool);
    } else {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(5, 5, 5, 5);
        column->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        auto* head = new QHBoxLayout;
        head->addWidget(nameLabel(tool, measures));
        addBadge(head, tool);
        head->addStretch();
        column->addLayout(head);
        for (QWidget* f : fields)
            column->addWidget(f);
    }
    QWidget* holder = withEndMargin(box);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    holder->setProperty(ToolControls::kFullLine, true);
    return holder;
}

// The control of a tool of typeID 1 to 6 without name and box; null for any other. Alone in its box a
// toggle's check box only shows the value (the box takes the click); in a combined row it takes the click.
QWidget* valueControl(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                      ThemingToolInputs& inputs, const ToolMeasures& measures, bool inCombinedRow) {
    const ThemingToolModel& tool = (*tools)[index];
    switch (tool.typeID.value_or(0)) {
    case 1: {
        QCheckBox* check = checkBox(tool, measures);
        if (inCombinedRow) {
            QObject::connect(check, &QCheckBox::clicked, check, [context, tools, index] {
                writeTool(context, tools, index, ThemeManager::flipToggle, true);
            });
        } else {
            check->setAttribute(Qt::WA_TransparentForMouseEvents);
            check->setFocusPolicy(Qt::NoFocus);
        }
        return check;
    }
    case 2:
        return numberField(context, tools, index, inputs.numberController, false,
                           tool.acceptsNegative(inCombinedRow), measures);
    case 3:
        return colorSwatch(context, tools, index, measures);
    case 4:
        return dropDown(context, tools, index, measures);
    case 5:
        return numberField(context, tools, index, inputs.doubleController, true, false, measures);
    case 6:
        return urlField(context, tools, index, inputs.urlController);
    default:
        return nullptr;
    }
}

// ---- rows of one tool and combined rows ----

QWidget* singleRow(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                   ThemingToolInputs& inputs, const ToolMeasures& measures) {
    const ThemingToolModel& tool = (*tools)[index];
    const qint64 type = tool.typeID.value_or(0);
    std::function<void()> onClick;
    if (type == 1 && !context.readOnly)
        onClick = [context, tools, index] {
            writeTool(context, tools, index, ThemeManager::flipToggle, true);
        };
    auto* box = new ToolBox(toolTint(tool.typeID), type <= 5 ? measures.boxHeight : 0, onClick);
    box->setObjectName(QStringLiteral("toolBox"));
    QHBoxLayout* row = rowOf(box);
    row->addSpacing(5);
    row->addWidget(nameLabel(tool, measures));
    row->addSpacing(type == 1 || type == 3 ? 2 : type == 4 ? 10 : 5);
    QWidget* control = valueControl(context, tools, index, inputs, measures, false);
    if (control) row->addWidget(disabledIf(control, context.readOnly));
    addBadge(row, tool);
    row->addSpacing(5);
    if (context.readOnly) box->setCursor(Qt::ArrowCursor);
    return withEndMargin(box);
}

QWidget* combinedRow(const ToolControlContext& context, QList<ThemingToolModel>* tools, qsizetype index,
                     const QList<qsizetype>& members, const ToolInputsAt& inputsAt,
                     const ToolMeasures& measures) {
    const ThemingToolModel& leader = (*tools)[index];
    const qint64 type = leader.typeID.value_or(0);
    const bool tinted = type == 1 || type == 2 || type == 4 || type == 5;
    auto* box = new ToolBox(tinted ? toolTint(leader.typeID) : QColor(Qt::white), measures.boxHeight);
    QHBoxLayout* row = rowOf(box);
    row->addSpacing(5);
    row->addWidget(nameLabel(leader, measures));
    row->addSpacing(5);
    for (qsizetype m = 0; m < members.size(); ++m) {
        const qsizetype member = members[m];
        if (m > 0) row->addSpacing(2);
        QWidget* control = ToolControls::buildBareControl(context, *tools, member, inputsAt(member));
        if (m > 0) {
            const ThemingToolModel& tool = (*tools)[member];
            control->setToolTip((interfaceIsEnglish() ? tool.nameEn : tool.nameAr).value_or(QString()));
        }
        row->addWidget(control);
    }
    addBadge(row, leader);
    row->addSpacing(5);
    return withEndMargin(box);
}

} // namespace tool_controls

using namespace tool_controls;

QWidget* ToolControls::emptyBox() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("toolEmpty"));
    box->setFixedSize(0, 0);
    return box;
}

int ToolControls::getTextWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setNumColumns(int(text.size()));
    layout.endLayout();
    return line.isValid() ? int(std::ceil(line.naturalTextWidth())) : 0;
}

int ToolControls::calculateDropdownWidth(const QStringList& texts, const QFont& font) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, getTextWidth(text, font));
    return widest;
}

int ToolControls::urlFieldWidth(const QString& text) {
    return std::min(getTextWidth(text, fontOfSize(look::toolUrlTextSize)) + look::toolUrlExtraWidth,
                    look::toolUrlMaxWidth);
}

QWidget* ToolControls::buildTextField(const QString& label, Qt::LayoutDirection direction,
                                      const SharedTextController& controller,
                                      std::function<void(const QString&)> onChanged, int maxLength,
                                      const ToolMeasures& measures) {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("toolTextField"));
    box->setStyleSheet(greyFieldSheet("toolTextField"));
    box->setMinimumWidth(measures.bilingualMinWidth);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("toolTextLabel"));
    caption->setFont(fontOfSize(look::toolBilingualLabelSize, true));
    caption->setAlignment(Qt::AlignCenter);
    row->addWidget(caption);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    row->addWidget(line);
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("toolText"));
    field->setFont(fontOfSize(look::toolBilingualTextSize));
    field->setLayoutDirection(direction);
    field->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    field->setFrame(false);
    field->setMaxLength(maxLength);
    field->setText(controller->text());
    field->setCursorPosition(0); // a text longer than the field shows its start, not its end
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [controller, onChanged = std::move(onChanged)](const QString& text) {
                         controller->setText(text);
                         if (onChanged) onChanged(text);
                     });
    row->addWidget(field, 1);
    return box;
}

QWidget* ToolControls::buildBareControl(const ToolControlContext& context, QList<ThemingToolModel>& tools,
                                        qsizetype index, ThemingToolInputs& inputs) {
    const ToolMeasures measures = toolMeasures(isWide(context));
    QWidget* control = valueControl(context, &tools, index, inputs, measures, true);
    if (!control) return emptyBox();
    return disabledIf(control, context.readOnly);
}

QList<QWidget*> ToolControls::convertedParameter(const ToolControlContext& context, ThemingToolList& list,
                                                 qsizetype index) {
    return convertedParameter(context, list.tools, index,
                              [&list](qsizetype i) -> ThemingToolInputs& { return list.inputsAt(i); });
}

QList<QWidget*> ToolControls::convertedParameter(const ToolControlContext& context,
                                                 QList<ThemingToolModel>& tools, qsizetype index,
                                                 const ToolInputsAt& inputsAt) {
    if (index < 0 || index >= tools.size()) return {emptyBox()};
    const ThemingToolModel& tool = tools[index];
    if (!ThemingToolModel::isShown(tool, tools)) return {emptyBox()};
    const qint64 type = tool.typeID.value_or(0);
    if (type < 1 || type > 8) return {emptyBox()};
    const bool wide = isWide(context);
    const ToolMeasures measures = toolMeasures(wide);
    if (type != 8) {
        if (const auto members = ThemeManager::combinedRowMembers(tools, index); !members.isEmpty()) {
            if (members.first() != index) return {emptyBox()};
            return {combinedRow(context, &tools, index, members, inputsAt, measures)};
        }
    }
    if (type == 7) return referenceControls(context, &tools, index, measures);
    if (type == 8) return {bilingualControl(context, &tools, index, inputsAt(index), measures, wide)};
    return {singleRow(context, &tools, index, inputsAt(index), measures)};
}

} // namespace velmora::storefront
