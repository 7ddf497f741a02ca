#include "features/inbox/whatsapp_sales_stages_view.h"

#include "api/api_caller.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/sales_stages.h"
#include "features/inbox/stage_widgets.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/colour_swatch.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/elided_label.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/page_access.h"
#include "ui/question.h"
#include "ui/row_drag_handle.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoroSignal>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace velmora::inbox {

namespace stages_editor {
using l10n::InlineText;
constexpr InlineText seTitle{.en = "Sales stages", .ar = "مراحل البيع"};
constexpr InlineText seTopLine{
    .en = "The stages a customer goes through, from the first message to the purchase.",
    .ar = "المراحل التي يمر بها عميلك من أول رسالة حتى الشراء."};
constexpr InlineText seAddStage{.en = "Add a stage", .ar = "أضف مرحلة"};
constexpr InlineText seLostHeading{.en = "Didn't complete", .ar = "لم تكتمل"};
constexpr InlineText seAddReason{.en = "Add a reason", .ar = "أضف سبباً"};
constexpr InlineText seNoneYet{.en = "None yet.", .ar = "لا يوجد بعد."};
constexpr InlineText seDefaultBadge{.en = "Default", .ar = "الافتراضية"};
constexpr l10n::CountedText seChats{
    .en = {.text = "%1 chats", .one = "%1 chat"},
    .ar = {.text = "%1 محادثة", .one = "محادثة واحدة", .two = "محادثتان", .few = "%1 محادثات"}};
constexpr InlineText seMore{.en = "More", .ar = "المزيد"};
constexpr InlineText seNoteTail{
    .en = "Change a chat's stage from the chat header in the inbox. Drag ⋮⋮ to reorder.",
    .ar = "غيّر مرحلة أي محادثة من رأس المحادثة في صندوق الوارد. اسحب ⋮⋮ لتغيير الترتيب."};
constexpr InlineText seNewStage{.en = "New stage", .ar = "مرحلة جديدة"};
constexpr InlineText seNewReason{.en = "New reason", .ar = "سبب جديد"};
constexpr InlineText seName{.en = "Name", .ar = "الاسم"};
constexpr InlineText seStageHint{.en = "e.g. Asked for a quote", .ar = "مثال: طلب عرض سعر"};
constexpr InlineText seReasonHint{.en = "e.g. No reply", .ar = "مثال: لا يرد"};
constexpr InlineText seColour{.en = "Colour", .ar = "اللون"};
constexpr InlineText seRuleLabel{.en = "✨ When does Velmora AI move a chat here?",
                                 .ar = "✨ متى ينقل فيلمورا AI المحادثة إلى هذه المرحلة؟"};
constexpr InlineText seRuleHint{.en = "e.g. Asked for a price for a large quantity or for a company.",
                                .ar = "مثال: طلب عرض سعر لكمية كبيرة أو لشركة."};
constexpr InlineText seRestore{.en = "Restore default text", .ar = "استعادة النص الافتراضي"};
constexpr InlineText seNoStage{.en = "No stage", .ar = "بدون مرحلة"};
constexpr InlineText seNoChats{.en = "No chats are in this stage.", .ar = "لا توجد محادثات في هذه المرحلة."};
constexpr InlineText seHistory{.en = "Past numbers stay in the funnel history.",
                               .ar = "تبقى الأرقام السابقة في سجل المراحل."};
constexpr InlineText seAiHeading{.en = "✨ Velmora AI", .ar = "✨ فيلمورا AI"};
constexpr InlineText seAiSubtitle{.en = "Moves chats between the stages by itself",
                                  .ar = "ينقل المحادثات بين المراحل تلقائياً"};
constexpr InlineText seNoRule{.en = "No rule yet — tap to add one",
                              .ar = "لا توجد قاعدة بعد — اضغط لإضافتها"};
constexpr InlineText seAiFootnote{.en = "Velmora AI's moves show ✨. A move counted as a result waits 30 "
                                        "minutes before it reaches Meta, so you "
                                        "can undo a wrong one from the chat.",
                                  .ar = "تحركات فيلمورا AI تظهر بعلامة ✨. والنقل الذي يُحتسب نتيجة ينتظر 30 "
                                        "دقيقة قبل وصوله إلى ميتا، لتتمكن من "
                                        "التراجع عنه من المحادثة."};
constexpr InlineText seTryHeading{.en = "Try Velmora AI", .ar = "جرّب فيلمورا AI"};
constexpr InlineText seTryHint{.en = "A message a customer might send…", .ar = "رسالة قد يرسلها عميل…"};
constexpr InlineText seTryButton{.en = "Try", .ar = "جرّب"};
constexpr InlineText seGoesTo{.en = "A new chat with this message goes to",
                              .ar = "محادثة جديدة بهذه الرسالة تذهب إلى"};
constexpr InlineText seNoFit{.en = "No stage fits — the chat stays where it is.",
                             .ar = "لا تناسبها أي مرحلة — تبقى المحادثة في مكانها."};
constexpr InlineText seTryFootnote{.en = "Uses a little AI credit, like a real check.",
                                   .ar = "يستهلك رصيداً بسيطاً من الذكاء الاصطناعي، مثل الفحص الحقيقي."};
constexpr InlineText seEmptyHeading{.en = "Know where every customer is", .ar = "اعرف أين وصل كل عميل"};
constexpr InlineText seEmptyText{
    .en =
        "Each chat gets one stage: New → Interested → Qualified → Customer, or a reason it didn't complete.",
    .ar = "تأخذ كل محادثة مرحلة واحدة: جديد ← مهتم ← جاد ← عميل، أو سبباً لعدم الاكتمال."};
constexpr InlineText seSetUpButton{.en = "Set up sales stages", .ar = "جهّز مراحل البيع"};
constexpr InlineText seEmptyFootnote{.en = "You can rename, reorder and change them anytime.",
                                     .ar = "يمكنك تعديل أسمائها وترتيبها في أي وقت."};
constexpr InlineText seSaved{.en = "Saved", .ar = "تم الحفظ"};
constexpr InlineText seDeleted{.en = "Deleted", .ar = "تم الحذف"};
constexpr InlineText seCouldNotSave{.en = "Could not save", .ar = "تعذّر الحفظ"};
constexpr InlineText seCouldNotTry{.en = "Could not try it now", .ar = "تعذّرت التجربة الآن"};

constexpr IconGlyph seRefreshIcon = solidIcon(0xF2F1);  // arrows-rotate
constexpr IconGlyph seFunnelIcon = solidIcon(0xF0B0);   // filter
constexpr IconGlyph seStageIcon = solidIcon(0xF542);    // diagram-project
constexpr IconGlyph seEllipsisIcon = solidIcon(0xF142); // ellipsis-vertical
constexpr int kStageNameLimit = 60;
constexpr int kStageRuleLimit = 500;
constexpr int kStageTryLimit = 1000;
const QString kStagePathBlue = QStringLiteral("#42A5F5");
const QString kStageReasonGrey = QStringLiteral("#90A4AE");

QString seEditTitle(const QString& stageName) {
    return l10n::arabicInterface() ? QStringLiteral("تعديل «%1»").arg(stageName)
                                   : QStringLiteral("Edit \"%1\"").arg(stageName);
}
QString seDeleteTitle(const QString& stageName) {
    return l10n::arabicInterface() ? QStringLiteral("حذف «%1»؟").arg(stageName)
                                   : QStringLiteral("Delete \"%1\"?").arg(stageName);
}
constexpr l10n::CountedText seCountLine{.en = {.text = "%1 chats are in this stage. Move them to:",
                                               .one = "%1 chat is in this stage. Move it to:"},
                                        .ar = {.text = "في هذه المرحلة %1 محادثة. انقلها إلى:",
                                               .one = "في هذه المرحلة محادثة واحدة. انقلها إلى:",
                                               .two = "في هذه المرحلة محادثتان. انقلهما إلى:",
                                               .few = "في هذه المرحلة %1 محادثات. انقلها إلى:"}};

QLabel* sePlain(const QString& text, const QFont& font, const QColor& color, bool wrap = true) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(color)));
    return l;
}

