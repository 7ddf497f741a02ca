#include "features/inbox/sales_stages.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "core/color.h"
#include "features/inbox/conversation_rules.h"
#include "features/inbox/inbox_look.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "ui/app_theme.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/menu_choice.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTextLayout>
#include <cmath>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

namespace sales_stage_texts {
using l10n::InlineText;
constexpr InlineText couldNotSave{.en = "Could not save", .ar = "تعذّر الحفظ"};
constexpr InlineText noStages{.en = "No sales stages yet — set them up in Sales stages first.",
                              .ar = "لا توجد مراحل بيع بعد — جهّزها أولاً من صفحة مراحل البيع."};
constexpr InlineText heading{.en = "Sales stages", .ar = "مراحل البيع"};
constexpr InlineText lost{.en = "Didn't complete", .ar = "لم تكتمل"};
constexpr InlineText remove{.en = "Remove the stage", .ar = "إزالة المرحلة"};
constexpr InlineText removed{.en = "Stage removed", .ar = "أُزيلت المرحلة"};
constexpr InlineText ai{.en = "Velmora AI", .ar = "فيلمورا AI"};
constexpr InlineText undo{.en = "Undo", .ar = "تراجع"};
} // namespace sales_stage_texts

namespace sales_stage_cache {
std::optional<QList<SalesStageEntity>>& cached() {
    static std::optional<QList<SalesStageEntity>> list;
    return list;
}
} // namespace sales_stage_cache

QCoro::Task<QList<SalesStageEntity>> SalesStagesCache::load(bool force) {
    auto& cached = sales_stage_cache::cached();
    // A copy: the coroutine's return takes what it is handed by moving it, and the cache must stay.
    if (cached && !force) co_return QList<SalesStageEntity>(*cached);
    const auto response = co_await api::APICaller::instance().inbox().getSalesStages();
    if (const SalesStagesEntity* stages = response.failed() ? nullptr : response.entity())
        cached = stages->stages.value_or(QList<SalesStageEntity>{});
    co_return cached.value_or(QList<SalesStageEntity>{});
}

void SalesStagesCache::set(const QList<SalesStageEntity>& stages) {
    sales_stage_cache::cached() = stages;
}

QList<SalesStageEntity> SalesStagesCache::current() {
    return sales_stage_cache::cached().value_or(QList<SalesStageEntity>{});
}

void SalesStagesCache::resetForTests() {
    sales_stage_cache::cached().reset();
}

QColor salesStageColor(const std::optional<QString>& hex) {
    const std::optional<Argb> parsed = HexColor::fromHexNullable(hex.value_or(QString()));
    return parsed ? QColor::fromRgba(*parsed) : look::stageFallback;
}

std::optional<SalesStageEntity> nextSalesStageIn(const QList<SalesStageEntity>& stages,
                                                 std::optional<qint64> currentStageId) {
    QList<SalesStageEntity> path;
    for (const SalesStageEntity& s : stages)
        if (s.isLost != true) path.append(s);
    if (path.isEmpty()) return std::nullopt;
    if (!currentStageId) return path.front();
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path[i].id == currentStageId)
            return i + 1 < path.size() ? std::optional(path[i + 1]) : std::nullopt;
    return std::nullopt;
}

std::optional<SalesStageEntity> nextSalesStage(std::optional<qint64> currentStageId) {
    return nextSalesStageIn(SalesStagesCache::current(), currentStageId);
}

QCoro::Task<std::optional<ConversationSalesStageEntity>>
moveChatToSalesStage(qint64 conversationId, std::optional<qint64> stageId, QObject* page) {
    LoadingHold hold(page);
    const auto response =
        co_await api::APICaller::instance().inbox().setConversationSalesStage(conversationId, stageId);
    hold.release();
    if (response.success() == true && response.entity()) co_return *response.entity();
    // A request that never got an answer was reported by the request layer; a refusal is ours to show.
    if (!response.unanswered())
        toastErrorShow(response.message().isEmpty() ? sales_stage_texts::couldNotSave.text()
                                                    : response.message());
    co_return std::nullopt;
}

