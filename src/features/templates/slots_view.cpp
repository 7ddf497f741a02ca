#include "features/templates/slots_view.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "features/templates/template_preview.h"
#include "features/templates/template_text.h"
#include "features/templates/template_widgets.h"
#include "features/templates/templates_look.h"
#include "features/templates/templates_view.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::templates {

namespace slots_view {

constexpr IconGlyph paletteIcon = solidIcon(0xF53F);  // palette
constexpr IconGlyph bullseyeIcon = solidIcon(0xF140); // bullseye
constexpr IconGlyph filterIcon = solidIcon(0xF0B0);   // filter
constexpr IconGlyph eyeIcon = solidIcon(0xF06E);      // eye
constexpr IconGlyph gripIcon = solidIcon(0xF58E);     // grip-vertical
constexpr IconGlyph refreshIcon = solidIcon(0xF021);  // arrows-rotate
const char* const kItemMime = "application/x-velmora-slot-template";

QByteArray encodeItem(const TemplateInventoryItem& item) {
    Json j{{"templateName", item.templateName},
           {"language", item.language},
           {"category", item.category},
           {"owner", item.owner}};
    j["body"] = item.body ? Json(*item.body) : Json();
    return jsonText(j).toUtf8();
}

std::optional<TemplateInventoryItem> decodeItem(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(QString::fromLatin1(kItemMime))) return std::nullopt;
    const Json j = parseJson(mime->data(QString::fromLatin1(kItemMime)));
    if (!j.is_object()) return std::nullopt;
    TemplateInventoryItem item;
    item.templateName = QString::fromStdString(j.value("templateName", std::string()));
    item.language = QString::fromStdString(j.value("language", std::string()));
    item.category = QString::fromStdString(j.value("category", std::string()));
    item.owner = j.value("owner", qint64(1));
    if (j.contains("body") && j["body"].is_string())
        item.body = QString::fromStdString(j["body"].get<std::string>());
    return item;
}

QLabel* ownerBadge(qint64 owner) {
    const S& s = S::current();
    return owner == 1 ? templateBadge(look::slotPlatformColor, s.WHATSAPP_SLOTS_VIEW_ownerVelmora())
                      : templateBadge(look::actionGreen, s.WHATSAPP_SLOTS_VIEW_ownerYours());
}

QWidget* columnHeader(IconGlyph icon, const QString& title, const QString& subtitle) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(look::slotMargin, look::slotMargin, look::slotMargin, 0);
    row->addWidget(new IconView(icon, look::editorTitleIcon, look::accentBlue, header), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->addWidget(plainLabel(title, look::editorTitleFont(), look::previewBodyColor));
    column->addWidget(plainLabel(subtitle, look::noticeFont(), look::greyText));
    row->addLayout(column, 1);
    return header;
}

QWidget* card(const QString& name) {
    auto* box = new Panel({.border = look::templateInputBorder, .radius = qreal(look::noticeRadius)});
    box->setObjectName(name);
    return box;
}

QToolButton* eyeButton(const QString& tooltip) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("previewTemplate"));
    button->setIcon(QIcon(iconPixmap(eyeIcon, look::slotEyeIcon, look::greyText)));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString languageBadgeText(const QString& language) {
    return language.toLower() == QLatin1String("ar") ? QStringLiteral("AR") : QStringLiteral("EN");
}

// A card of the inventory: a press and a move drag it with its item.
class TemplateCard : public Panel {
public:
    TemplateCard(TemplateInventoryItem item, QWidget* parent = nullptr)
        : Panel({.border = look::templateInputBorder, .radius = qreal(look::noticeRadius)}, parent)
        , m_item(std::move(item)) {
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_pressedAt = event->position().toPoint();
        QWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) || !m_pressedAt) return;
        if ((event->position().toPoint() - *m_pressedAt).manhattanLength() <
            QApplication::startDragDistance())
            return;
        m_pressedAt.reset();
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kItemMime), encodeItem(m_item));
        QPixmap picture = grab().scaledToWidth(qMin(width(), look::slotDragWidth), Qt::SmoothTransformation);
        QPixmap faded(picture.size());
        faded.fill(Qt::transparent);
        {
            QPainter painter(&faded);
            painter.setOpacity(look::slotDragOpacity);
            painter.drawPixmap(0, 0, picture);
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(faded);
        drag->setHotSpot(QPoint(faded.width() / 2, faded.height() / 2));
        auto* dimmed = new QGraphicsOpacityEffect(this);
        dimmed->setOpacity(look::slotDraggedOpacity);
        setGraphicsEffect(dimmed);
        QPointer<TemplateCard> self(this);
        drag->exec(Qt::CopyAction);
        if (self) setGraphicsEffect(nullptr);
    }

private:
    TemplateInventoryItem m_item;
    std::optional<QPoint> m_pressedAt;
};

} // namespace slots_view