// A stage's name: one line beside its dot, on the page's side, ending with "…" where its room ends; its tip
// reads it whole.
QLabel* seNameLabel(const QString& name, const QFont& font) {
    auto* l = new ElidedLabel(name);
    l->setFont(font);
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(look::css(look::inboxLeadText)));
    l->setToolTip(name);
    return l;
}

void seTransparent(QWidget* w) {
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QIcon seDotIcon(const QColor& color) {
    QPixmap dot(look::stageMenuDot * 2, look::stageMenuDot * 2);
    dot.setDevicePixelRatio(2);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, look::stageMenuDot, look::stageMenuDot));
    return QIcon(dot);
}

QFrame* seRule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::tagDivider)));
    return line;
}

QList<SalesStageEntity> seGroup(const QList<SalesStageEntity>& stages, bool lost) {
    QList<SalesStageEntity> out;
    for (const SalesStageEntity& s : stages)
        if ((s.isLost == true) == lost) out << s;
    return out;
}

// The page's filled buttons (add a stage, set the stages up): white on the dashboard colour.
ButtonLook stageButtonLook() {
    ButtonLook button = filledButtonLook(AppTheme::palette().color1);
    button.radius = look::stageButtonRadius;
    button.paddingX = look::stageButtonPaddingX;
    button.paddingY = look::stageButtonPaddingY;
    button.disabledFill = look::inboxDisabledButton;
    button.focusBorder = look::inboxLeadText;
    return button;
}

} // namespace stages_editor

using namespace stages_editor;

const QStringList& salesStageSwatches() {
    static const QStringList swatches{
        QStringLiteral("#90A4AE"), QStringLiteral("#42A5F5"), QStringLiteral("#26C6DA"),
        QStringLiteral("#AB47BC"), QStringLiteral("#FFA726"), QStringLiteral("#FFCA28"),
        QStringLiteral("#66BB6A"), QStringLiteral("#EC407A"), QStringLiteral("#EF5350")};
    return swatches;
}

std::optional<QList<qint64>> salesStagesOrder(const QList<SalesStageEntity>& stages, bool lostGroup, int from,
                                              int to) {
    const QList<SalesStageEntity> members = seGroup(stages, lostGroup);
    if (from < 0 || from >= members.size()) return std::nullopt;
    to = std::clamp(to, 0, int(members.size()));
    if (from < to) --to;
    if (from == to) return std::nullopt;
    QList<qint64> moved;
    for (const SalesStageEntity& s : members)
        moved << s.id.value_or(0);
    moved.move(from, to);
    QList<qint64> others;
    for (const SalesStageEntity& s : seGroup(stages, !lostGroup))
        others << s.id.value_or(0);
    // Path stages always stand before the reasons.
    return lostGroup ? others + moved : moved + others;
}

