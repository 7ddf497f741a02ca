#include "features/templates/templates_view.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "features/templates/template_health.h"
#include "features/templates/template_text.h"
#include "features/templates/templates_look.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "net/signalr/hub_connection.h"
#include "net/signalr/retry_policy.h"
#include "session/app_hub.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/confirmed_call.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/toasts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmora::templates {

namespace templates_list {
using l10n::InlineText;
constexpr InlineText deletedAtMeta{.en = "Deleted from Meta", .ar = "محذوف من ميتا"};
constexpr IconGlyph draftIcon = solidIcon(0xF044);    // pen-to-square
constexpr IconGlyph pendingIcon = solidIcon(0xF252);  // hourglass-half
constexpr IconGlyph approvedIcon = solidIcon(0xF058); // circle-check
constexpr IconGlyph rejectedIcon = solidIcon(0xF057); // circle-xmark
constexpr IconGlyph unknownIcon = solidIcon(0xF059);  // circle-question
constexpr IconGlyph infoIcon = solidIcon(0xF05A);     // circle-info
constexpr IconGlyph cloudOffIcon = solidIcon(0xF0C2); // cloud
constexpr IconGlyph syncIcon = solidIcon(0xF021);     // arrows-rotate
constexpr IconGlyph sendIcon = solidIcon(0xF1D8);     // paper-plane
constexpr IconGlyph showIcon = solidIcon(0xF06E);     // eye
constexpr IconGlyph hideIcon = solidIcon(0xF070);     // eye-slash
constexpr IconGlyph errorIcon = solidIcon(0xF06A);    // circle-exclamation
constexpr int kActionsColumn = 6;
constexpr int kStatusColumn = 4;
constexpr int kNameColumn = 1;
// A narrow card's line: the name, the status and the row's buttons (the detail first); the category,
// language and quality open under it.
const QList<int> kCardColumns{kNameColumn, kStatusColumn, kActionsColumn};
const QList<int> kCardFlex{look::templateCardNameFlex, look::templateCardStatusFlex,
                           look::templateCardActionsFlex};

constexpr l10n::CountedText reservedLine{
    .en = {.text = "Name reserved %1 days", .one = "Name reserved %1 day"},
    .ar = {.text = "الاسم محجوز %1 يوم",
           .one = "الاسم محجوز يومًا واحدًا",
           .two = "الاسم محجوز يومين",
           .few = "الاسم محجوز %1 أيام",
           .many = "الاسم محجوز %1 يومًا"}};

constexpr l10n::CountedText reservedTooltip{
    .en = {.text =
               "This template was deleted on Meta, so it can no longer be sent.\nMeta reserves the name for "
               "%1 more days before you can recreate it.",
           .one =
               "This template was deleted on Meta, so it can no longer be sent.\nMeta reserves the name for "
               "%1 more day before you can recreate it."},
    .ar = {.text = "تم حذف هذا القالب من ميتا، لذلك لا يمكن إرساله.\nيحجز ميتا الاسم %1 يوم قبل أن تتمكن من "
                   "إنشائه من جديد.",
           .one = "تم حذف هذا القالب من ميتا، لذلك لا يمكن إرساله.\nيحجز ميتا الاسم يومًا واحدًا قبل أن تتمكن "
                  "من إنشائه من جديد.",
           .two = "تم حذف هذا القالب من ميتا، لذلك لا يمكن إرساله.\nيحجز ميتا الاسم يومين قبل أن تتمكن من "
                  "إنشائه من جديد.",
           .few = "تم حذف هذا القالب من ميتا، لذلك لا يمكن إرساله.\nيحجز ميتا الاسم %1 أيام قبل أن تتمكن من "
                  "إنشائه من جديد.",
           .many = "تم حذف هذا القالب من ميتا، لذلك لا يمكن إرساله.\nيحجز ميتا الاسم %1 يومًا قبل أن تتمكن من "
                   "إنشائه من جديد."}};

struct StatusLook {
    QColor color;
    IconGlyph icon;
};

StatusLook statusLook(std::optional<qint64> status) {
    switch (status.value_or(-1)) {
    case 0:
        return {look::templateStatusGrey, draftIcon};
    case 1:
        return {look::templateStatusOrange, pendingIcon};
    case 2:
        return {look::templateStatusGreen, approvedIcon};
    case 3:
        return {look::templateStatusRed, rejectedIcon};
    default:
        return {look::templateStatusGrey, unknownIcon};
    }
}

// A rounded box on a tint of the colour with a frame of it: an icon and the label (and, after them, a
// marker), and under them a second line when there is one. Each text wraps between its words where the
// box is narrower than its one line.
QWidget* pill(const QColor& color, qreal tint, IconGlyph icon, const QString& label, const QString& name,
              std::optional<IconGlyph> marker = std::nullopt, const QString& secondLine = {}) {
    QColor fill = color;
    fill.setAlphaF(tint);
    auto* box = new ChipFrame({.paddingX = look::pillPaddingX,
                               .paddingY = look::pillPaddingY,
                               .radius = look::pillRadius,
                               .fill = fill,
                               .border = color},
                              QBoxLayout::TopToBottom);
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    const auto wrapping = [box, &color](const QString& text, const QString& objectName, const QFont& font) {
        auto* label = new FitTextLabel(text, box);
        label->setObjectName(objectName);
        label->setFont(font);
        // A word is never split: a line for each word at most, the type smaller where one is too long.
        label->setMaxLines(int(text.split(u' ', Qt::SkipEmptyParts).size()));
        label->setAlignment(Qt::AlignCenter);
        label->setColor(color);
        return label;
    };
    QBoxLayout* column = box->box();
    auto* row = new QHBoxLayout;
    row->setSpacing(look::pillGap);
    row->addWidget(new IconView(icon, look::pillIcon, color, box), 0, Qt::AlignVCenter);
    row->addWidget(wrapping(label, QStringLiteral("statusLabel"), look::pillFont()), 1);
    if (marker) row->addWidget(new IconView(*marker, look::pillInfoIcon, color, box), 0, Qt::AlignVCenter);
    column->addLayout(row);
    if (!secondLine.isEmpty())
        column->addWidget(wrapping(secondLine, QStringLiteral("reservedLine"), look::pillSmallFont()));
    return box;
}

// A link whose text wraps onto the lines it needs in its width, at a name's parts ("cart_reminder_"
// then "coupon") or, for a part longer than the width, anywhere.
class WrappingLink : public QPushButton {
public:
    WrappingLink(const QString& text, const ButtonLook& look) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        applyButtonLook(this, look);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    [[nodiscard]] QSize sizeHint() const override {
        const QSizeF one = measured(1 << 20);
        return {int(std::ceil(one.width())) + 2 * look::pillGap, int(std::ceil(one.height()))};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        return int(std::ceil(measured(textWidth(width)).height()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton frame;
        initStyleOption(&frame);
        frame.text.clear();
        painter.drawControl(QStyle::CE_PushButton, frame);
        QTextLayout layout;
        const qreal height = lay(layout, textWidth(width())).height();
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        layout.draw(&painter, QPointF(look::pillGap, (this->height() - height) / 2));
    }

private:
    [[nodiscard]] static int textWidth(int width) { return std::max(1, width - 2 * look::pillGap); }
    // Lays the text out in lines of `width`, each centred: the widest line's text and the lines' height.
    QSizeF lay(QTextLayout& layout, int width) const {
        QString text = this->text();
        text.replace(QLatin1Char('_'), QStringLiteral("_\u200B")); // a place to break after each underscore
        layout.setText(text);
        layout.setFont(font());
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0, widest = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        return {widest, y};
    }
    [[nodiscard]] QSizeF measured(int width) const {
        QTextLayout layout;
        return lay(layout, width);
    }
};

QWidget* statusPill(const WhatsappTemplateEntity& t) {
    if (t.metaDeletedAt && !t.metaDeletedAt->isEmpty()) {
        const qint64 days = t.nameReservedDaysRemaining.value_or(0);
        QWidget* chip = pill(look::metaDeletedColor, look::qualityPillTint, cloudOffIcon,
                             deletedAtMeta.text(), QStringLiteral("metaDeletedChip"), std::nullopt,
                             days > 0 ? reservedLine.text(days) : QString());
        chip->setToolTip(reservedTooltip.text(days));
        return chip;
    }
    const StatusLook shown = statusLook(t.status);
    const QString reason = t.rejectionReason.value_or(QString());
    const bool explained = t.status == 3 && !reason.isEmpty();
    QWidget* box =
        pill(shown.color, look::statusPillTint, shown.icon, templateStatusLabel(t.status, t.statusName),
             QStringLiteral("statusPill"), explained ? std::optional(infoIcon) : std::nullopt);
    // The reason is the server's own text, in whichever language it came: its line keeps its own order
    // under the page's heading.
    if (explained)
        box->setToolTip(S::current().WTEMPLATE_rejectionReason() + QLatin1Char('\n') +
                        l10n::isolate(reason, Qt::LayoutDirectionAuto));
    return box;
}

// The table's name cell: a link to the template's detail (the card reads the name's text and offers
// the detail as its first button).
QWidget* nameLink(const WhatsappTemplateEntity& t,
                  const std::function<void(const WhatsappTemplateEntity&)>& open) {
    ButtonLook link = flatButtonLook(look::templateLinkColor);
    link.font = look::templateNameFont();
    auto* name = new WrappingLink(t.templateName.value_or(QString()), link);
    name->setObjectName(QStringLiteral("templateName"));
    name->setFlat(true);
    QObject::connect(name, &QPushButton::clicked, name, [t, open] { open(t); });
    return centredCell(name);
}

QString actionName(TemplateAction action) {
    switch (action) {
    case TemplateAction::Edit:
        return QStringLiteral("edit");
    case TemplateAction::Submit:
        return QStringLiteral("submit");
    case TemplateAction::Activate:
        return QStringLiteral("activate");
    case TemplateAction::Deactivate:
        return QStringLiteral("deactivate");
    case TemplateAction::Delete:
        return QStringLiteral("delete");
    }
    return {};
}

QCoro::Task<ListAnswer<WhatsappTemplateEntity>> loadTemplates(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().templates().getWhatsAppTemplates();
    if (response.failed() || !response.entity()) co_return {};
    co_return *response.entity();
}

} // namespace templates_list

using namespace templates_list;

QString templateStatusLabel(std::optional<qint64> status, const std::optional<QString>& statusName) {
    const S& s = S::current();
    switch (status.value_or(-1)) {
    case 0:
        return s.WHATSAPP_OVERVIEW_statusDraft();
    case 1:
        return s.WHATSAPP_OVERVIEW_statusPending();
    case 2:
        return s.WHATSAPP_OVERVIEW_statusApproved();
    case 3:
        return s.WHATSAPP_OVERVIEW_statusRejected();
    default:
        return statusName.value_or(QString());
    }
}

QString templateStatusFromName(const QString& name) {
    const QString n = name.toUpper();
    if (n == QLatin1String("DRAFT")) return templateStatusLabel(0, {});
    if (n == QLatin1String("PENDING")) return templateStatusLabel(1, {});
    if (n == QLatin1String("APPROVED")) return templateStatusLabel(2, {});
    if (n == QLatin1String("REJECTED")) return templateStatusLabel(3, {});
    return name;
}

QList<TemplateAction> templateActions(const WhatsappTemplateEntity& t) {
    const bool deleted = t.metaDeletedAt && !t.metaDeletedAt->isEmpty();
    const qint64 status = t.status.value_or(-1);
    QList<TemplateAction> actions;
    if (status == 0 || status == 3) actions << TemplateAction::Edit << TemplateAction::Submit;
    if (status == 2 && !deleted)
        actions << (t.isActive == false ? TemplateAction::Activate : TemplateAction::Deactivate);
    if (!deleted) actions << TemplateAction::Delete;
    return actions;
}

bool templateActivationFlag(const WhatsappTemplateEntity& t) {
    return !t.isActive.value_or(true);
}

QList<RecordColumn<WhatsappTemplateEntity>>
templateColumns(std::function<void(const WhatsappTemplateEntity&)> openDetail) {
    const Qt::Alignment centre = Qt::AlignCenter;
    using T = WhatsappTemplateEntity;
    const ColumnWidth shared{.share = 1};
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const T& t) { return t.id ? QString::number(*t.id) : QString(); },
         .alignment = centre,
         .width = {.fixed = look::templateIdWidth}},
        {.header = [] { return S::current().WTEMPLATE_colName(); },
         .cell = [](const T& t) { return t.templateName.value_or(QString()); },
         .alignment = centre,
         .width = shared,
         .mark = [openDetail](const T& t) { return nameLink(t, openDetail); },
         .markFills = true},
        {.header = [] { return S::current().WTEMPLATE_categoryLabel(); },
         .cell = [](const T& t) { return templateCategoryLabel(t.categoryName); },
         .alignment = centre,
         .width = shared},
        {.header = [] { return S::current().WTEMPLATE_languageLabel(); },
         .cell = [](const T& t) { return templateLanguageLabel(t.language); },
         .alignment = centre,
         .width = shared},
        {.header = [] { return S::current().WTEMPLATE_statusLabel(); },
         .cell =
             [](const T& t) {
                 return t.metaDeletedAt && !t.metaDeletedAt->isEmpty()
                            ? deletedAtMeta.text()
                            : templateStatusLabel(t.status, t.statusName);
             },
         .alignment = centre,
         .width = shared,
         .mark = [](const T& t) { return centredCell(statusPill(t)); },
         .markFills = true},
        {.header = [] { return S::current().WHATSAPP_HEALTH_colQuality(); },
         .cell = [](const T& t) { return whatsappQualityLabel(t.qualityScore); },
         .alignment = centre,
         .width = shared,
         .mark = [](const T& t) { return whatsappQualityPill(t.qualityScore); }},
        {.header = [] { return S::current().actions(); },
         .alignment = centre,
         .width = {.fixed = look::templateActionsWidth}},
    };
}