QList<SalesStageMenuEntry> salesStageMenuEntries(const QList<SalesStageEntity>& stages,
                                                 std::optional<qint64> currentStageId) {
    using Kind = SalesStageMenuEntry::Kind;
    QList<SalesStageMenuEntry> entries{
        {Kind::Heading, sales_stage_texts::heading.text(), std::nullopt, false}};
    auto stageEntry = [&](const SalesStageEntity& s) {
        return SalesStageMenuEntry{Kind::Stage, s.name.value_or(QString()), s,
                                   currentStageId && s.id == currentStageId};
    };
    bool anyLost = false;
    for (const SalesStageEntity& s : stages) {
        if (s.isLost == true)
            anyLost = true;
        else
            entries.append(stageEntry(s));
    }
    if (anyLost) {
        entries.append({Kind::Divider, {}, std::nullopt, false});
        entries.append({Kind::Heading, sales_stage_texts::lost.text(), std::nullopt, false});
        for (const SalesStageEntity& s : stages)
            if (s.isLost == true) entries.append(stageEntry(s));
    }
    if (currentStageId) {
        entries.append({Kind::Divider, {}, std::nullopt, false});
        entries.append({Kind::Remove, sales_stage_texts::remove.text(), std::nullopt, false});
    }
    return entries;
}

namespace sales_stage_parts {

constexpr IconGlyph aiStageGlyph = solidIcon(0xF0D0); // wand-magic
constexpr qint64 kRemoveStage = -1;

// The dot of a stage in the menu.
QIcon stageDot(const QColor& color) {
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

// The stage menu's look: the current stage carries a check at the row's end in the theme's colour, where
// the platform's style would only frame its dot.
class StageMenuStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || item->checkType == QStyleOptionMenuItem::NotCheckable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem plain(*item);
        plain.checkType = QStyleOptionMenuItem::NotCheckable;
        plain.checked = false;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        if (!item->checked) return;
        const int side = look::stageMenuCheck;
        const QRect end(item->rect.right() + 1 - look::stageMenuCheckInset - side,
                        item->rect.center().y() - side / 2, side, side);
        painter->drawPixmap(visualRect(item->direction, item->rect, end),
                            iconPixmap(icons::check, side, AppTheme::palette().color1));
    }
    // Every row keeps room for the check, so that a long name never runs under it.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize shown = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem) shown.rwidth() += look::stageMenuCheck + look::stageMenuCheckInset;
        return shown;
    }
};

// Shortens the stage names that would widen the menu past `widest`, each ended with "…" and its tip
// reading the whole name. The rest of a row (dot, margins, the check's room) is what the menu measures
// beyond its longest name.
void fitStageNames(QMenu* menu, const QList<QAction*>& stages, const QHash<QAction*, QString>& names,
                   int widest) {
    auto textWidth = [menu](QAction* action, const QString& text) {
        return QFontMetrics(action->font().resolve(menu->font())).horizontalAdvance(text);
    };
    menu->ensurePolished();
    // A few rounds at most: the menu measures a name a pixel or two apart from the font's own advance.
    for (int round = 0; round < 4 && menu->sizeHint().width() > widest; ++round) {
        int longest = 0;
        for (QAction* action : stages)
            longest = qMax(longest, textWidth(action, action->text()));
        const int room = qMax(0, longest - (menu->sizeHint().width() - widest));
        for (QAction* action : stages) {
            const QString& name = names.value(action);
            const QFontMetrics fm(action->font().resolve(menu->font()));
            if (fm.horizontalAdvance(name) <= room) continue;
            action->setText(literalAmpersands(elidedToFit(fm, name, Qt::ElideRight, room)));
            action->setToolTip(name);
        }
    }
}

QStyle* stageMenuStyle() {
    // One style for every stage menu; it lives as long as the application.
    static StageMenuStyle* style = [] {
        auto* made = new StageMenuStyle;
        made->setParent(qApp);
        return made;
    }();
    return style;
}

} // namespace sales_stage_parts

using namespace sales_stage_parts;