QList<SalesStageEntity> salesStageMoveTargets(const QList<SalesStageEntity>& stages,
                                              const SalesStageEntity& seDeleted) {
    QList<SalesStageEntity> out;
    for (const SalesStageEntity& s : stages)
        if (s.id != seDeleted.id) out << s;
    return out;
}

QString salesStagesNote(const QList<SalesStageEntity>& stages) {
    const QList<SalesStageEntity> path = seGroup(stages, false);
    if (path.isEmpty()) return seNoteTail.text();
    const QString first = path.front().name.value_or(QString());
    if (l10n::arabicInterface())
        return QStringLiteral("كل محادثة جديدة تبدأ في «%1». ").arg(first) + seNoteTail.text();
    return QStringLiteral("Every new chat starts in \"%1\". ").arg(first) + seNoteTail.text();
}

StageEntries stageEntries(const std::optional<SalesStageEntity>& stage, bool isLost) {
    StageEntries entries;
    if (stage) {
        entries.name = stage->name.value_or(QString());
        entries.rule = stage->description.value_or(QString());
        entries.color = stage->color.value_or(QString());
    }
    if (entries.color.isEmpty()) entries.color = isLost ? kStageReasonGrey : kStagePathBlue;
    return entries;
}

api::SalesStageRequest stageRequest(const std::optional<SalesStageEntity>& stage, bool isLost,
                                    const StageEntries& entries) {
    api::SalesStageRequest request{.name = entries.name.trimmed(),
                                   .description = entries.rule.trimmed(),
                                   .color = entries.color,
                                   .isLost = isLost};
    if (stage) {
        request.id = stage->id;
        request.metaEventName = stage->metaEventName;
        request.metaEventValue = stage->metaEventValue;
        request.metaEventCurrency = stage->metaEventCurrency;
    }
    return request;
}

WhatsappSalesStagesView::WhatsappSalesStagesView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("whatsappSalesStages"));
    m_top = new QWidget(this);
    auto* topRow = new QHBoxLayout(m_top);
    topRow->setContentsMargins(0, 0, 0, 0);
    m_topLine = sePlain(QString(), look::stageEditorBodyFont(), look::inboxGreyText);
    topRow->addWidget(m_topLine, 1);
    ButtonLook addLook = stageButtonLook();
    addLook.icon = icons::plus;
    addLook.iconSize = look::stageEditorIcon;
    m_add = lookButton(QString(), addLook, m_top);
    m_add->setObjectName(QStringLiteral("addStage"));
    connect(m_add, &QPushButton::clicked, this,
            [this] { QCoro::connect(editStage(std::nullopt, false), this, [] {}); });
    topRow->addWidget(m_add, 0, Qt::AlignTop);
    // The desktop's pull-to-refresh.
    auto* refresh = new StyledIconButton(
        AppTheme::dashAddEditButton(), seRefreshIcon, look::stageEditorIcon,
        [this] { QCoro::connect(load(), this, [] {}); }, m_top);
    refresh->setObjectName(QStringLiteral("stagesRefresh"));
    refresh->setFixedSize(look::overviewRefreshSide, look::overviewRefreshSide);
    refresh->setFocusPolicy(Qt::StrongFocus);
    m_refresh = refresh;
    topRow->addWidget(refresh, 0, Qt::AlignTop);

    buildTryBox();
    // the page frame's light background shows
    m_scroll = transparentScroll();
    m_frame = new TitleWidget(m_scroll, false, seTitle.text(),
                              {.loadingBoolToCheck = true, .topChild = m_top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    QCoro::connect(load(), this, [] {});
}

void WhatsappSalesStagesView::retranslate() {
    m_frame->titleLabel()->setText(seTitle.text());
    m_topLine->setText(seTopLine.text());
    m_add->setText(seAddStage.text());
    m_refresh->setToolTip(S::current().WHATSAPP_SLOTS_VIEW_refresh());
    m_tryHeading->setText(seTryHeading.text());
    m_tryField->setPlaceholderText(seTryHint.text());
    m_tryButton->setText(seTryButton.text());
    m_tryFootnote->setText(seTryFootnote.text());
    redraw();
}

void WhatsappSalesStagesView::buildTryBox() {
    m_tryBox =
        new Panel({.fill = look::stageTryFill, .border = QColor(), .radius = qreal(look::stageCardRadius)});
    m_tryBox->setObjectName(QStringLiteral("stageTryBox"));
    auto* column = new QVBoxLayout(m_tryBox);
    column->setContentsMargins(look::stageCardPadding, look::stageCardPadding, look::stageCardPadding,
                               look::stageCardPadding);
    m_tryHeading = sePlain(QString(), look::stageEditorStrongFont(), look::inboxLeadText);
    column->addWidget(m_tryHeading);
    auto* line = new QHBoxLayout;
    CustomTextField::Options tryOptions = outlinedField();
    tryOptions.height = look::stageTryHeight;
    tryOptions.onSubmitted = [this](const QString&) { QCoro::connect(tryAi(), this, [] {}); };
    auto* tryBox = new CustomTextField(std::move(tryOptions));
    m_tryField = tryBox->input();
    m_tryField->setObjectName(QStringLiteral("stageTryField"));
    m_tryField->setMaxLength(kStageTryLimit);
    line->addWidget(tryBox, 1);
    m_trySpinner = new MiniCustomLoading;
    m_trySpinner->hide();
    line->addWidget(m_trySpinner);
    m_tryButton = new QPushButton;
    m_tryButton->setObjectName(QStringLiteral("stageTryButton"));
    m_tryButton->setMinimumHeight(look::stageTryHeight);
    connect(m_tryButton, &QPushButton::clicked, this, [this] { QCoro::connect(tryAi(), this, [] {}); });
    line->addWidget(m_tryButton);
    column->addLayout(line);
    m_tryResultHost = new QWidget;
    auto* result = new QVBoxLayout(m_tryResultHost);
    result->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tryResultHost);
    m_tryFootnote = sePlain(QString(), look::stageEditorSmallFont(), look::inboxGreyText);
    column->addWidget(m_tryFootnote);
}