WhatsappTemplatesView::WhatsappTemplatesView(QWidget* parent)
    : QWidget(parent)
    , m_list(&loadTemplates, {.clearOnFailure = true})
    , m_model(new RecordTableModel<WhatsappTemplateEntity>(
          templateColumns([this](const WhatsappTemplateEntity& t) { openDetail(t); }), this)) {
    setObjectName(QStringLiteral("whatsappTemplates"));
    auto* sync = listTitleButton(
        syncIcon, [this] { QCoro::connect(syncTemplates(), this, [] {}); }, QStringLiteral("syncTemplates"));
    m_sync = sync;
    // The how-to's explanation under its first line: what the list is, then what the quality says.
    const auto line = [this](bool bold) {
        auto* label = new QLabel;
        label->setWordWrap(true);
        if (bold) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        m_howToLines.append(label);
        return label;
    };
    const QList<QWidget*> howToParts{line(false), line(true), line(false)};
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().WTEMPLATE_listTitle(); },
         .empty = [] { return S::current().WTEMPLATE_emptyState(); },
         .addTip = [] { return S::current().WTEMPLATE_addTooltip(); },
         .howTo = [] { return S::current().WTEMPLATE_tooltip1(); },
         .howToParts = howToParts,
         .howToWidth = look::templateHowToWidth,
         .add =
             [this] {
                 pushForResult(QStringLiteral("/whatsapp/templates/add"), {}, this, [this] { reload(); });
             },
         .titleButtons = {sync},
         .cardColumns = kCardColumns,
         .card = {.flexValues = kCardFlex, .rowHeight = look::templateCardRowHeight, .lineFitsMarks = true},
         .rowHeight = look::templateRowHeight,
         .fitRows = true,
         .retranslate = [this] { retranslate(); }});
    m_page->setRowActions(kActionsColumn, [this](int row) { return rowActions(row); });
    // The first load and the hub connection start together.
    m_page->reload();
    QCoro::connect(connectSignalR(), this, [] {});
}