QCoro::Task<std::optional<ConversationSalesStageEntity>>
pickSalesStage(QWidget* anchor, qint64 conversationId, std::optional<qint64> currentStageId) {
    QPointer<QWidget> alive(anchor);
    const QList<SalesStageEntity> stages = co_await SalesStagesCache::load();
    if (!alive) co_return std::nullopt;
    if (stages.isEmpty()) {
        toastErrorShow(sales_stage_texts::noStages.text());
        co_return std::nullopt;
    }
    auto* menu = new QMenu(anchor);
    menu->setObjectName(QStringLiteral("salesStageMenu"));
    menu->setStyle(stageMenuStyle());
    menu->setMinimumWidth(look::stageMenuMinWidth);
    menu->setToolTipsVisible(true); // a shortened name's tip reads it whole
    QList<QAction*> stageActions;
    QHash<QAction*, QString> stageNames;
    for (const SalesStageMenuEntry& entry : salesStageMenuEntries(stages, currentStageId)) {
        switch (entry.kind) {
        case SalesStageMenuEntry::Kind::Heading: {
            QAction* heading = menu->addSection(entry.text);
            heading->setEnabled(false);
            break;
        }
        case SalesStageMenuEntry::Kind::Divider:
            menu->addSeparator();
            break;
        case SalesStageMenuEntry::Kind::Stage: {
            // A stage name is the merchant's own text: its "&" is the sign, not the mark of a shortcut
            // letter.
            QAction* action =
                menu->addAction(stageDot(salesStageColor(entry.stage->color)), literalAmpersands(entry.text));
            action->setData(QVariant::fromValue(entry.stage->id.value_or(0)));
            stageActions.append(action);
            stageNames.insert(action, entry.text);
            if (entry.current) {
                QFont bold = action->font();
                bold.setBold(true);
                action->setFont(bold);
                action->setCheckable(true);
                action->setChecked(true);
            }
            break;
        }
        case SalesStageMenuEntry::Kind::Remove: {
            QAction* action = menu->addAction(entry.text);
            action->setObjectName(QStringLiteral("removeStage"));
            action->setData(QVariant::fromValue(kRemoveStage));
            break;
        }
        }
    }
    // The menu stays within the window: as wide as its longest name where the window has the room, its
    // names shortened where it has not, and pushed back inside where the chip stands near the window's edge.
    const QRect window(anchor->window()->mapToGlobal(QPoint(0, 0)), anchor->window()->size());
    fitStageNames(menu, stageActions, stageNames, window.width());
    QPoint at = underStartEdge(menu, anchor) + QPoint(0, look::stageMenuGap);
    at.setX(qMax(window.left(), qMin(at.x(), window.right() + 1 - menu->sizeHint().width())));
    const QVariant picked = co_await chooseFromMenu(menu, at);
    const std::optional<qint64> chosen = picked.isValid() ? std::optional(picked.toLongLong()) : std::nullopt;
    if (!alive || !chosen) co_return std::nullopt;
    const std::optional<qint64> target = *chosen == kRemoveStage ? std::nullopt : chosen;
    if (target == currentStageId) co_return std::nullopt;
    co_return co_await moveChatToSalesStage(conversationId, target, anchor);
}

// ---- the chip ----