void WhatsappSalesStagesView::redrawTryBox() {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    m_tryField->setEnabled(!readOnly);
    m_tryButton->setEnabled(!readOnly && !m_trying);
    m_trySpinner->setVisible(m_trying);
    QLayout* result = m_tryResultHost->layout();
    while (QLayoutItem* item = result->takeAt(0)) {
        if (item->widget()) {
            item->widget()->setParent(nullptr);
            item->widget()->deleteLater();
        }
        if (item->layout()) {
            while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                if (inner->widget()) {
                    inner->widget()->setParent(nullptr);
                    inner->widget()->deleteLater();
                }
                delete inner;
            }
        }
        delete item;
    }
    m_tryResultHost->setVisible(m_tryResult.has_value());
    if (!m_tryResult) return;
    if (m_tryResult->moved == true) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        QLabel* text = sePlain(seGoesTo.text(), look::stageEditorBodyFont(), look::inboxLeadText, false);
        text->setObjectName(QStringLiteral("stageTryResult"));
        line->addWidget(text);
        auto* chip =
            new SalesStageChip({.label = m_tryResult->name.value_or(QString()), .color = m_tryResult->color});
        chip->setObjectName(QStringLiteral("stageTryChip"));
        chip->setFocusPolicy(Qt::NoFocus);
        line->addWidget(chip);
        line->addStretch(1);
        result->addWidget(row);
    } else {
        QLabel* text = sePlain(seNoFit.text(), look::stageEditorBodyFont(), look::inboxLeadText);
        text->setObjectName(QStringLiteral("stageTryResult"));
        result->addWidget(text);
    }
}

QCoro::Task<> WhatsappSalesStagesView::load() {
    QPointer<WhatsappSalesStagesView> self(this);
    m_loading = true;
    redraw();
    const auto answer = co_await api::APICaller::instance().inbox().getSalesStages();
    if (!self) co_return;
    if (const SalesStagesEntity* entity = answer.failed() ? nullptr : answer.entity()) apply(*entity);
    m_loading = false;
    redraw();
}

void WhatsappSalesStagesView::apply(const SalesStagesEntity& answer) {
    m_stages = answer.stages.value_or(QList<SalesStageEntity>{});
    m_aiEnabled = answer.aiEnabled.value_or(false);
    SalesStagesCache::set(m_stages);
}

QCoro::Task<bool> WhatsappSalesStagesView::save(api::Reply<SalesStagesEntity> call, QString okText) {
    QPointer<WhatsappSalesStagesView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await call;
    if (!self) co_return false;
    hold.release();
    if (answer.success() == true && answer.entity()) {
        apply(*answer.entity());
        redraw();
        toastSuccessShow(okText.isEmpty() ? seSaved.text() : okText);
        co_return true;
    }
    if (!answer.unanswered())
        toastErrorShow(answer.message().isEmpty() ? seCouldNotSave.text() : answer.message());
    // A switch the person flipped goes back to what the server holds.
    redraw();
    co_return false;
}

void WhatsappSalesStagesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeColumns();
}

