#include "features/catalog/option_group_editor.h"

#include "core/clock.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/option_groups.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "net/remote_picture.h"
#include "platform/file_dialogs.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/color_picker.h"
#include "ui/colour_swatch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/orient_row_column.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace velmora::catalog {

namespace option_group_editor {

constexpr IconGlyph arrowUp = solidIcon(0xF062);
constexpr IconGlyph arrowDown = solidIcon(0xF063);
constexpr IconGlyph unlink = solidIcon(0xF127);
constexpr IconGlyph trash = solidIcon(0xF1F8);
constexpr IconGlyph dropper = solidIcon(0xF1FB);
constexpr IconGlyph palette = solidIcon(0xF53F);
constexpr IconGlyph addPhoto = solidIcon(0xF030);    // camera
constexpr IconGlyph brokenPhoto = solidIcon(0xF03E); // image
constexpr IconGlyph removePhotoIcon = solidIcon(0xF00D);

ChipStyle badgeStyle(const QColor& colour) {
    QColor tint = colour;
    tint.setAlphaF(look::optionBadgeTint);
    return {.font = look::interfaceFont(),
            .paddingX = look::optionBadgePaddingX,
            .paddingY = look::optionBadgePaddingY,
            .radius = look::optionBadgeRadius,
            .fill = tint,
            .border = colour,
            .text = colour};
}

QString lookName(qint64 slot, const S& s) {
    switch (slot) {
    case 2:
        return s.PRODUCTOPTIONS_lookDropdown();
    case 3:
        return s.PRODUCTOPTIONS_lookColour();
    case 4:
        return s.PRODUCTOPTIONS_lookPictures();
    default:
        return s.PRODUCTOPTIONS_lookText();
    }
}

// A field `width` wide, or as wide as its caption needs to show whole.
void fitToCaption(CustomTextField* field, int width) {
    field->setFixedWidth(std::max(width, field->wholeCaptionWidth()));
}

CustomTextField* textField(const QString& label, const QString& text,
                           std::function<void(const QString&)> onChanged, QWidget* parent, int width,
                           bool rightToLeft = false) {
    CustomTextField::Options options;
    options.label = label;
    options.text = text;
    options.icon = std::nullopt;
    options.onChanged = std::move(onChanged);
    if (rightToLeft) options.textDirection = Qt::RightToLeft;
    auto* field = new CustomTextField(options, parent);
    fitToCaption(field, width);
    return field;
}

QAbstractButton* iconButton(IconGlyph glyph, const QColor& colour, std::function<void()> action,
                            QWidget* parent) {
    return new ActionButton(colour, glyph, std::move(action), parent);
}

} // namespace option_group_editor

// ---- the conversions --------------------------------------------------------------------------------------

std::optional<QColor> ProductOptionGroupEditor::parseColor(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString hex = text->trimmed().remove(u'#');
    const bool withAlpha = hex.size() == 8;
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("ff"));
    else if (withAlpha)
        hex = hex.right(2) + hex.left(6); // alpha last in the text, first in the number
    bool ok = false;
    const quint32 argb = hex.toUInt(&ok, 16);
    if (!ok || hex.size() != 8) return std::nullopt;
    return QColor::fromRgba(argb);
}

std::optional<double> ProductOptionGroupEditor::parseNumber(const QString& text) {
    const QString cleaned = text.trimmed().replace(u',', u'.');
    if (cleaned.isEmpty()) return std::nullopt;
    bool ok = false;
    const double number = cleaned.toDouble(&ok);
    if (!ok) return std::nullopt;
    return number;
}