using namespace slots_view;

QString dropMessage(DropVerdict verdict, const WhatsappSlotEntity& slot, const QString& rowLanguage) {
    const S& s = S::current();
    switch (verdict) {
    case DropVerdict::accepted:
        return s.WHATSAPP_SLOTS_VIEW_releaseToAssign();
    case DropVerdict::wrongLanguage:
        return s.WHATSAPP_SLOTS_VIEW_wrongLanguage({.language = rowLanguage.toUpper()});
    case DropVerdict::wrongCategory:
        return s.WHATSAPP_SLOTS_VIEW_wrongCategory(
            {.category = slot.metaTemplateCategory.value_or(QString()).toUpper()});
    }
    return s.WHATSAPP_SLOTS_VIEW_cantDrop();
}

// ---- the placeholder mapping

ParameterBindingForm::ParameterBindingForm(const QString& templateName, const QString& slotKey,
                                           QList<qint64> placeholders, QStringList fields, QWidget* parent)
    : QWidget(parent)
    , m_placeholders(std::move(placeholders))
    , m_fields(std::move(fields))
    , m_selection(m_placeholders.size()) {
    setObjectName(QStringLiteral("parameterBindingForm"));
    setFixedWidth(look::slotDialogWidth);
    const S& s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel* name =
        plainLabel(s.WHATSAPP_SLOTS_VIEW_dialogTemplateLabel() + QStringLiteral(": ") + templateName,
                   look::slotMonoFont(), look::previewBodyColor);
    column->addWidget(name);
    column->addWidget(plainLabel(s.WHATSAPP_SLOTS_VIEW_dialogSlotLabel() + QStringLiteral(": ") + slotKey,
                                 look::noticeFont(), look::previewBodyColor));
    column->addSpacing(look::slotMargin);
    if (m_fields.isEmpty()) {
        QLabel* none =
            plainLabel(s.WHATSAPP_SLOTS_VIEW_dialogNoFields(), look::noticeFont(), look::qualityRed);
        none->setObjectName(QStringLiteral("noFields"));
        column->addWidget(none);
        return;
    }
    column->addWidget(plainLabel(s.WHATSAPP_SLOTS_VIEW_dialogPickHint(), look::noticeFont(), look::greyText));
    column->addSpacing(look::slotMargin);
    QList<DropdownItem> items;
    for (const QString& field : m_fields)
        items.append({.text = field});
    for (qsizetype i = 0; i < m_placeholders.size(); ++i) {
        auto* row = new QHBoxLayout;
        QLabel* token = plainLabel(QStringLiteral("{{%1}}").arg(m_placeholders[i]), look::slotMonoFont(),
                                   look::previewBodyColor);
        token->setFixedWidth(look::slotPlaceholderWidth);
        row->addWidget(token);
        // From the placeholder to its field, in the reading direction.
        const IconGlyph towardsField =
            QGuiApplication::isRightToLeft() ? icons::arrowLeft : solidIcon(0xF061);
        row->addWidget(new IconView(towardsField, look::slotEyeIcon, look::greyText, this));
        auto* picker = new WizardDropdown(s.WHATSAPP_SLOTS_VIEW_dialogChooseField(), false);
        picker->setItems(items);
        const qint64 number = m_placeholders[i];
        connect(picker, &WizardDropdown::picked, this, [this, number](int index) { choose(number, index); });
        m_pickers.append(picker);
        row->addWidget(picker, 1);
        column->addLayout(row);
    }
}

void ParameterBindingForm::choose(qint64 placeholder, int fieldIndex) {
    const qsizetype at = m_placeholders.indexOf(placeholder);
    if (at < 0 || fieldIndex < 0 || fieldIndex >= m_fields.size()) return;
    m_selection[at] = m_fields[fieldIndex];
    m_pickers[at]->setSelectedIndex(fieldIndex);
    emit changed();
}

bool ParameterBindingForm::isComplete() const {
    return !m_fields.isEmpty() && std::all_of(m_selection.begin(), m_selection.end(),
                                              [](const auto& field) { return field && !field->isEmpty(); });
}

TextMap ParameterBindingForm::result() const {
    TextMap map;
    for (qsizetype i = 0; i < m_placeholders.size(); ++i)
        if (m_selection[i]) map.insert(QString::number(m_placeholders[i]), *m_selection[i]);
    return map;
}