void WhatsappSalesStagesView::placeColumns() {
    if (!m_columns || !m_aiPanel) return;
    const bool side = m_scroll->viewport()->width() >= look::stageSideBySideWidth;
    // A right-to-left page mirrors the row by itself.
    m_columns->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (side)
        m_aiPanel->setFixedWidth(look::stageAiPanelWidth);
    else {
        m_aiPanel->setMinimumWidth(0);
        m_aiPanel->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void WhatsappSalesStagesView::redraw() {
    const bool empty = m_stages.isEmpty();
    m_frame->setLoading(m_loading && empty);
    m_top->setVisible(!(m_loading && empty));
    m_add->setVisible(!empty);
    m_add->setEnabled(!PageAccess::currentPageIsReadOnly());
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The try box outlives the redraws: what is typed in it stays.
    m_tryBox->hide();
    m_tryBox->setParent(this);
    m_aiPanel = nullptr;
    m_columns = nullptr;
    // The old body may hold the control whose signal runs this redraw: it goes once that has returned.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(look::stageEditorMargin, look::stageEditorMargin, look::stageEditorMargin,
                              look::stageEditorMargin);
    outer->setSpacing(look::stageEditorGap);
    if (empty) {
        if (!m_loading) outer->addWidget(emptyState());
    } else {
        m_columns = new QBoxLayout(QBoxLayout::LeftToRight);
        m_columns->setSpacing(look::stageEditorGap);
        auto* groups = new QVBoxLayout;
        groups->setSpacing(look::stageEditorGap);
        groups->addWidget(groupCard(false));
        groups->addWidget(groupCard(true));
        QLabel* note = sePlain(salesStagesNote(m_stages), look::stageEditorSmallFont(), look::inboxGreyText);
        note->setObjectName(QStringLiteral("stagesNote"));
        groups->addWidget(note);
        groups->addStretch(1);
        m_columns->addLayout(groups, 1);
        m_aiPanel = aiPanel();
        m_columns->addWidget(m_aiPanel, 0, Qt::AlignTop);
        outer->addLayout(m_columns);
    }
    outer->addStretch(1);
    m_body = content;
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false); // the scroll area turns it on
    placeColumns();
    redrawTryBox();
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* WhatsappSalesStagesView::groupCard(bool lostGroup) {
    auto* card = new Card(lostGroup ? seLostHeading.text() : seTitle.text());
    card->setObjectName(lostGroup ? QStringLiteral("lostStages") : QStringLiteral("pathStages"));
    const QList<SalesStageEntity> members = seGroup(m_stages, lostGroup);
    if (members.isEmpty()) {
        QLabel* none = sePlain(seNoneYet.text(), look::stageEditorBodyFont(), look::inboxGreyText);
        none->setObjectName(QStringLiteral("stagesNoneYet"));
        card->body()->addWidget(none);
    }
    auto rows = std::make_shared<QList<QWidget*>>();
    for (int i = 0; i < members.size(); ++i) {
        if (i > 0) card->body()->addWidget(seRule());
        card->body()->addWidget(stageRow(members[i], i, lostGroup, !lostGroup && i == 0, *rows));
    }
    // The rows, by which a drop finds its gap, live as long as the card.
    connect(card, &QObject::destroyed, card, [rows] {});
    if (lostGroup) {
        ButtonLook reasonLook = flatButtonLook(AppTheme::palette().color1);
        reasonLook.paddingX = look::stageButtonPaddingY;
        reasonLook.paddingY = look::stageButtonPaddingY;
        reasonLook.textAlign = Qt::AlignLeft;
        reasonLook.focusBorder = AppTheme::palette().color1;
        reasonLook.focusBorderWidth = 1;
        reasonLook.focusRadius = look::stageButtonRadius;
        reasonLook.icon = icons::plus;
        reasonLook.iconSize = look::stageEditorIcon;
        QPushButton* add = lookButton(seAddReason.text(), reasonLook);
        add->setObjectName(QStringLiteral("addReason"));
        add->setEnabled(!PageAccess::currentPageIsReadOnly());
        connect(add, &QPushButton::clicked, this,
                [this] { QCoro::connect(editStage(std::nullopt, true), this, [] {}); });
        card->body()->addWidget(add, 0, Qt::AlignLeading);
    }
    return card;
}

QWidget* WhatsappSalesStagesView::stageRow(const SalesStageEntity& stage, int index, bool lostGroup,
                                           bool first, QList<QWidget*>& rows) {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* row = new StageRowButton;
    row->setObjectName(QStringLiteral("stage-%1").arg(stage.id.value_or(0)));
    row->setAccessibleName(stage.name.value_or(QString()));
    row->setEnabled(!readOnly);
    rows << row;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(look::stageRowPadding, look::stageRowPadding, look::stageRowPadding,
                             look::stageRowPadding);
    QList<QWidget*>* held = &rows;
    auto* handle = new RowDragHandle(
        index,
        [this, held, lostGroup](int from, QPoint at) {
            QCoro::connect(reorder(lostGroup, from, dropGap(*held, at)), this, [] {});
        },
        row);
    handle->setEnabled(!readOnly);
    line->addWidget(handle);
    line->addWidget(new ColourDot(salesStageColor(stage.color), look::stageRowDot));
    // On one line beside its dot, whatever its language; a name longer than the row's room ends with "…"
    // (a phone's width), read whole in its tip.
    QLabel* stageName = seNameLabel(stage.name.value_or(QString()), look::stageEditorStrongFont());
    stageName->setObjectName(QStringLiteral("stageName"));
    seTransparent(stageName);
    line->addWidget(stageName, 1);
    if (first) {
        auto* badge = new DisplayChip(seDefaultBadge.text(), {.font = look::stageEditorBadgeFont(),
                                                              .paddingX = look::stageBadgePadding,
                                                              .paddingY = look::stageBadgePaddingY,
                                                              .radius = look::stageBadgeRadius,
                                                              .fill = look::stageBadgeFill,
                                                              .text = look::stageBadgeText});
        badge->setObjectName(QStringLiteral("stageDefault"));
        seTransparent(badge);
        line->addWidget(badge);
    }
    QLabel* count = sePlain(seChats.text(stage.chats.value_or(0)), look::stageEditorSmallFont(),
                            look::inboxGreyText, false);
    count->setObjectName(QStringLiteral("stageChats"));
    seTransparent(count);
    line->addWidget(count);
    auto* menuButton = new QToolButton(row);
    menuButton->setObjectName(QStringLiteral("stageMenu"));
    menuButton->setAutoRaise(true);
    menuButton->setToolTip(seMore.text());
    menuButton->setIcon(QIcon(iconPixmap(seEllipsisIcon, look::stageEditorIcon, look::inboxGreyText)));
    menuButton->setEnabled(!readOnly);
    const bool lost = stage.isLost == true;
    // A menu of its own each time (a button's own menu would draw its arrow beside the dots).
    connect(menuButton, &QToolButton::clicked, this, [this, menuButton, stage, lost] {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("stageRowMenu"));
        QAction* editAction = menu->addAction(S::current().edit());
        editAction->setObjectName(QStringLiteral("edit"));
        QAction* deleteAction = menu->addAction(S::current().delete_());
        deleteAction->setObjectName(QStringLiteral("delete"));
        connect(editAction, &QAction::triggered, this,
                [this, stage, lost] { QCoro::connect(editStage(stage, lost), this, [] {}); });
        connect(deleteAction, &QAction::triggered, this,
                [this, stage] { QCoro::connect(deleteStage(stage), this, [] {}); });
        const bool rtl = menuButton->layoutDirection() == Qt::RightToLeft;
        popUpMenu(menu, menuButton->mapToGlobal(QPoint(rtl ? menuButton->width() : 0, menuButton->height())));
    });
    line->addWidget(menuButton);
    connect(row, &QAbstractButton::clicked, this,
            [this, stage, lost] { QCoro::connect(editStage(stage, lost), this, [] {}); });
    return row;
}