WhatsappTemplatesView::~WhatsappTemplatesView() {
    if (m_hub) m_hub->stop(); // never fails
}

ResponsiveTable* WhatsappTemplatesView::table() const {
    return m_page->table();
}

TitleWidget* WhatsappTemplatesView::frame() const {
    return m_page->frame();
}

net::signalr::HubConnection* WhatsappTemplatesView::hub() const {
    return m_hub;
}

void WhatsappTemplatesView::openDetail(const WhatsappTemplateEntity& t) {
    // The detail closes with true after an edit was saved there: the list then shows it too.
    pushForResult(Routes::withId(QStringLiteral("/whatsapp/templates/:id"), t.id.value_or(0)),
                  QVariant::fromValue(t), this, [this] { reload(); });
}

void WhatsappTemplatesView::reload() {
    m_page->reload();
}

void WhatsappTemplatesView::retranslate() {
    const S& s = S::current();
    m_sync->setToolTip(s.WTEMPLATE_syncTooltip());
    m_sync->setAccessibleName(s.WTEMPLATE_syncTooltip());
    const QStringList texts{s.WTEMPLATE_tooltip2(), s.WHATSAPP_HEALTH_colQuality(),
                            s.WHATSAPP_HEALTH_templateQualityExplain()};
    for (int i = 0; i < m_howToLines.size(); ++i)
        m_howToLines[i]->setText(texts[i]);
}