SalesStageChip::SalesStageChip(Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_options(std::move(options)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void SalesStageChip::setOptions(Options options) {
    m_options = std::move(options);
    updateGeometry();
    update();
}

namespace sales_stage_parts {

QFont chipFont(bool dense) {
    return dense ? look::stageChipDenseFont() : look::stageChipFont();
}

int chipDot(bool dense) {
    return dense ? look::stageChipDenseDot : look::stageChipDot;
}

} // namespace sales_stage_parts

QString salesStageChipText(const QString& label, const QFontMetrics& metrics, int room) {
    // The header's chip opens the stage menu: its mark stays when the name is cut.
    const QString menuMark = QStringLiteral(" ▾");
    const QString caret = label.endsWith(menuMark) ? menuMark : QString();
    const QString name = label.chopped(caret.size());
    const int nameRoom = std::max(0, room - metrics.horizontalAdvance(caret));
    return l10n::isolate(elidedToFit(metrics, name, Qt::ElideRight, nameRoom), Qt::LayoutDirectionAuto) +
           caret;
}

QSize SalesStageChip::sizeHint() const {
    const QFontMetrics fm(chipFont(m_options.dense));
    // Rounded up, so that the label the chip was measured for is not cut when it is painted.
    int width = 2 * look::stageChipPaddingX +
                int(std::ceil(QFontMetricsF(chipFont(m_options.dense)).horizontalAdvance(m_options.label))) +
                1;
    if (!m_options.filled) width += chipDot(m_options.dense) + look::stageChipDotGap;
    if (m_options.byAi) width += look::stageChipSparkleGap + look::stageChipSparkle;
    return {width, fm.height() + 2 * look::stageChipPaddingY};
}

QSize SalesStageChip::minimumSizeHint() const {
    const QSize full = sizeHint();
    return {qMin(full.width(), look::stageChipMinWidth), full.height()};
}

void SalesStageChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = salesStageColor(m_options.color);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = color;
    QColor border = color;
    QColor text = color;
    if (m_options.filled) {
        border = look::stageChipFilledBorder;
        text = look::white;
    } else {
        fill.setAlphaF(look::stageChipTint);
        border.setAlphaF(look::stageChipBorderAlpha);
        text = QColor::fromRgba(darken(color.rgba(), look::stageTextDarken));
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, look::stageChipRadius, look::stageChipRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRect inner = rect().adjusted(look::stageChipPaddingX, 0, -look::stageChipPaddingX, 0);
    if (!m_options.filled) {
        const int dot = chipDot(m_options.dense);
        const int x = rtl ? inner.right() - dot + 1 : inner.left();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRect(x, (height() - dot) / 2, dot, dot));
        if (rtl)
            inner.setRight(inner.right() - dot - look::stageChipDotGap);
        else
            inner.setLeft(inner.left() + dot + look::stageChipDotGap);
    }
    if (m_options.byAi) {
        const int size = look::stageChipSparkle;
        const QRect spark = rtl ? QRect(inner.left(), (height() - size) / 2, size, size)
                                : QRect(inner.right() - size + 1, (height() - size) / 2, size, size);
        paintIcon(p, spark, aiStageGlyph, m_options.dense ? look::stageChipDenseSparkle : size, text);
        if (rtl)
            inner.setLeft(inner.left() + size + look::stageChipSparkleGap);
        else
            inner.setRight(inner.right() - size - look::stageChipSparkleGap);
    }
    p.setFont(chipFont(m_options.dense));
    p.setPen(text);
    // The line reads in the page's direction, the "▾" at its end; the label's own run in its own.
    p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
               salesStageChipText(m_options.label, p.fontMetrics(), inner.width()));
}

// ---- the change line ----

namespace sales_stage_parts {

struct LinePieces {
    QString text;
    int boldStart = -1, boldLength = 0;
    int linkStart = -1, linkLength = 0;
};

LinePieces linePieces(const SalesStageChangeLine::Content& c) {
    using namespace sales_stage_texts;
    LinePieces out;
    // The stages are the merchant's own names, in either language, and the time reads in the page's:
    // each keeps its own order, so that an Arabic name on an English page does not take the time's digits
    // into its run (nor an English name on an Arabic page).
    const bool arabic = l10n::arabicInterface();
    if (!c.fromName.isEmpty())
        out.text = l10n::isolate(c.fromName, Qt::LayoutDirectionAuto) +
                   (arabic ? QStringLiteral(" ← ") : QStringLiteral(" → "));
    out.boldStart = int(out.text.size());
    const QString to = c.toName ? l10n::isolate(*c.toName, Qt::LayoutDirectionAuto) : removed.text();
    out.text += to;
    if (c.toName) out.boldLength = int(to.size());
    if (c.byAi) out.text += QStringLiteral(" · ✨ ") + ai.text();
    if (!c.time.isEmpty())
        out.text += QStringLiteral(" · ") + l10n::isolate(c.time, arabic ? Qt::RightToLeft : Qt::LeftToRight);
    if (c.undo) {
        out.text += QStringLiteral(" · ");
        out.linkStart = int(out.text.size());
        out.text += undo.text();
        out.linkLength = int(undo.text().size());
    }
    return out;
}

struct LineGeometry {
    QRect box;
    int textWidth = 0;
};

// Lays the text out at most `maxText` wide; answers the width the widest line takes.
int layoutLine(QTextLayout& layout, const LinePieces& pieces, int maxText) {
    layout.setText(pieces.text);
    layout.setFont(look::stageLineFont());
    QList<QTextLayout::FormatRange> formats;
    if (pieces.boldLength > 0) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setForeground(look::stageLineStrong);
        formats.append({pieces.boldStart, pieces.boldLength, bold});
    }
    if (pieces.linkLength > 0) {
        QTextCharFormat link;
        link.setFontWeight(QFont::Bold);
        link.setForeground(AppTheme::palette().color1);
        formats.append({pieces.linkStart, pieces.linkLength, link});
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(l10n::arabicInterface() ? Qt::RightToLeft : Qt::LeftToRight);
    // Every line starts at its left edge; the painter puts it on the reading side of the column.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    int widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxText);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = qMax(widest, int(std::ceil(line.naturalTextWidth())));
    }
    layout.endLayout();
    return widest;
}