QWidget* WhatsappSalesStagesView::aiPanel() {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* card = new Card;
    card->setObjectName(QStringLiteral("stageAiPanel"));
    QLabel* heading = sePlain(seAiHeading.text(), look::stageEditorHeadingFont(), look::inboxLeadText);
    card->body()->addWidget(heading);
    QPointer<WhatsappSalesStagesView> self(this);
    auto* ai = new CustomSwitch(
        [self](bool on) {
            if (self) QCoro::connect(self->switchAi(on), self.data(), [] {});
        },
        m_aiEnabled, {.title = seAiSubtitle.text(), .enable = !readOnly});
    ai->setObjectName(QStringLiteral("stageAiSwitch"));
    ai->setEnabled(!readOnly);
    card->body()->addWidget(ai);
    // The names' column is as wide as the longest name needs, from its narrow width up to a bound; only a
    // name longer than that ends in an ellipsis (and reads whole in its tooltip).
    const QFontMetrics nameMetrics(look::stageEditorSmallBoldFont());
    int nameRoom = 0;
    for (const SalesStageEntity& stage : m_stages)
        nameRoom = std::max(nameRoom, nameMetrics.horizontalAdvance(stage.name.value_or(QString())) + 1);
    const int nameWidth = std::clamp(nameRoom + look::stageRuleDot + look::stageRuleNameGap,
                                     look::stageRuleNameWidth, look::stageRuleNameMaxWidth);
    for (const SalesStageEntity& stage : m_stages) {
        auto* row = new StageRowButton;
        row->setObjectName(QStringLiteral("stageRule"));
        row->setEnabled(!readOnly);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(look::stageRowPadding, look::stageRowPadding, look::stageRowPadding,
                                 look::stageRowPadding);
        auto* nameBox = new QWidget;
        nameBox->setFixedWidth(nameWidth);
        seTransparent(nameBox);
        auto* nameLine = new QHBoxLayout(nameBox);
        nameLine->setContentsMargins(0, 0, 0, 0);
        nameLine->setSpacing(look::stageRuleNameGap);
        nameLine->addWidget(new ColourDot(salesStageColor(stage.color), look::stageRuleDot), 0, Qt::AlignTop);
        QLabel* stageName = seNameLabel(stage.name.value_or(QString()), look::stageEditorSmallBoldFont());
        nameLine->addWidget(stageName, 1, Qt::AlignTop);
        line->addWidget(nameBox, 0, Qt::AlignTop);
        const QString ruleText = stage.description.value_or(QString()).trimmed();
        QLabel* text = ruleText.isEmpty()
                           ? sePlain(seNoRule.text(), look::stageEditorSmallFont(), look::stageNoRule)
                           : sePlain(ruleText, look::stageEditorSmallFont(), look::inboxGreyText);
        text->setObjectName(QStringLiteral("stageRuleText"));
        text->setMaximumHeight(QFontMetrics(text->font()).lineSpacing() * 3);
        seTransparent(text);
        line->addWidget(text, 1);
        const bool lost = stage.isLost == true;
        connect(row, &QAbstractButton::clicked, this,
                [this, stage, lost] { QCoro::connect(editStage(stage, lost), this, [] {}); });
        card->body()->addWidget(row);
    }
    card->body()->addWidget(m_tryBox);
    m_tryBox->show();
    card->body()->addWidget(sePlain(seAiFootnote.text(), look::stageEditorSmallFont(), look::inboxGreyText));
    return card;
}