QCoro::Task<std::optional<TextMap>> askParameterBindings(QWidget* context, QString templateName,
                                                         QString slotKey, QList<qint64> placeholders,
                                                         QStringList fields) {
    auto* form = new ParameterBindingForm(templateName, slotKey, placeholders, fields);
    // "Assign" waits until every placeholder has its field.
    const std::function<FormCheck<TextMap>(FormDialog&)> build =
        [form](FormDialog& dialog) -> FormCheck<TextMap> {
        dialog.addWidget(form);
        QAbstractButton* assign = dialog.saveButton();
        assign->setEnabled(false);
        QObject::connect(form, &ParameterBindingForm::changed, assign,
                         [form, assign] { assign->setEnabled(form->isComplete()); });
        return [form]() -> Checked<TextMap> {
            if (!form->isComplete()) return FieldProblem{};
            return form->result();
        };
    };
    co_return co_await showFormDialog<TextMap>(
        context, [] { return S::current().WHATSAPP_SLOTS_VIEW_dialogTitle(); }, build,
        {.saveText = [] { return S::current().WHATSAPP_SLOTS_VIEW_assign(); },
         .saveName = QStringLiteral("assignBinding"),
         .cancelName = QStringLiteral("cancelBinding")});
}

// ---- a language row

SlotLanguageRow::SlotLanguageRow(WhatsappSlotsView* view, qsizetype slotIndex, const WhatsappSlotEntity& slot,
                                 QString language, const QList<TemplateInventoryItem>& items)
    : Panel({.radius = qreal(look::slotRowRadius)})
    , m_view(view)
    , m_slotIndex(slotIndex)
    , m_slot(slot)
    , m_slotKey(slot.slotKey.value_or(QString()))
    , m_language(std::move(language)) {
    setObjectName(QStringLiteral("slotRow_%1_%2").arg(m_slotKey, m_language));
    setAcceptDrops(true);
    const S& s = S::current();
    const WhatsappSlotBindings* binding = rowBinding(slot, m_language);
    const bool marked = binding && (binding->markedAsUpdated || binding->markedForDelete);
    m_restingState = marked ? QStringLiteral("unsaved") : QStringLiteral("rest");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::slotRowPadding, look::slotRowPadding, look::slotRowPadding,
                            look::slotRowPadding);
    row->addWidget(templateBadge(look::accentBlue, m_language.toUpper()));
    if (marked) {
        QLabel* unsaved = templateBadge(look::actionOrange, s.WHATSAPP_SLOTS_VIEW_unsavedBadge());
        unsaved->setObjectName(QStringLiteral("unsavedBadge"));
        m_unsaved = unsaved;
        row->addWidget(unsaved);
    }
    m_state = new QWidget;
    auto* state = new QHBoxLayout(m_state);
    state->setContentsMargins(0, 0, 0, 0);
    if (effectivelyBound(binding)) {
        QLabel* name = plainLabel(*binding->templateName, look::slotMonoFont(), look::previewBodyColor);
        name->setObjectName(QStringLiteral("boundTemplate"));
        name->setWordWrap(false);
        state->addWidget(name, 1);
        state->addWidget(ownerBadge(binding->templateOwner.value_or(1)));
        if (binding->isBroken == true)
            state->addWidget(templateBadge(look::qualityRed, s.WHATSAPP_SLOTS_VIEW_brokenBadge()));
        const std::optional<QString> body = bodyLookup(items, *binding->templateName, m_language);
        if (body && !body->trimmed().isEmpty()) {
            QToolButton* eye = eyeButton(s.WHATSAPP_SLOTS_VIEW_previewTooltip());
            const QString category = slot.metaTemplateCategory.value_or(QString());
            const qint64 owner = binding->templateOwner.value_or(1);
            const QString name = *binding->templateName;
            const QString language = m_language;
            const QString shown = *body;
            connect(eye, &QToolButton::clicked, this, [this, shown, category, language, owner, name] {
                m_view->showPreview(shown, category, language, owner, name);
            });
            state->addWidget(eye);
        }
    } else {
        QLabel* empty = plainLabel(s.WHATSAPP_SLOTS_VIEW_dropTemplateHere({.language = m_language.toUpper()}),
                                   look::noticeFont(), look::greyText);
        empty->setObjectName(QStringLiteral("dropHere"));
        QFont italic = empty->font();
        italic.setItalic(true);
        empty->setFont(italic);
        state->addWidget(empty, 1);
    }
    row->addWidget(m_state, 1);
    m_hoverText = plainLabel(QString(), look::noticeTitleFont(), look::actionGreen);
    m_hoverText->setObjectName(QStringLiteral("hoverText"));
    m_hoverText->hide();
    row->addWidget(m_hoverText, 1);
    // The keyboard's way to fill the row: a menu of the templates that may go into it.
    auto* choose = new QToolButton;
    choose->setObjectName(QStringLiteral("chooseTemplate"));
    choose->setIcon(QIcon(iconPixmap(icons::plus, look::slotEyeIcon, look::greyText)));
    choose->setAutoRaise(true);
    choose->setFocusPolicy(Qt::StrongFocus);
    choose->setToolTip(s.WHATSAPP_SLOTS_VIEW_chooseTemplate());
    choose->setAccessibleName(s.WHATSAPP_SLOTS_VIEW_chooseTemplate());
    connect(choose, &QToolButton::clicked, this, [this, choose, items] { openChoices(choose, items); });
    m_choose = choose;
    row->addWidget(choose);
    if (effectivelyBound(binding)) {
        auto* unplug = new QToolButton;
        unplug->setObjectName(QStringLiteral("unplug"));
        unplug->setIcon(QIcon(iconPixmap(icons::xmark, look::slotEyeIcon, look::greyText)));
        unplug->setAutoRaise(true);
        unplug->setToolTip(s.WHATSAPP_SLOTS_VIEW_unplug());
        connect(unplug, &QToolButton::clicked, this, [this] { m_view->unplugRow(m_slotIndex, m_language); });
        m_unplug = unplug;
        row->addWidget(unplug);
    }
    restyle(m_restingState);
}