int maxTextWidth(int width) {
    return qMax(look::stageLineMinText, width - 2 * look::stageLinePaddingX - look::stageLineDot -
                                            look::stageLineDotGap - 2 * look::stageLineMargin);
}

} // namespace sales_stage_parts

SalesStageChangeLine::SalesStageChangeLine(Content content, QWidget* parent)
    : QWidget(parent)
    , m_content(std::move(content)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString SalesStageChangeLine::text(const Content& content) {
    return linePieces(content).text;
}

int SalesStageChangeLine::heightFor(const Content& content, int width) {
    QTextLayout layout;
    layoutLine(layout, linePieces(content), maxTextWidth(width));
    return int(std::ceil(layout.boundingRect().height())) + 2 * look::stageLinePaddingY +
           2 * look::stageLineVerticalMargin;
}

void SalesStageChangeLine::paint(QPainter& p, const QRect& rect, const Content& content, QRect* undoRect) {
    const LinePieces pieces = linePieces(content);
    QTextLayout layout;
    const int textWidth = layoutLine(layout, pieces, maxTextWidth(rect.width()));
    const int textHeight = int(std::ceil(layout.boundingRect().height()));
    const int boxWidth = textWidth + 2 * look::stageLinePaddingX + look::stageLineDot + look::stageLineDotGap;
    const int boxHeight = textHeight + 2 * look::stageLinePaddingY;
    const QRect box(rect.center().x() - boxWidth / 2, rect.top() + look::stageLineVerticalMargin, boxWidth,
                    boxHeight);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look::stageLineBorder, 1));
    p.setBrush(look::stageLineBackground);
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), look::stageLineRadius,
                      look::stageLineRadius);
    const bool rtl = l10n::arabicInterface();
    const int dotX = rtl ? box.right() - look::stageLinePaddingX - look::stageLineDot + 1
                         : box.left() + look::stageLinePaddingX;
    const QFontMetrics fm(look::stageLineFont());
    p.setPen(Qt::NoPen);
    p.setBrush(salesStageColor(content.toColor));
    p.drawEllipse(QRect(dotX, box.top() + look::stageLinePaddingY + (fm.height() - look::stageLineDot) / 2,
                        look::stageLineDot, look::stageLineDot));
    const int textLeft =
        rtl ? box.left() + look::stageLinePaddingX : dotX + look::stageLineDot + look::stageLineDotGap;
    p.setPen(look::stageLineText);
    if (undoRect) *undoRect = {};
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QPointF origin(textLeft + (rtl ? textWidth - line.naturalTextWidth() : 0),
                             box.top() + look::stageLinePaddingY);
        line.draw(&p, origin);
        const bool linkHere = pieces.linkLength > 0 && pieces.linkStart >= line.textStart() &&
                              pieces.linkStart < line.textStart() + line.textLength();
        if (undoRect && linkHere) {
            const qreal a = line.cursorToX(pieces.linkStart);
            const qreal b = line.cursorToX(pieces.linkStart + pieces.linkLength);
            *undoRect = QRectF(origin.x() + qMin(a, b), origin.y() + line.y(), std::abs(b - a), line.height())
                            .toAlignedRect();
        }
    }
    p.restore();
}

QSize SalesStageChangeLine::sizeHint() const {
    const int width = look::stageLineHintWidth;
    return {width, heightFor(m_content, width)};
}

int SalesStageChangeLine::heightForWidth(int width) const {
    return heightFor(m_content, width);
}

void SalesStageChangeLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, rect(), m_content, &m_undo);
}

void SalesStageChangeLine::mouseReleaseEvent(QMouseEvent* event) {
    if (m_content.undo && m_undo.contains(event->position().toPoint())) emit undoClicked();
}

SalesStageChangeLine::Content stageLineContent(const SalesStageChangeEntity& change, bool undo) {
    SalesStageChangeLine::Content content;
    content.fromName = change.fromName.value_or(QString());
    if (change.toStageId) content.toName = change.toName.value_or(QString());
    content.toColor = change.toColor;
    content.byAi = change.byAi == true;
    content.time = clockText(change.changedAt);
    content.undo = undo;
    return content;
}

} // namespace velmora::inbox

#include "moc_sales_stages.cpp"