QList<RowAction> WhatsappTemplatesView::rowActions(int row) {
    const S& s = S::current();
    const WhatsappTemplateEntity t = m_list.rows()[row];
    // The card has no name link: the detail is its first button.
    QList<RowAction> actions{{.name = QStringLiteral("templateDetail"),
                              .icon = infoIcon,
                              .colour = look::templateLinkColor,
                              .title = s.WTEMPLATE_detailTitle(),
                              .run = [this, t] { openDetail(t); },
                              .cardOnly = true}};
    for (const TemplateAction action : templateActions(t)) {
        QColor colour;
        IconGlyph icon{};
        QString title;
        switch (action) {
        case TemplateAction::Edit:
            colour = look::actionBlue;
            icon = AppTheme::dashEditIcon;
            title = s.edit();
            break;
        case TemplateAction::Submit:
            colour = look::actionBlue;
            icon = sendIcon;
            title = s.WTEMPLATE_submit();
            break;
        case TemplateAction::Activate:
            colour = look::actionGreen;
            icon = showIcon;
            title = s.WTEMPLATE_activate();
            break;
        case TemplateAction::Deactivate:
            colour = look::actionOrange;
            icon = hideIcon;
            title = s.WTEMPLATE_deactivate();
            break;
        case TemplateAction::Delete:
            colour = AppTheme::dashDeleteButtonColor;
            icon = AppTheme::dashDeleteIcon;
            title = s.delete_();
            break;
        }
        // Every action changes the template: none is offered on a read-only page.
        actions.append({.name = actionName(action),
                        .icon = icon,
                        .colour = colour,
                        .title = title,
                        .requiresEdit = true,
                        .run = [this, row, action] { QCoro::connect(runAction(row, action), this, [] {}); }});
    }
    return actions;
}