QList<TemplateInventoryItem>
SlotLanguageRow::fittingTemplates(const QList<TemplateInventoryItem>& items) const {
    QList<TemplateInventoryItem> fitting;
    for (const TemplateInventoryItem& item : items)
        if (dropVerdict(m_slot, m_language, item) == DropVerdict::accepted) fitting.append(item);
    return fitting;
}

void SlotLanguageRow::openChoices(QWidget* anchor, const QList<TemplateInventoryItem>& items) {
    const S s = S::current();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("templateChoices"));
    const QList<TemplateInventoryItem> fitting = fittingTemplates(items);
    for (const TemplateInventoryItem& item : fitting) {
        const QString owner =
            item.owner == 1 ? s.WHATSAPP_SLOTS_VIEW_ownerVelmora() : s.WHATSAPP_SLOTS_VIEW_ownerYours();
        QAction* action = menu->addAction(QStringLiteral("%1 (%2)").arg(item.templateName, owner));
        connect(action, &QAction::triggered, m_view,
                [view = m_view, index = m_slotIndex, language = m_language, item] {
                    // The screen redraws after the choice: this row goes then.
                    QCoro::connect(view->dropOnRow(index, language, item), view, [] {});
                });
    }
    if (fitting.isEmpty()) menu->addAction(s.WHATSAPP_SLOTS_VIEW_noTemplateFits())->setEnabled(false);
    if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().first());
    popUpMenu(menu, anchor->mapToGlobal(QPoint(0, anchor->height())));
}

QString SlotLanguageRow::stateText() const {
    if (m_hoverText->isVisibleTo(this)) return m_hoverText->text();
    QStringList texts;
    for (const QLabel* label : m_state->findChildren<QLabel*>())
        texts.append(label->text());
    return texts.join(QLatin1Char(' '));
}

bool SlotLanguageRow::unsavedShown() const {
    return m_unsaved != nullptr;
}

void SlotLanguageRow::restyle(const QString& state) {
    QColor fill = look::slotRowGround;
    QColor border = look::templateInputBorder;
    int width = 1;
    const auto tint = [&](const QColor& color, qreal alpha) {
        fill = color;
        fill.setAlphaF(alpha);
        border = color;
        width = look::slotRowMarkedBorder;
    };
    if (state == QLatin1String("unsaved")) tint(look::actionOrange, look::slotUnsavedFill);
    if (state == QLatin1String("accepted")) tint(look::actionGreen, look::slotAcceptFill);
    if (state == QLatin1String("refused")) tint(look::qualityRed, look::slotRefuseFill);
    setStyle({.fill = fill, .border = border, .borderWidth = width, .radius = qreal(look::slotRowRadius)});
}

void SlotLanguageRow::hover(const std::optional<TemplateInventoryItem>& item) {
    if (!item) {
        m_hovered.reset();
        m_hoverText->hide();
        m_state->show();
        if (m_unplug) m_unplug->show();
        restyle(m_restingState);
        return;
    }
    const DropVerdict verdict = dropVerdict(m_slot, m_language, *item);
    m_hovered = verdict;
    const bool accepted = verdict == DropVerdict::accepted;
    m_hoverText->setText(dropMessage(verdict, m_slot, m_language));
    m_hoverText->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                   .arg(look::css(accepted ? look::actionGreen : look::qualityRed)));
    m_hoverText->show();
    m_state->hide();
    if (m_unplug) m_unplug->hide();
    restyle(accepted ? QStringLiteral("accepted") : QStringLiteral("refused"));
}

void SlotLanguageRow::dragEnterEvent(QDragEnterEvent* event) {
    const std::optional<TemplateInventoryItem> item = decodeItem(event->mimeData());
    if (!item) return event->ignore();
    hover(item);
    event->acceptProposedAction(); // the row hears the leave and shows a refusal too
}