QWidget* WhatsappSalesStagesView::emptyState() {
    auto* card = new Card;
    card->setObjectName(QStringLiteral("stagesEmpty"));
    // Under the text: the set-up button and the footnote.
    auto* action = new QWidget;
    auto* actionColumn = new QVBoxLayout(action);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    actionColumn->setSpacing(look::cardPanelTitleGap);
    QPushButton* setUpButtonWidget = lookButton(seSetUpButton.text(), stageButtonLook());
    setUpButtonWidget->setObjectName(QStringLiteral("setUpStages"));
    setUpButtonWidget->setEnabled(!PageAccess::currentPageIsReadOnly());
    connect(setUpButtonWidget, &QPushButton::clicked, this, [this] { QCoro::connect(setUp(), this, [] {}); });
    actionColumn->addWidget(setUpButtonWidget, 0, Qt::AlignHCenter);
    QLabel* footnote = sePlain(seEmptyFootnote.text(), look::stageEditorSmallFont(), look::inboxGreyText);
    footnote->setAlignment(Qt::AlignCenter);
    actionColumn->addWidget(footnote);
    auto* panel = new ListStatePanel(card);
    panel->setEmptyLook({.icon = seFunnelIcon,
                         .iconSize = qreal(look::stageEmptyIcon),
                         .iconColour = AppTheme::palette().color1,
                         .headingFont = look::stageEditorHeadingFont(),
                         .headingColour = look::inboxLeadText,
                         .font = look::stageEditorBodyFont(),
                         .textColour = look::inboxGreyText,
                         .padding = 0,
                         .gap = look::cardPanelTitleGap},
                        action);
    panel->setTexts({.empty = seEmptyText.text(), .heading = seEmptyHeading.text()});
    panel->setState(ListState::empty);
    card->body()->addWidget(panel);
    return card;
}

QCoro::Task<> WhatsappSalesStagesView::setUp() {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    auto call = api::APICaller::instance().inbox().setupSalesStages();
    const QString okText; // the usual "Saved"
    co_await save(std::move(call), okText);
}

QCoro::Task<> WhatsappSalesStagesView::switchAi(bool on) {
    if (PageAccess::currentPageIsReadOnly()) {
        redraw();
        co_return;
    }
    auto call = api::APICaller::instance().inbox().setSalesStageAi(on);
    const QString okText; // the usual "Saved"
    co_await save(std::move(call), okText);
}

QCoro::Task<> WhatsappSalesStagesView::reorder(bool lostGroup, int from, int to) {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    const std::optional<QList<qint64>> order = salesStagesOrder(m_stages, lostGroup, from, to);
    if (!order) co_return;
    auto call = api::APICaller::instance().inbox().reorderSalesStages(*order);
    const QString okText; // the usual "Saved"
    co_await save(std::move(call), okText);
}