QWidget* WhatsappTemplatesView::actionButton(int row, TemplateAction action, bool onCard) const {
    if (!onCard) return m_page->rowAction(row, actionName(action));
    QWidget* card = table()->cards()->indexWidget(m_model->index(row, 0));
    return card ? card->findChild<QWidget*>(actionName(action)) : nullptr;
}

QWidget* WhatsappTemplatesView::statusCell(int row) const {
    return table()->table()->indexWidget(m_model->index(row, kStatusColumn));
}

QCoro::Task<> WhatsappTemplatesView::runAction(int row, TemplateAction action) {
    if (row < 0 || row >= m_list.rows().size() || PageAccess::currentPageIsReadOnly()) co_return;
    const WhatsappTemplateEntity t = m_list.rows()[row];
    const qint64 id = t.id.value_or(0);
    QPointer<WhatsappTemplatesView> self(this);
    const S s = S::current();
    auto& calls = api::APICaller::instance().templates();
    switch (action) {
    case TemplateAction::Edit:
        pushForResult(Routes::withId(QStringLiteral("/whatsapp/templates/:id/edit"), id),
                      QVariant::fromValue(t), this, [this] { reload(); });
        co_return;
    case TemplateAction::Delete: {
        const auto remove = [&calls, id] { return calls.deleteWhatsAppTemplate(id); };
        const bool done =
            co_await confirmedCall(this, AppTheme::dashDeleteIcon, s.WTEMPLATE_deleteDialogMsg(),
                                   s.WTEMPLATE_deleteDialogTitle(), remove, s.deletedSuccessfully());
        if (self && done) reload();
        co_return;
    }
    case TemplateAction::Submit: {
        const QString message = s.WTEMPLATE_submitDialogMsg();
        const QString title = s.WTEMPLATE_submitDialogTitle();
        if (!co_await confirm(this, sendIcon, message, title)) co_return;
        if (!self) co_return;
        LoadingHold hold(this);
        const auto response = co_await calls.submitWhatsAppTemplate(id);
        hold.release();
        if (!self) co_return;
        if (response.success() == true) {
            toastSuccessShow(S::current().WTEMPLATE_submitSuccess());
            reload();
            co_return;
        }
        showSubmitError(response.message());
        co_return;
    }
    case TemplateAction::Activate:
    case TemplateAction::Deactivate: {
        LoadingHold hold(this);
        const api::TemplateActivation activation{.templateId = id, .isActive = templateActivationFlag(t)};
        const auto response = co_await calls.setWhatsAppTemplateActive(activation);
        hold.release();
        if (!self) co_return;
        if (response.success() == true) {
            toastSuccessShow(response.message());
            reload();
        } else if (response.success() == false) {
            toastErrorShow(response.message());
        }
        co_return;
    }
    }
}