void SlotLanguageRow::dragMoveEvent(QDragMoveEvent* event) {
    if (m_hovered == DropVerdict::accepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void SlotLanguageRow::dragLeaveEvent(QDragLeaveEvent*) {
    hover(std::nullopt);
}

void SlotLanguageRow::dropEvent(QDropEvent* event) {
    const std::optional<TemplateInventoryItem> item = decodeItem(event->mimeData());
    const bool accepted = item && dropVerdict(m_slot, m_language, *item) == DropVerdict::accepted;
    hover(std::nullopt);
    if (!accepted) return event->ignore();
    event->acceptProposedAction();
    // The screen redraws after the drop: this row goes then.
    QCoro::connect(m_view->dropOnRow(m_slotIndex, m_language, *item), m_view, [] {});
}

// ---- the screen

WhatsappSlotsView::WhatsappSlotsView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("whatsappSlots"));
    auto* holder = new QWidget;
    m_host = new QVBoxLayout(holder);
    m_host->setContentsMargins(0, 0, 0, 0);
    m_save = new SubmitButton(
        S::current().WHATSAPP_SLOTS_VIEW_save(), [this] { QCoro::connect(save(), this, [] {}); }, false);
    m_frame = new TitleWidget(holder, false, S::current().WHATSAPP_SLOTS_VIEW_title(),
                              {.botChild = m_save, .loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    l10n::onLanguageChanged(this, [this] {
        const S& s = S::current();
        m_frame->titleLabel()->setText(s.WHATSAPP_SLOTS_VIEW_title());
        m_save->setText(s.WHATSAPP_SLOTS_VIEW_save());
        m_save->label()->setText(s.WHATSAPP_SLOTS_VIEW_save());
        if (m_loaded) redraw();
    });
    QCoro::connect(loadAll(), this, [] {});
}

QCoro::Task<> WhatsappSlotsView::loadAll() {
    QPointer<WhatsappSlotsView> self(this);
    m_loaded = false;
    m_frame->setLoading(true);
    m_save->setVisible(false);
    auto& calls = api::APICaller::instance().templates();
    // The three run together; the screen shows them once all have answered.
    auto slotsCall = calls.getSlotsConfig();
    auto platformCall = calls.getPlatformTemplates();
    auto merchantCall = calls.getWhatsAppApprovedTemplates();
    const auto slotsAnswer = co_await std::move(slotsCall);
    const auto platformAnswer = co_await std::move(platformCall);
    const auto merchantAnswer = co_await std::move(merchantCall);
    if (!self) co_return;
    m_failure.reset();
    m_merchantFailure.reset();
    if (slotsAnswer.failed())
        m_failure = slotsAnswer.message();
    else if (platformAnswer.failed())
        m_failure = platformAnswer.message();
    if (merchantAnswer.failed())
        m_merchantFailure = merchantAnswer.message().isEmpty()
                                ? S::current().WHATSAPP_SLOTS_VIEW_merchantTemplatesError()
                                : merchantAnswer.message();
    m_slots = slotsAnswer.entity() ? *slotsAnswer.entity() : QList<WhatsappSlotEntity>{};
    clearMarks(m_slots);
    m_platform = platformAnswer.entity() ? *platformAnswer.entity() : QList<PlatformTemplateEntity>{};
    m_merchant = merchantAnswer.entity() ? *merchantAnswer.entity() : QList<WhatsappTemplateEntity>{};
    m_tab = 0; // the column is built anew
    m_loaded = true;
    m_frame->setLoading(false);
    redraw();
}

void WhatsappSlotsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= look::slotWideFrom;
    if (wide == m_wide) return;
    m_wide = wide;
    if (m_loaded) {
        m_tab = 0; // the layout changes: the column is built anew
        redraw();
    }
}

SlotLanguageRow* WhatsappSlotsView::row(const QString& slotKey, const QString& language) const {
    for (SlotLanguageRow* r : m_rows)
        if (r->slotKey() == slotKey && r->language() == language) return r;
    return nullptr;
}

void WhatsappSlotsView::setTab(int tab) {
    m_tab = tab == 0 ? 0 : 1;
    redraw();
}

void WhatsappSlotsView::setCategoryFilter(const QString& category) {
    m_filter = category.toUpper();
    redraw();
}

void WhatsappSlotsView::redraw() {
    m_rows.clear();
    m_categoryPicker = nullptr;
    if (m_body) {
        m_host->removeWidget(m_body);
        m_body->deleteLater();
        m_body->hide();
    }
    m_save->setVisible(m_loaded && !m_failure);
    m_save->setActionEnabled(hasUnsavedChanges(m_slots));
    if (m_failure) {
        m_body = errorState(*m_failure);
        m_host->addWidget(m_body);
        return;
    }
    m_items = buildInventory(m_platform, m_merchant);
    const QStringList categories = slotCategories(m_slots, m_items);
    const QString filter = categories.contains(m_filter) ? m_filter : QString();
    QList<TemplateInventoryItem> shown;
    for (const TemplateInventoryItem& item : m_items)
        if (categoryShown(item.category, filter)) shown.append(item);
    QWidget* inventory = inventoryColumn(shown, categories, filter);
    QWidget* slotColumn = slotsColumn(filter);
    auto* body = new QWidget;
    if (m_wide) {
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(look::slotMargin);
        row->addWidget(inventory, 4);
        row->addWidget(slotColumn, 6);
        m_body = body;
    } else {
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(look::slotMargin);
        inventory->setFixedHeight(look::slotStackedHeight);
        slotColumn->setFixedHeight(look::slotStackedHeight);
        column->addWidget(inventory);
        column->addWidget(slotColumn);
        column->addStretch(1);
        m_body = transparentScroll(body);
    }
    m_host->addWidget(m_body);
}

QWidget* WhatsappSlotsView::errorState(const QString& message) {
    const S& s = S::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("slotsError"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(new IconView(icons::circleExclamation, look::slotErrorIcon, look::qualityRed, box), 0,
                      Qt::AlignCenter);
    QLabel* title =
        plainLabel(s.WHATSAPP_SLOTS_VIEW_loadError(), look::editorTitleFont(), look::previewBodyColor);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* detail = plainLabel(message, look::noticeFont(), look::greyText);
    detail->setAlignment(Qt::AlignCenter);
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(detail);
    auto* retry = new QPushButton(QIcon(iconPixmap(refreshIcon, look::slotEyeIcon, look::accentBlue)),
                                  s.WHATSAPP_SLOTS_VIEW_retry());
    retry->setObjectName(QStringLiteral("retry"));
    connect(retry, &QPushButton::clicked, this, [this] { QCoro::connect(loadAll(), this, [] {}); });
    column->addWidget(retry, 0, Qt::AlignCenter);
    column->addStretch(1);
    return box;
}

QWidget* WhatsappSlotsView::inventoryColumn(const QList<TemplateInventoryItem>& items,
                                            const QStringList& categories, const QString& filter) {
    const S& s = S::current();
    QWidget* column = card(QStringLiteral("inventoryColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(columnHeader(paletteIcon, s.WHATSAPP_SLOTS_VIEW_templatesHeader(),
                                   s.WHATSAPP_SLOTS_VIEW_templatesSubtitle()));
    if (!categories.isEmpty()) {
        auto* filterRow = new QHBoxLayout;
        filterRow->setContentsMargins(look::slotMargin, 0, look::slotMargin, 0);
        filterRow->addWidget(new IconView(filterIcon, look::slotEyeIcon, look::greyText, column));
        filterRow->addWidget(plainLabel(s.WHATSAPP_SLOTS_VIEW_filterCategory() + QLatin1Char(':'),
                                        look::noticeFont(), look::greyText));
        m_categoryPicker = new WizardDropdown(QString(), false);
        m_categoryPicker->setObjectName(QStringLiteral("categoryFilter"));
        QList<DropdownItem> entries{{.text = s.WHATSAPP_SLOTS_VIEW_filterAll()}};
        for (const QString& c : categories)
            entries.append({.text = templateCategoryLabel(c)});
        m_categoryPicker->setItems(entries);
        m_categoryPicker->setSelectedIndex(filter.isEmpty() ? 0 : int(categories.indexOf(filter)) + 1);
        connect(m_categoryPicker, &WizardDropdown::picked, this, [this, categories](int index) {
            // Queued: the picker goes with the redraw.
            const QString chosen =
                index > 0 && index <= categories.size() ? categories[index - 1] : QString();
            QMetaObject::invokeMethod(
                this, [this, chosen] { setCategoryFilter(chosen); }, Qt::QueuedConnection);
        });
        filterRow->addWidget(m_categoryPicker, 1);
        layout->addLayout(filterRow);
    }
    const auto count = [&items](bool platform) {
        return std::count_if(items.begin(), items.end(),
                             [platform](const auto& i) { return (i.owner == 1) == platform; });
    };
    auto* tabs = new QHBoxLayout;
    tabs->setContentsMargins(look::slotMargin, 0, look::slotMargin, 0);
    for (int tab : {0, 1}) {
        const QColor color = tab == 0 ? look::slotPlatformColor : look::actionGreen;
        const QString label =
            (tab == 0 ? s.WHATSAPP_SLOTS_VIEW_ownerVelmora() : s.WHATSAPP_SLOTS_VIEW_ownerYours()) +
            QStringLiteral(" (%1)").arg(count(tab == 0));
        const bool chosen = m_tab == tab;
        QColor fill = color;
        fill.setAlphaF(look::slotTabTint);
        ButtonLook tabLook = chosen
                                 ? ButtonLook{.fill = fill, .text = color, .border = color, .borderWidth = 2}
                                 : ButtonLook{.text = look::greyText, .border = look::templateInputBorder};
        tabLook.radius = look::slotRowRadius;
        tabLook.paddingX = look::slotTabPadding;
        tabLook.paddingY = look::slotTabPadding;
        if (chosen) {
            QFont bold; // the inherited font, only bolder
            bold.setWeight(QFont::Bold);
            tabLook.font = bold;
        }
        QPushButton* chip = lookButton(label, tabLook);
        chip->setObjectName(QStringLiteral("ownerTab%1").arg(tab));
        connect(chip, &QPushButton::clicked, this, [this, tab] {
            QMetaObject::invokeMethod(
                this, [this, tab] { setTab(tab); }, Qt::QueuedConnection);
        });
        tabs->addWidget(chip, 1);
    }
    layout->addLayout(tabs);
    if (m_tab == 1 && m_merchantFailure)
        layout->addWidget(noticeBox(
            {.color = look::actionOrange, .icon = icons::circleWarning, .border = look::badgeBorder},
            QString(), *m_merchantFailure, QStringLiteral("merchantError")));
    layout->addWidget(sectionRule());
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(look::slotMargin, look::slotMargin, look::slotMargin, look::slotMargin);
    cards->setSpacing(look::slotCardGap);
    int shown = 0;
    for (const TemplateInventoryItem& item : items) {
        if ((item.owner == 1) != (m_tab == 0)) continue;
        cards->addWidget(templateCard(item));
        ++shown;
    }
    if (shown == 0) {
        QLabel* empty =
            plainLabel(s.WHATSAPP_SLOTS_VIEW_emptyInventory(), look::noticeFont(), look::greyText);
        empty->setObjectName(QStringLiteral("emptyInventory"));
        empty->setAlignment(Qt::AlignCenter);
        cards->addWidget(empty);
    }
    cards->addStretch(1);
    layout->addWidget(transparentScroll(list), 1);
    return column;
}

QWidget* WhatsappSlotsView::templateCard(const TemplateInventoryItem& item) {
    auto* box = new TemplateCard(item);
    box->setObjectName(QStringLiteral("templateCard"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(look::slotCardPadding, look::slotCardPadding, look::slotCardPadding,
                               look::slotCardPadding);
    auto* badges = new WrapLayout(nullptr, look::slotRowGap, look::slotRowGap);
    badges->addWidget(ownerBadge(item.owner));
    badges->addWidget(templateBadge(look::accentBlue, languageBadgeText(item.language)));
    if (!item.category.isEmpty())
        badges->addWidget(templateBadge(look::slotCategoryColor, templateCategoryLabel(item.category)));
    column->addLayout(badges);
    auto* row = new QHBoxLayout;
    QLabel* name = plainLabel(item.templateName, look::slotMonoFont(), look::previewBodyColor);
    name->setObjectName(QStringLiteral("cardName"));
    row->addWidget(name, 1);
    QToolButton* eye = eyeButton(S::current().WHATSAPP_SLOTS_VIEW_previewTooltip());
    connect(eye, &QToolButton::clicked, this, [this, item] {
        showPreview(item.body.value_or(QString()), item.category, item.language, item.owner,
                    item.templateName);
    });
    row->addWidget(eye);
    row->addWidget(new IconView(gripIcon, look::slotEyeIcon, look::greyText, box));
    column->addLayout(row);
    return box;
}

QWidget* WhatsappSlotsView::slotsColumn(const QString& filter) {
    const S& s = S::current();
    QWidget* column = card(QStringLiteral("slotsColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(columnHeader(bullseyeIcon, s.WHATSAPP_SLOTS_VIEW_slotsHeader(),
                                   s.WHATSAPP_SLOTS_VIEW_slotsSubtitle()));
    layout->addWidget(sectionRule());
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(look::slotMargin, look::slotMargin, look::slotMargin, look::slotMargin);
    cards->setSpacing(look::slotMargin);
    int shown = 0;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const WhatsappSlotEntity& slot = m_slots[i];
        if (!categoryShown(slot.metaTemplateCategory.value_or(QString()), filter)) continue;
        ++shown;
        QWidget* slotCard = card(QStringLiteral("slotCard"));
        auto* slotLayout = new QVBoxLayout(slotCard);
        slotLayout->setContentsMargins(look::slotMargin, look::slotMargin, look::slotMargin,
                                       look::slotMargin);
        slotLayout->setSpacing(look::slotRowGap);
        auto* first = new QHBoxLayout;
        QLabel* key = templateBadge(look::accentBlue, slot.slotKey.value_or(QString()));
        key->setFont(look::slotMonoFont());
        first->addWidget(key);
        const QString category = slot.metaTemplateCategory.value_or(QString());
        if (!category.isEmpty())
            first->addWidget(templateBadge(look::slotCategoryColor, templateCategoryLabel(category)));
        first->addStretch(1);
        slotLayout->addLayout(first);
        if (slot.description && !slot.description->isEmpty())
            slotLayout->addWidget(plainLabel(*slot.description, look::noticeFont(), look::greyText));
        for (const char* language : {"en", "ar"}) {
            auto* row = new SlotLanguageRow(this, i, slot, QString::fromLatin1(language), m_items);
            m_rows.append(row);
            slotLayout->addWidget(row);
        }
        cards->addWidget(slotCard);
    }
    if (shown == 0 && m_slots.isEmpty()) {
        QLabel* empty = plainLabel(s.WHATSAPP_SLOTS_VIEW_emptySlots(), look::noticeFont(), look::greyText);
        empty->setObjectName(QStringLiteral("emptySlots"));
        empty->setAlignment(Qt::AlignCenter);
        cards->addWidget(empty);
    }
    cards->addStretch(1);
    layout->addWidget(transparentScroll(list), 1);
    return column;
}

QCoro::Task<> WhatsappSlotsView::dropOnRow(qsizetype slotIndex, QString rowLanguage,
                                           TemplateInventoryItem item) {
    if (slotIndex < 0 || slotIndex >= m_slots.size()) co_return;
    if (dropVerdict(m_slots[slotIndex], rowLanguage, item) != DropVerdict::accepted) co_return;
    QPointer<WhatsappSlotsView> self(this);
    const QString slotKey = m_slots[slotIndex].slotKey.value_or(QString());
    std::optional<TextMap> map;
    if (item.owner == 2) {
        const QList<qint64> placeholders = extractPlaceholders(item.body.value_or(QString()));
        if (placeholders.isEmpty()) {
            map = TextMap{};
        } else {
            const QStringList fields = m_slots[slotIndex].availableFields.value_or(QStringList{});
            map = co_await askParameterBindings(this, item.templateName, slotKey, placeholders, fields);
            if (!self || !map) co_return;
        }
    }
    // The slot list may have been loaded again meanwhile: the drop goes to the slot of that key.
    for (WhatsappSlotEntity& slot : m_slots)
        if (slot.slotKey.value_or(QString()) == slotKey) {
            applyDrop(slot, rowLanguage, item, map);
            break;
        }
    redraw();
}

void WhatsappSlotsView::unplugRow(qsizetype slotIndex, const QString& rowLanguage) {
    if (slotIndex < 0 || slotIndex >= m_slots.size()) return;
    if (!unplug(m_slots[slotIndex], rowLanguage)) return;
    QMetaObject::invokeMethod(
        this, [this] { redraw(); }, Qt::QueuedConnection); // the button goes with it
}

void WhatsappSlotsView::showPreview(const QString& body, const QString& category, const QString& language,
                                    qint64 owner, const QString& templateName) {
    const S& s = S::current();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("slotPreview"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(plainLabel(templateName, look::slotMonoFont(), look::previewBodyColor));
    auto* badges = new QHBoxLayout;
    badges->addWidget(ownerBadge(owner));
    badges->addWidget(templateBadge(look::accentBlue, language.toLower().startsWith(QLatin1String("ar"))
                                                          ? QStringLiteral("AR")
                                                          : QStringLiteral("EN")));
    if (!category.isEmpty())
        badges->addWidget(templateBadge(look::slotCategoryColor, templateCategoryLabel(category)));
    badges->addStretch(1);
    column->addLayout(badges);
    if (!body.trimmed().isEmpty()) {
        TemplatePreviewContent preview;
        preview.body = body.trimmed();
        column->addWidget(new WhatsappTemplatePreview(preview));
    } else {
        QLabel* none = plainLabel(s.WHATSAPP_SLOTS_VIEW_previewNoBody(), look::noticeFont(), look::greyText);
        none->setObjectName(QStringLiteral("previewNoBody"));
        column->addWidget(none);
    }
    auto* close = new QPushButton(s.WHATSAPP_SLOTS_VIEW_previewClose());
    AlertDialogOptions options;
    options.actions = {close};
    options.width = look::slotPreviewWidth;
    AlertDialog* dialog = customAlertDialog({content}, this, slots_view::eyeIcon,
                                            s.WHATSAPP_SLOTS_VIEW_previewTitle(), options);
    if (dialog) connect(close, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
}

QCoro::Task<> WhatsappSlotsView::save() {
    if (!hasUnsavedChanges(m_slots)) co_return;
    QPointer<WhatsappSlotsView> self(this);
    const Json list = slotsToSave(m_slots);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().templates().saveSlotsConfig(list);
    hold.release();
    if (!self) co_return;
    if (answer.success() == true) {
        toastSuccessShow(S::current().WHATSAPP_SLOTS_VIEW_saveSuccess());
        co_await loadAll();
        co_return;
    }
    if (!answer.failed()) toastErrorShow(S::current().WHATSAPP_SLOTS_VIEW_saveError());
}

} // namespace velmora::templates

#include "moc_slots_view.cpp"