QCoro::Task<> WhatsappSalesStagesView::editStage(std::optional<SalesStageEntity> stage, bool isLost) {
    if (PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappSalesStagesView> self(this);
    auto entries = std::make_shared<StageEntries>(stageEntries(stage, isLost));
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("stageEditor"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    CustomTextField::Options nameOptions;
    nameOptions.label = seName.text();
    nameOptions.hint = isLost ? seReasonHint.text() : seStageHint.text();
    nameOptions.icon = std::nullopt;
    nameOptions.text = entries->name;
    nameOptions.onChanged = [entries](const QString& text) { entries->name = text; };
    auto* nameField = new CustomTextField(nameOptions);
    nameField->setObjectName(QStringLiteral("stageNameField"));
    nameField->input()->setMaxLength(kStageNameLimit);
    column->addWidget(nameField);

    column->addWidget(sePlain(seColour.text(), look::stageEditorStrongFont(), look::inboxLeadText));
    // The chosen colour wears a ring in the dashboard's colour.
    auto* swatches = new SwatchRow(salesStageSwatches(), entries->color,
                                   {.side = look::stageSwatch,
                                    .radius = look::stageSwatch / 2.0,
                                    .ring = look::stageSwatchRing,
                                    .focusAlpha = look::stageSwatchFocusAlpha},
                                   look::stageSwatchGap, QStringLiteral("stageSwatch"));
    QObject::connect(swatches, &SwatchRow::picked, swatches,
                     [entries](const QString& colour) { entries->color = colour; });
    column->addWidget(swatches);

    QPlainTextEdit* ruleField = nullptr;
    if (m_aiEnabled) {
        column->addWidget(sePlain(seRuleLabel.text(), look::stageEditorStrongFont(), look::inboxLeadText));
        ruleField = new QPlainTextEdit(entries->rule);
        ruleField->setObjectName(QStringLiteral("stageRuleField"));
        ruleField->setPlaceholderText(seRuleHint.text());
        ruleField->setTabChangesFocus(true);
        const int lineHeight = ruleField->fontMetrics().lineSpacing();
        ruleField->setMinimumHeight(lineHeight * 2 + look::tagDescriptionPadding);
        ruleField->setMaximumHeight(lineHeight * 4 + look::tagDescriptionPadding);
        column->addWidget(ruleField);
        QLabel* counter = sePlain(QString(), look::stageEditorSmallFont(), look::inboxGreyText, false);
        counter->setObjectName(QStringLiteral("stageRuleCounter"));
        counter->setAlignment(Qt::AlignTrailing);
        const auto count = [counter, entries] {
            counter->setText(QStringLiteral("%1/%2").arg(entries->rule.size()).arg(kStageRuleLimit));
        };
        count();
        QObject::connect(ruleField, &QPlainTextEdit::textChanged, ruleField, [ruleField, entries, count] {
            QString text = ruleField->toPlainText();
            if (text.size() > kStageRuleLimit) {
                text.truncate(kStageRuleLimit);
                const QSignalBlocker quiet(ruleField);
                ruleField->setPlainText(text);
                ruleField->moveCursor(QTextCursor::End);
            }
            entries->rule = text;
            count();
        });
        column->addWidget(counter);
        const QString byDefault = stage ? stage->defaultDescription.value_or(QString()) : QString();
        if (!byDefault.isEmpty()) {
            auto* restoreButton = new QPushButton(seRestore.text());
            restoreButton->setObjectName(QStringLiteral("restoreRule"));
            restoreButton->setFlat(true);
            QObject::connect(restoreButton, &QPushButton::clicked, ruleField,
                             [ruleField, byDefault] { ruleField->setPlainText(byDefault); });
            column->addWidget(restoreButton, 0, Qt::AlignLeading);
        }
    }

    const std::function<QString()> heading = [name = stage ? stage->name.value_or(QString()) : QString(),
                                              editing = stage.has_value(), isLost] {
        return editing ? seEditTitle(name) : (isLost ? seNewReason.text() : seNewStage.text());
    };
    const std::function<FormCheck<api::SalesStageRequest>(FormDialog&)> build =
        [form, stage, isLost, entries](FormDialog& dialog) -> FormCheck<api::SalesStageRequest> {
        dialog.addWidget(form);
        return [stage, isLost, entries] {
            return Checked<api::SalesStageRequest>(stageRequest(stage, isLost, *entries));
        };
    };
    // The server judges the entries (an empty name included); a refusal keeps the dialog open with
    // everything typed.
    const FormSend<api::SalesStageRequest, bool> send =
        [self](api::SalesStageRequest request) -> QCoro::Task<std::optional<bool>> {
        if (!self) co_return std::nullopt;
        auto call = api::APICaller::instance().inbox().saveSalesStage(request);
        const QString okText; // the usual "Saved"
        const bool saved = co_await self->save(std::move(call), okText);
        co_return saved ? std::optional(true) : std::nullopt;
    };
    // As tall as its fields, scrolling only past the limit.
    co_await showFormDialog<api::SalesStageRequest, bool>(this, heading, build, send,
                                                          {.icon = seStageIcon,
                                                           .width = look::stageDialogWidth,
                                                           .maxHeight = look::stageDialogMaxHeight,
                                                           .saveName = QStringLiteral("saveStage"),
                                                           .cancelName = QStringLiteral("cancelStage")});
}

QCoro::Task<> WhatsappSalesStagesView::deleteStage(SalesStageEntity stage) {
    if (PageAccess::currentPageIsReadOnly() || !stage.id) co_return;
    QPointer<WhatsappSalesStagesView> self(this);
    const qint64 count = stage.chats.value_or(0);
    auto moveTo = std::make_shared<std::optional<qint64>>();
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("stageDelete"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    if (count != 0) {
        QLabel* line = sePlain(seCountLine.text(count), look::stageEditorBodyFont(), look::inboxLeadText);
        line->setObjectName(QStringLiteral("stageDeleteCount"));
        column->addWidget(line);
        auto* choice = new WizardDropdown(QString(), false);
        choice->setOutlined();
        choice->setObjectName(QStringLiteral("stageMoveTo"));
        const QList<SalesStageEntity> targets = salesStageMoveTargets(m_stages, stage);
        QList<DropdownItem> items;
        items.append({.text = seNoStage.text()});
        for (const SalesStageEntity& other : targets)
            items.append(
                {.text = other.name.value_or(QString()), .icon = seDotIcon(salesStageColor(other.color))});
        choice->setItems(std::move(items));
        choice->setSelectedIndex(0);
        QObject::connect(choice, &WizardDropdown::picked, choice, [targets, moveTo](int index) {
            *moveTo = index >= 1 ? targets.at(index - 1).id : std::nullopt;
        });
        column->addWidget(choice);
    } else {
        column->addWidget(sePlain(seNoChats.text(), look::stageEditorBodyFont(), look::inboxLeadText));
    }
    column->addWidget(sePlain(seHistory.text(), look::stageEditorSmallFont(), look::inboxGreyText));
    const QuestionAnswer asked = co_await ask(this, {.icon = AppTheme::dashDeleteIcon,
                                                     .title = seDeleteTitle(stage.name.value_or(QString())),
                                                     .words = {.yes = [] { return S::current().delete_(); },
                                                               .no = [] { return S::current().cancel(); },
                                                               .yesColour = look::dangerText,
                                                               .noColour = look::inboxGreyText},
                                                     .body = form,
                                                     .width = look::stageDeleteWidth});
    if (!self || !asked.yes) co_return;
    auto call = api::APICaller::instance().inbox().deleteSalesStage(*stage.id, *moveTo);
    const QString okText = seDeleted.text();
    co_await save(std::move(call), okText);
}

QCoro::Task<> WhatsappSalesStagesView::tryAi() {
    const QString message = m_tryField->text().trimmed();
    if (message.isEmpty() || m_trying || PageAccess::currentPageIsReadOnly()) co_return;
    QPointer<WhatsappSalesStagesView> self(this);
    m_trying = true;
    redrawTryBox();
    const auto answer = co_await api::APICaller::instance().inbox().testSalesStageAi(message);
    if (!self) co_return;
    m_trying = false;
    if (answer.success() == true && answer.entity()) {
        m_tryResult = *answer.entity();
        m_triedMessage = message;
    } else if (!answer.unanswered()) {
        toastErrorShow(answer.message().isEmpty() ? seCouldNotTry.text() : answer.message());
    }
    redrawTryBox();
}

} // namespace velmora::inbox

#include "moc_whatsapp_sales_stages_view.cpp"