void WhatsappTemplatesView::showSubmitError(const QString& message) {
    if (message.trimmed().isEmpty()) return;
    auto* text = new QLabel(message);
    text->setObjectName(QStringLiteral("submitError"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setFont(look::submitErrorFont());
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(look::submitErrorMaxHeight);
    scroll->setWidget(text);
    customAlertDialog({scroll}, this, errorIcon, S::current().WTEMPLATE_submitErrorTitle());
}

QCoro::Task<> WhatsappTemplatesView::syncTemplates() {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappTemplatesView> self(this);
    LoadingHold hold(this);
    const auto response = co_await api::APICaller::instance().templates().syncWhatsAppTemplates();
    hold.release();
    if (!self) co_return;
    if (response.success() == true) {
        toastSuccessShow(response.message().isEmpty() ? S::current().WTEMPLATE_syncDone()
                                                      : response.message());
        reload();
    } else if (response.success() == false) {
        toastErrorShow(response.message().isEmpty() ? S::current().WTEMPLATE_syncFailed()
                                                    : response.message());
    }
}

QCoro::Task<> WhatsappTemplatesView::connectSignalR() {
    QPointer<WhatsappTemplatesView> self(this);
    // After a lost connection: 0, 2, 10 and 30 s, then it gives up. A reconnect reloads nothing.
    auto* hub = new net::signalr::HubConnection(
        session::notificationHubAddress(),
        session::screenHubOptions(std::make_shared<net::signalr::DefaultRetryPolicy>()), this);
    hub->on(QStringLiteral("TemplateStatusChanged"), [self](const Json& arguments) {
        if (self) self->onTemplateStatusChanged(arguments);
    });
    m_hub = hub;
    const std::optional<net::signalr::HubError> failed = co_await hub->start();
    if (!self) co_return;
    // A first start that fails is not tried again: the screen goes on without live updates.
    if (failed && m_hub == hub) {
        m_hub = nullptr;
        hub->deleteLater();
    }
}

void WhatsappTemplatesView::onTemplateStatusChanged(const Json& arguments) {
    QString name;
    QString label;
    if (arguments.is_array() && !arguments.empty() && arguments[0].is_object()) {
        const Json& event = arguments[0];
        const auto text = [&event](const char* key) {
            const auto it = event.find(key);
            return it != event.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                        : QString();
        };
        name = text("templateName");
        label = templateStatusFromName(text("newStatus"));
    }
    reload(); // also for an event the screen cannot read
    if (!name.isEmpty())
        toastInfoShow(S::current().WTEMPLATE_statusChanged({.templateName = name, .status = label}));
}

} // namespace velmora::templates

#include "moc_templates_view.cpp"