QString ProductOptionGroupEditor::num(std::optional<double> number) {
    if (!number || *number == 0) return QStringLiteral("0");
    QString text = QString::number(*number, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

QString ProductOptionGroupEditor::colourText(const QColor& colour) {
    QString text = QStringLiteral("#%1%2%3%4")
                       .arg(colour.red(), 2, 16, QLatin1Char('0'))
                       .arg(colour.green(), 2, 16, QLatin1Char('0'))
                       .arg(colour.blue(), 2, 16, QLatin1Char('0'))
                       .arg(colour.alpha(), 2, 16, QLatin1Char('0'))
                       .toLower();
    if (text.size() == 9 && text.endsWith(QLatin1String("ff"))) text.chop(2);
    return text;
}

// ---- the group --------------------------------------------------------------------------------------------

ProductOptionGroupEditor::ProductOptionGroupEditor(ProductOptionsManagerController& controller,
                                                   qint64 groupId, Options options, QWidget* parent)
    : Panel({.border = look::hairline, .radius = qreal(look::optionCardRadius)}, parent)
    , m_controller(controller)
    , m_groupId(groupId)
    , m_options(std::move(options)) {
    using namespace option_group_editor;
    const ProductOptionEntity* g = group();
    m_expanded = groupId < 0 || !g || !g->values || g->values->isEmpty();
    setObjectName(QStringLiteral("optionGroup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::optionCardPadding, look::optionCardPadding, look::optionCardPadding,
                               look::optionCardPadding);

    auto* header = new QHBoxLayout;
    if (m_options.onMoveUp) {
        auto* up = iconButton(
            arrowUp, look::greyText, [this] { m_options.onMoveUp(); }, this);
        up->setObjectName(QStringLiteral("groupUp"));
        static_cast<ActionButton*>(up)->setTitle(QStringLiteral("↑"));
        header->addWidget(up);
    }
    if (m_options.onMoveDown) {
        auto* down = iconButton(
            arrowDown, look::greyText, [this] { m_options.onMoveDown(); }, this);
        down->setObjectName(QStringLiteral("groupDown"));
        static_cast<ActionButton*>(down)->setTitle(QStringLiteral("↓"));
        header->addWidget(down);
    }
    // The title and the type end with an ellipsis where they do not fit, at their own sizes; on a narrow
    // window the type and the badges stand under the title.
    const auto oneLine = [](const QFont& font) {
        auto* label = new FitTextLabel;
        label->setFont(font);
        label->setMinimumFontSize(fontSize(font));
        return label;
    };
    auto* titleLine = new QWidget;
    auto* titleRow = new QHBoxLayout(titleLine);
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_arrow = new QLabel;
    titleRow->addWidget(m_arrow);
    m_title = oneLine(look::optionTitleFont());
    m_title->setObjectName(QStringLiteral("groupTitle"));
    titleRow->addWidget(m_title, 1);
    m_typeText = oneLine(look::optionSmallFont());
    m_typeText->setColor(look::greyText);
    m_newBadge = new DisplayChip(QString(), badgeStyle(look::optionBadgeNew));
    m_newBadge->setObjectName(QStringLiteral("newBadge"));
    m_usageBadge = new DisplayChip(QString(), badgeStyle(look::optionBadgeShared));
    m_usageBadge->setObjectName(QStringLiteral("usageBadge"));
    auto* details = new OrientRowColumn({m_typeText, m_newBadge, m_usageBadge}, {.staysRow = true});
    details->box()->addStretch(1);
    auto* titleArea = new OrientRowColumn({titleLine, details}, {}, this);
    titleArea->box()->setStretch(0, 1);
    m_titleArea = titleArea;
    m_titleArea->setCursor(Qt::PointingHandCursor);
    m_titleArea->installEventFilter(this);
    header->addWidget(m_titleArea, 1);
    if (m_options.onRemove) {
        auto* remove = iconButton(
            unlink, look::dangerText, [this] { m_options.onRemove(); }, this);
        remove->setObjectName(QStringLiteral("unlinkGroup"));
        m_headerButtons.append(remove);
        header->addWidget(remove);
    }
    column->addLayout(header);

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, look::optionGap, 0, 0);
    auto* fieldsBox = new QWidget(m_body);
    auto* fields = new WrapLayout(fieldsBox, look::optionGap, look::optionGap);
    const S s = S::current();
    if (StoreLanguages::hasEnglish()) {
        m_nameEn = textField(
            s.PRODUCTOPTIONS_groupNameEn(), g ? g->nameEn.value_or(QString()) : QString(),
            [this](const QString& text) {
                if (ProductOptionEntity* g = group()) g->nameEn = text;
                redraw();
            },
            fieldsBox, look::optionFieldWidth);
        fields->addWidget(m_nameEn);
    }
    if (StoreLanguages::hasArabic()) {
        m_nameAr = textField(
            s.PRODUCTOPTIONS_groupNameAr(), g ? g->nameAr.value_or(QString()) : QString(),
            [this](const QString& text) {
                if (ProductOptionEntity* g = group()) g->nameAr = text;
                redraw();
            },
            fieldsBox, look::optionFieldWidth, true);
        fields->addWidget(m_nameAr);
    }
    m_type = new WizardDropdown(QString(), false, fieldsBox);
    m_type->setObjectName(QStringLiteral("groupType"));
    fields->addWidget(m_type);
    connect(m_type, &WizardDropdown::picked, this, [this](int index) { setType(index); });
    m_slot = new WizardDropdown(QString(), false, fieldsBox);
    m_slot->setObjectName(QStringLiteral("groupSlot"));
    fields->addWidget(m_slot);
    connect(m_slot, &WizardDropdown::picked, this, [this](int index) {
        if (ProductOptionEntity* g = group()) g->displaySlot = index + 1;
        redraw();
    });
    const auto digits = [fieldsBox] {
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), fieldsBox);
    };
    CustomTextField::Options minOptions;
    minOptions.label = s.PRODUCTOPTIONS_minSelections();
    minOptions.text = QString::number(g ? g->minSelections.value_or(0) : 0);
    minOptions.icon = std::nullopt;
    minOptions.inputFormatter = digits();
    minOptions.onChanged = [this](const QString& text) {
        bool ok = false;
        const qint64 number = text.trimmed().toLongLong(&ok);
        if (ProductOptionEntity* g = group()) g->minSelections = ok ? number : 0;
    };
    m_min = new CustomTextField(minOptions, fieldsBox);
    m_min->setFixedWidth(look::optionFieldWidth);
    fields->addWidget(m_min);
    CustomTextField::Options maxOptions = minOptions;
    maxOptions.label = s.PRODUCTOPTIONS_maxSelections();
    maxOptions.text = g && g->maxSelections ? QString::number(*g->maxSelections) : QString();
    maxOptions.inputFormatter = digits();
    maxOptions.onChanged = [this](const QString& text) {
        ProductOptionEntity* g = group();
        if (!g) return;
        bool ok = false;
        const qint64 number = text.trimmed().toLongLong(&ok);
        if (text.trimmed().isEmpty() || !ok)
            g->maxSelections.reset();
        else
            g->maxSelections = number;
    };
    m_max = new CustomTextField(maxOptions, fieldsBox);
    m_max->setFixedWidth(look::optionFieldWidth);
    fields->addWidget(m_max);
    body->addWidget(fieldsBox);

    auto* valuesLine = new QHBoxLayout;
    m_valuesHeading = new QLabel(m_body);
    m_valuesHeading->setFont(look::optionHeadingFont());
    valuesLine->addWidget(m_valuesHeading, 1);
    auto* add = new QPushButton(m_body);
    add->setObjectName(QStringLiteral("addValue"));
    add->setCursor(Qt::PointingHandCursor);
    add->setIcon(iconPixmap(icons::plus, look::optionIconSize, AppTheme::palette().color1));
    connect(add, &QPushButton::clicked, this, [this] { addValue(); });
    m_addValue = add;
    valuesLine->addWidget(add);
    body->addLayout(valuesLine);
    m_valuesLayout = new QVBoxLayout;
    m_valuesLayout->setSpacing(look::optionGap);
    body->addLayout(m_valuesLayout);
    column->addWidget(m_body);

    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

ProductOptionEntity* ProductOptionGroupEditor::group() const {
    return m_controller.group(m_groupId);
}

ProductOptionValueEntity* ProductOptionGroupEditor::value(qint64 valueId) const {
    ProductOptionEntity* g = group();
    if (!g || !g->values) return nullptr;
    for (ProductOptionValueEntity& v : *g->values)
        if (v.id.value_or(0) == valueId) return &v;
    return nullptr;
}

void ProductOptionGroupEditor::retranslate() {
    const S s = S::current();
    if (m_nameEn) m_nameEn->setLabel(s.PRODUCTOPTIONS_groupNameEn());
    if (m_nameAr) m_nameAr->setLabel(s.PRODUCTOPTIONS_groupNameAr());
    m_min->setLabel(s.PRODUCTOPTIONS_minSelections());
    m_max->setLabel(s.PRODUCTOPTIONS_maxSelections());
    m_type->setLabel(s.PRODUCTOPTIONS_type());
    const int type = m_type->selectedIndex();
    m_type->setItems({{.text = s.PRODUCTOPTIONS_singleChoice()}, {.text = s.PRODUCTOPTIONS_multiChoice()}});
    m_type->setSelectedIndex(type);
    m_slot->setLabel(s.PRODUCTOPTIONS_displayAs());
    QList<DropdownItem> looks;
    for (int slot = 1; slot <= 4; ++slot)
        looks.append({.text = QStringLiteral("%1 %2 (%3)")
                                  .arg(s.PRODUCTOPTIONS_look())
                                  .arg(slot)
                                  .arg(option_group_editor::lookName(slot, s))});
    const int shownLook = m_slot->selectedIndex();
    m_slot->setItems(std::move(looks));
    m_slot->setSelectedIndex(shownLook);
    m_slot->setToolTip(s.PRODUCTOPTIONS_lookHint());
    m_valuesHeading->setText(s.PRODUCTOPTIONS_values());
    m_addValue->setText(s.PRODUCTOPTIONS_addValue());
    m_newBadge->setText(s.PRODUCTOPTIONS_newBadge());
    for (QAbstractButton* button : m_headerButtons)
        static_cast<ActionButton*>(button)->setTitle(s.PRODUCTOPTIONS_unlinkGroup());
    for (OptionValueRow* row : std::as_const(m_valueRows))
        row->retranslate();
    redraw();
}

void ProductOptionGroupEditor::setExpanded(bool expanded) {
    m_expanded = expanded;
    redraw();
}

bool ProductOptionGroupEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titleArea && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        setExpanded(!m_expanded);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProductOptionGroupEditor::setType(qint64 type) {
    ProductOptionEntity* g = group();
    if (!g) return;
    g->selectionType = type;
    if (type != 1 && g->values) {
        bool kept = false;
        for (ProductOptionValueEntity& v : *g->values) {
            if (v.isDefault.value_or(false) && !kept)
                kept = true;
            else
                v.isDefault = false;
        }
    }
    redraw();
}

void ProductOptionGroupEditor::redraw() {
    const ProductOptionEntity* g = group();
    if (!g) return;
    const S s = S::current();
    m_arrow->setPixmap(
        iconPixmap(m_expanded ? icons::chevronUp : icons::chevronDown, look::optionIconSize, look::greyText));
    QString title = g->localizedName();
    if (title.trimmed().isEmpty())
        title =
            !g->nameEn.value_or(QString()).trimmed().isEmpty() ? *g->nameEn : g->nameAr.value_or(QString());
    m_title->setText(title.isEmpty() ? s.PRODUCTOPTIONS_newGroup() : title);
    const bool checkboxes = isCheckboxGroup(*g);
    m_typeText->setText(checkboxes ? s.PRODUCTOPTIONS_multiChoice() : s.PRODUCTOPTIONS_singleChoice());
    m_newBadge->setVisible(m_groupId < 0);
    const qint64 count = g->productsCount.value_or(0);
    m_usageBadge->setVisible(m_options.showUsage && count > 1);
    m_usageBadge->setText(optionGroupUsage(*g, s));
    m_usageBadge->setToolTip(s.PRODUCTOPTIONS_sharedWarning());
    m_body->setVisible(m_expanded);
    m_type->setSelectedIndex(checkboxes ? 1 : 0);
    m_slot->setSelectedIndex(int(std::clamp<qint64>(displaySlotOf(*g), 1, 4)) - 1);
    m_min->setVisible(checkboxes);
    m_max->setVisible(checkboxes);

    // One row per value in list order; a row keeps its fields while its value lives.
    QList<qint64> ids;
    for (const ProductOptionValueEntity& v : g->values.value_or(QList<ProductOptionValueEntity>{}))
        ids.append(v.id.value_or(0));
    for (auto it = m_valueRows.begin(); it != m_valueRows.end();) {
        if (!ids.contains(it.key())) {
            // Its own button may be the one that removed it: it goes once that press is over.
            m_valuesLayout->removeWidget(it.value());
            it.value()->hide();
            it.value()->deleteLater();
            it = m_valueRows.erase(it);
        } else {
            ++it;
        }
    }
    for (int k = 0; k < ids.size(); ++k) {
        OptionValueRow* row = m_valueRows.value(ids[k]);
        if (!row) {
            row = new OptionValueRow(*this, m_controller, m_groupId, ids[k], m_body);
            m_valueRows.insert(ids[k], row);
        }
        if (m_valuesLayout->indexOf(row) != k) {
            m_valuesLayout->removeWidget(row);
            m_valuesLayout->insertWidget(k, row);
        }
        row->redraw();
    }
}

void ProductOptionGroupEditor::addValue() {
    ProductOptionEntity* g = group();
    if (!g) return;
    if (!g->values) g->values = QList<ProductOptionValueEntity>{};
    ProductOptionValueEntity v;
    v.id = m_controller.nextTemporaryID();
    v.productOptionID = g->id;
    v.nameEn = QString();
    v.nameAr = QString();
    v.priceDelta = 0;
    v.discountDelta = 0;
    v.allowQuantity = false;
    v.isDefault = false;
    v.isActive = true;
    v.displayOrder = g->values->size();
    g->values->append(v);
    redraw();
}

void ProductOptionGroupEditor::removeValue(qint64 valueId) {
    ProductOptionEntity* g = group();
    if (!g || !g->values) return;
    for (qsizetype k = 0; k < g->values->size(); ++k)
        if ((*g->values)[k].id.value_or(0) == valueId) {
            m_controller.clearPendingPhoto((*g->values)[k]);
            g->values->removeAt(k);
            break;
        }
    renumber();
    redraw();
}

void ProductOptionGroupEditor::renumber() {
    ProductOptionEntity* g = group();
    if (!g || !g->values) return;
    for (qsizetype k = 0; k < g->values->size(); ++k)
        (*g->values)[k].displayOrder = k;
}

void ProductOptionGroupEditor::moveValue(qint64 valueId, int delta) {
    ProductOptionEntity* g = group();
    if (!g || !g->values) return;
    qsizetype index = -1;
    for (qsizetype k = 0; k < g->values->size(); ++k)
        if ((*g->values)[k].id.value_or(0) == valueId) index = k;
    if (index < 0) return;
    const qsizetype target = index + delta;
    if (target < 0 || target >= g->values->size()) return;
    g->values->move(index, target);
    renumber();
    redraw();
}

void ProductOptionGroupEditor::setDefault(qint64 valueId, bool on) {
    ProductOptionEntity* g = group();
    if (!g || !g->values) return;
    if (!isCheckboxGroup(*g) && on)
        for (ProductOptionValueEntity& v : *g->values)
            v.isDefault = false;
    if (ProductOptionValueEntity* v = value(valueId)) v->isDefault = on;
    redraw();
}

void ProductOptionGroupEditor::pickPhoto(qint64 valueId) {
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!path) return;
    QFile file(*path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // Only bytes that are a picture are kept for the upload; anything else would be sent as one.
    if (net::decodePicture(bytes, look::optionPhotoSide).isNull()) {
        toastErrorShow(S::current().PRODUCTOPTIONS_photoUploadFailed());
        return;
    }
    const QString name = QFileInfo(*path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QStringLiteral("png") : name.mid(dot + 1);
    if (ProductOptionValueEntity* v = value(valueId)) m_controller.setPendingPhoto(*v, {bytes, extension});
    redraw();
}

void ProductOptionGroupEditor::clearPhoto(qint64 valueId) {
    if (ProductOptionValueEntity* v = value(valueId)) {
        m_controller.clearPendingPhoto(*v);
        v->photoUrl.reset();
        v->photoFullUrl.reset();
    }
    redraw();
}

void ProductOptionGroupEditor::pickColour(qint64 valueId) {
    QCoro::connect(askColour(valueId), this, [] {});
}

QCoro::Task<> ProductOptionGroupEditor::askColour(qint64 valueId) {
    const ProductOptionValueEntity* v = value(valueId);
    if (!v) co_return;
    const QColor start = parseColor(v->colorHex).value_or(AppTheme::palette().color1);
    // "Delete" closes the form without a colour: the value keeps none.
    auto removed = std::make_shared<bool>(false);
    const std::function<FormCheck<QString>(FormDialog&)> build =
        [start, removed](FormDialog& form) -> FormCheck<QString> {
        auto* panel = new ColorPanel(start, look::optionColourPanelWidth);
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(panel, 0, Qt::AlignHCenter);
        form.addWidget(box);
        QPushButton* remove = form.addAction([] { return S::current().delete_(); },
                                             QStringLiteral("deleteColour"), look::dangerText);
        QObject::connect(remove, &QPushButton::clicked, remove, [removed] { *removed = true; });
        return [panel] { return Checked<QString>(colourText(panel->color())); };
    };
    QPointer<ProductOptionGroupEditor> self(this);
    const std::optional<QString> chosen =
        co_await showFormDialog<QString>(this, [] { return S::current().PRODUCTOPTIONS_colour(); }, build,
                                         {.icon = option_group_editor::palette,
                                          .width = look::optionColourDialogWidth,
                                          .maxHeight = look::optionColourDialogMaxHeight,
                                          .saveText = [] { return S::current().submit(); },
                                          .saveName = QStringLiteral("submitColour")});
    if (!self || (!chosen && !*removed)) co_return;
    if (ProductOptionValueEntity* edited = value(valueId)) {
        edited->colorHex = chosen;
        if (OptionValueRow* row = valueRow(valueId)) row->colour()->setText(chosen.value_or(QString()));
    }
    redraw();
}

// ---- a value ----------------------------------------------------------------------------------------------

OptionValueRow::OptionValueRow(ProductOptionGroupEditor& editor, ProductOptionsManagerController& controller,
                               qint64 groupId, qint64 valueId, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_controller(controller)
    , m_groupId(groupId)
    , m_valueId(valueId) {
    using namespace option_group_editor;
    using Editor = ProductOptionGroupEditor;
    const ProductOptionValueEntity* v = value();
    auto* wrap = new WrapLayout(this, look::optionGap, look::optionGap);
    wrap->setContentsMargins(look::optionCardPadding, look::optionCardPadding, look::optionCardPadding,
                             look::optionCardPadding);
    const S s = S::current();
    if (StoreLanguages::hasEnglish()) {
        m_nameEn = textField(
            s.PRODUCTOPTIONS_valueNameEn(), v ? v->nameEn.value_or(QString()) : QString(),
            [this](const QString& text) {
                if (ProductOptionValueEntity* v = value()) v->nameEn = text;
            },
            this, look::optionFieldWidth);
        wrap->addWidget(m_nameEn);
    }
    if (StoreLanguages::hasArabic()) {
        m_nameAr = textField(
            s.PRODUCTOPTIONS_valueNameAr(), v ? v->nameAr.value_or(QString()) : QString(),
            [this](const QString& text) {
                if (ProductOptionValueEntity* v = value()) v->nameAr = text;
            },
            this, look::optionFieldWidth, true);
        wrap->addWidget(m_nameAr);
    }
    // A text that is no number counts 0 in the record, and the controller keeps it from being saved so.
    using Number = ProductOptionsManagerController::ValueNumber;
    const auto readNumber = [this](const QString& text, Number number) -> double {
        const std::optional<double> read = Editor::parseNumber(text);
        if (const ProductOptionValueEntity* v = value())
            m_controller.setNumberUnreadable(*v, number, !read && !text.trimmed().isEmpty());
        return read.value_or(0);
    };
    m_price = textField(
        s.PRODUCTOPTIONS_priceDelta(), Editor::num(v ? v->priceDelta : std::nullopt),
        [this, readNumber](const QString& text) {
            const double number = readNumber(text, Number::price);
            if (ProductOptionValueEntity* v = value()) v->priceDelta = number;
        },
        this, look::optionNumberWidth);
    wrap->addWidget(m_price);
    m_discount = textField(
        s.PRODUCTOPTIONS_discount(), Editor::num(v ? v->discountDelta : std::nullopt),
        [this, readNumber](const QString& text) {
            const double number = readNumber(text, Number::discount);
            if (ProductOptionValueEntity* v = value()) v->discountDelta = number;
        },
        this, look::optionNumberWidth);
    wrap->addWidget(m_discount);

    // The round swatch at the end of the colour field; a dropper while there is no colour.
    auto* swatch = new ColourSwatch(std::nullopt,
                                    {.side = look::optionSwatch,
                                     .radius = look::optionSwatch / 2.0,
                                     .border = look::greyGlow,
                                     .emptyIcon = option_group_editor::dropper,
                                     .emptyIconColour = look::greyText,
                                     .iconSize = look::optionIconSize * 0.8},
                                    this);
    swatch->setObjectName(QStringLiteral("swatch"));
    connect(swatch, &QAbstractButton::clicked, this, [this] { m_editor.pickColour(m_valueId); });
    m_swatch = swatch;
    CustomTextField::Options colourOptions;
    colourOptions.label = s.PRODUCTOPTIONS_colour();
    colourOptions.text = v ? v->colorHex.value_or(QString()) : QString();
    colourOptions.icon = std::nullopt;
    colourOptions.forceLtr = true;
    colourOptions.suffix = swatch;
    colourOptions.onChanged = [this](const QString& text) {
        if (ProductOptionValueEntity* v = value()) {
            const QString trimmed = text.trimmed();
            if (trimmed.isEmpty())
                v->colorHex.reset();
            else
                v->colorHex = trimmed;
        }
        redraw();
    };
    m_colour = new CustomTextField(colourOptions, this);
    fitToCaption(m_colour, look::optionNumberWidth);
    wrap->addWidget(m_colour);

    auto* photo = new QPushButton(this);
    photo->setObjectName(QStringLiteral("valuePhoto"));
    photo->setFixedSize(look::optionPhotoSide, look::optionPhotoSide);
    photo->setIconSize(QSize(look::optionPhotoSide - 4, look::optionPhotoSide - 4));
    photo->setCursor(Qt::PointingHandCursor);
    auto* hold = new QTimer(photo);
    hold->setSingleShot(true);
    connect(hold, &QTimer::timeout, this, [this] {
        const ProductOptionValueEntity* v = value();
        if (!v || !(m_controller.pendingPhoto(*v) || v->photoUrl)) return;
        m_longPressed = true;
        m_editor.clearPhoto(m_valueId);
    });
    connect(photo, &QPushButton::pressed, this, [this, hold] {
        m_longPressed = false;
        Clock::start(*hold, look::optionLongPressMs);
    });
    connect(photo, &QPushButton::released, hold, &QTimer::stop);
    connect(photo, &QPushButton::clicked, this, [this] {
        if (!m_longPressed) m_editor.pickPhoto(m_valueId);
        m_longPressed = false;
    });
    m_photo = photo;
    wrap->addWidget(photo);
    m_removePhoto = iconButton(
        removePhotoIcon, look::dangerText, [this] { m_editor.clearPhoto(m_valueId); }, this);
    m_removePhoto->setObjectName(QStringLiteral("removePhoto"));
    wrap->addWidget(m_removePhoto);

    auto* check = new QCheckBox(this);
    check->setObjectName(QStringLiteral("defaultCheck"));
    connect(check, &QCheckBox::clicked, this, [this](bool on) { m_editor.setDefault(m_valueId, on); });
    m_default = check;
    wrap->addWidget(check);
    auto* radio = new QRadioButton(this);
    radio->setObjectName(QStringLiteral("defaultRadio"));
    radio->setAutoExclusive(false);
    connect(radio, &QRadioButton::clicked, this, [this](bool on) { m_editor.setDefault(m_valueId, on); });
    m_defaultRadio = radio;
    wrap->addWidget(radio);
    m_defaultLabel = nullptr;
    auto* active = new QCheckBox(this);
    active->setObjectName(QStringLiteral("activeSwitch"));
    connect(active, &QCheckBox::clicked, this, [this](bool on) {
        if (ProductOptionValueEntity* v = value()) v->isActive = on;
        redraw();
    });
    m_active = active;
    m_activeLabel = nullptr;
    wrap->addWidget(active);

    auto* up = iconButton(
        arrowUp, look::greyText, [this] { m_editor.moveValue(m_valueId, -1); }, this);
    up->setObjectName(QStringLiteral("valueUp"));
    auto* down = iconButton(
        arrowDown, look::greyText, [this] { m_editor.moveValue(m_valueId, +1); }, this);
    down->setObjectName(QStringLiteral("valueDown"));
    auto* remove = iconButton(
        trash, look::dangerText, [this] { m_editor.removeValue(m_valueId); }, this);
    remove->setObjectName(QStringLiteral("removeValue"));
    m_moveButtons = {up, down, remove};
    for (QAbstractButton* button : m_moveButtons)
        wrap->addWidget(button);
    retranslate();
}

ProductOptionEntity* OptionValueRow::group() const {
    return m_controller.group(m_groupId);
}

ProductOptionValueEntity* OptionValueRow::value() const {
    ProductOptionEntity* g = group();
    if (!g || !g->values) return nullptr;
    for (ProductOptionValueEntity& v : *g->values)
        if (v.id.value_or(0) == m_valueId) return &v;
    return nullptr;
}

QAbstractButton* OptionValueRow::defaultMark() const {
    const ProductOptionEntity* g = group();
    return g && isCheckboxGroup(*g) ? m_default : m_defaultRadio;
}

void OptionValueRow::retranslate() {
    const S s = S::current();
    if (m_nameEn) m_nameEn->setLabel(s.PRODUCTOPTIONS_valueNameEn());
    if (m_nameAr) m_nameAr->setLabel(s.PRODUCTOPTIONS_valueNameAr());
    m_price->setLabel(s.PRODUCTOPTIONS_priceDelta());
    m_discount->setLabel(s.PRODUCTOPTIONS_discount());
    m_colour->setLabel(s.PRODUCTOPTIONS_colour());
    for (CustomTextField* field : {m_price, m_discount, m_colour})
        option_group_editor::fitToCaption(field, look::optionNumberWidth);
    m_default->setText(s.PRODUCTOPTIONS_default());
    m_defaultRadio->setText(s.PRODUCTOPTIONS_default());
    m_active->setText(s.PRODUCTOPTIONS_active());
    static_cast<ActionButton*>(m_removePhoto)->setTitle(s.PRODUCTOPTIONS_removePhoto());
    static_cast<ActionButton*>(m_moveButtons[2])->setTitle(s.delete_());
    redraw();
}

void OptionValueRow::redraw() {
    const ProductOptionEntity* g = group();
    const ProductOptionValueEntity* v = value();
    if (!g || !v) return;
    const S s = S::current();
    const bool colours = lookRendersColour(*g);
    m_colour->setVisible(colours);
    const QString colourText = v->colorHex.value_or(QString());
    if (m_colour->text() != colourText) m_colour->setText(colourText);
    static_cast<ColourSwatch*>(m_swatch)->setColour(ProductOptionGroupEditor::parseColor(v->colorHex));

    const bool photos = displaySlotOf(*g) == 4;
    const PendingOptionPhoto* pending = m_controller.pendingPhoto(*v);
    const bool hasPhoto = pending || v->photoUrl;
    m_photo->setVisible(photos);
    m_removePhoto->setVisible(photos && hasPhoto);
    m_photo->setToolTip(hasPhoto ? s.PRODUCTOPTIONS_removePhoto() : s.PRODUCTOPTIONS_pickPhoto());
    if (photos) {
        QPixmap shown;
        if (pending) {
            shown = QPixmap::fromImage(net::decodePicture(pending->bytes, look::optionPhotoSide * 2));
        } else if (v->photoFullUrl) {
            if (m_photoAddress != *v->photoFullUrl) loadPhoto();
            shown = m_storedPhoto;
        }
        if (!shown.isNull()) {
            m_photo->setIcon(QIcon(shown));
        } else {
            const bool broken = !pending && v->photoFullUrl && m_storedPhotoFailed;
            m_photo->setIcon(
                QIcon(iconPixmap(broken ? option_group_editor::brokenPhoto : option_group_editor::addPhoto,
                                 look::optionPhotoSide / 2, look::greyText)));
        }
    }

    const bool checkboxes = isCheckboxGroup(*g);
    m_default->setVisible(checkboxes);
    m_defaultRadio->setVisible(!checkboxes);
    const bool isDefault = v->isDefault.value_or(false);
    m_default->setChecked(isDefault);
    m_defaultRadio->setChecked(isDefault);
    m_active->setChecked(v->isActive.value_or(true));
    update();
}

void OptionValueRow::loadPhoto() {
    const ProductOptionValueEntity* v = value();
    if (!v || !v->photoFullUrl) return;
    m_photoAddress = *v->photoFullUrl;
    m_storedPhoto = QPixmap();
    m_storedPhotoFailed = false;
    QPointer<OptionValueRow> self(this);
    const QString address = m_photoAddress;
    QCoro::connect(net::remotePicture(address, look::optionPhotoSide * 2), this,
                   [self, address](const QImage& image) {
                       if (!self || self->m_photoAddress != address) return;
                       self->m_storedPhoto = QPixmap::fromImage(image);
                       self->m_storedPhotoFailed = image.isNull();
                       self->redraw();
                   });
}

void OptionValueRow::paintEvent(QPaintEvent*) {
    const ProductOptionValueEntity* v = value();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(v && !v->isActive.value_or(true) ? look::optionRowInactiveFill : look::optionRowFill);
    painter.drawRoundedRect(QRectF(rect()), look::optionRowRadius, look::optionRowRadius);
}

} // namespace velmora::catalog

#include "moc_option_group_editor.cpp"
