#include "features/inbox/sales_stage_pie_card.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "core/color.h"
#include "core/date_time.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/sales_stages.h"
#include "features/inbox/stage_widgets.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "features/inbox/whatsapp_overview_view.h"
#include "l10n/date_time_text.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "net/signalr/hub_connection.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/chip.h"
#include "ui/custom_loading.h"
#include "ui/elided_label.h"
#include "ui/icon_font.h"
#include "ui/letter_avatar.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QCoroSignal>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::inbox {

namespace stage_pie {
using l10n::InlineText;
constexpr InlineText pieHeadingText{.en = "Sales stages", .ar = "مراحل البيع"};
constexpr InlineText pieNoneThisMonth{.en = "No chat entered a sales stage in this month.",
                                      .ar = "لم تدخل أي محادثة مرحلة بيع في هذا الشهر."};
constexpr InlineText pieNoSale{.en = "  · no sale", .ar = "  · بلا بيع"};
constexpr InlineText pieClose{.en = "Close", .ar = "إغلاق"};
constexpr InlineText pieEntered{.en = "Entered stage:", .ar = "دخل المرحلة:"};
constexpr InlineText pieLastMessage{.en = "Last message:", .ar = "آخر رسالة:"};
constexpr InlineText pieShowMore{.en = "Show more", .ar = "عرض المزيد"};
constexpr InlineText pieNoChats{.en = "No chats.", .ar = "لا توجد محادثات."};
constexpr InlineText pieTryAgain{.en = "Try again", .ar = "إعادة المحاولة"};
constexpr InlineText pieCouldNotLoad{.en = "Could not load.", .ar = "تعذّر التحميل."};
constexpr IconGlyph pieChartIcon = solidIcon(0xF200); // chart-pie
constexpr int kPiePageSize = 30;
constexpr int kPieLabelFrom = 8;

QString pieUnderHeading(const QString& month) {
    return l10n::arabicInterface()
               ? QStringLiteral(
                     "المحادثات التي وصلت إلى مرحلتها الحالية في %1. اضغط على أي جزء لترى العملاء.")
                     .arg(month)
               : QStringLiteral(
                     "Chats that reached their current stage in %1. Tap a slice to see the customers.")
                     .arg(month);
}
QString pieSheetSubtitle(const QString& month) {
    return (l10n::arabicInterface() ? QStringLiteral("وصلوا إلى هذه المرحلة في ")
                                    : QStringLiteral("Reached this stage in ")) +
           month;
}
QString pieSliceName(const SalesStagePieSliceEntity& slice) {
    const QString name = slice.name.value_or(QString());
    return name.isEmpty() ? QStringLiteral("—") : name;
}

QLabel* pieText(const QString& text, const QFont& font, const QColor& color, bool wrap = true) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(color)));
    return l;
}

QString pieWhen(const std::optional<QString>& server) {
    const std::optional<QDateTime> local = parseServerDateToLocal(server);
    if (!local) return QStringLiteral("—");
    return l10n::formatDateTime(*local, QStringLiteral("dd/MMM h:mm AP"));
}

void pieTransparent(QWidget* w) {
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void pieClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->setParent(nullptr);
            item->widget()->deleteLater();
        }
        if (item->layout()) pieClear(item->layout());
        delete item;
    }
}

} // namespace stage_pie

using namespace stage_pie;

QColor pieSliceColor(const SalesStagePieSliceEntity& slice) {
    const QColor base = salesStageColor(slice.color);
    if (slice.isLost != true) return base;
    const QColor grey = look::pieLostTarget;
    const qreal t = look::pieLostGrey;
    return QColor::fromRgbF(base.redF() + (grey.redF() - base.redF()) * t,
                            base.greenF() + (grey.greenF() - base.greenF()) * t,
                            base.blueF() + (grey.blueF() - base.blueF()) * t, base.alphaF());
}

int piePercent(qint64 count, qint64 total) {
    if (total <= 0) return 0;
    return int(std::lround(double(count) * 100.0 / double(total)));
}

QString pieSliceLabel(qint64 count, qint64 total) {
    if (total < 1) return {};
    const int percent = piePercent(count, total);
    return percent >= kPieLabelFrom ? QString::number(percent) + u'%' : QString();
}

QList<SalesStagePieSliceEntity> pieDrawnSlices(const SalesStagePieEntity& pie) {
    QList<SalesStagePieSliceEntity> drawn;
    for (const SalesStagePieSliceEntity& slice : pie.slices.value_or(QList<SalesStagePieSliceEntity>{}))
        if (slice.count.value_or(0) > 0) drawn << slice;
    return drawn;
}

bool pieShown(const std::optional<SalesStagePieEntity>& pie) {
    return pie && pie->available == true && pie->slices && !pie->slices->isEmpty();
}

StageChatRowText stageChatRowText(const InboxConversationEntity& c) {
    const QString name = c.contactName.value_or(QString()).trimmed();
    const QString phone = c.contactPhone.value_or(QString()).trimmed();
    StageChatRowText row;
    row.title = !name.isEmpty() ? name : !phone.isEmpty() ? phone : QStringLiteral("—");
    row.initial = avatarLetter(row.title);
    // The phone reads left to right, its line from the page's start (a RIGHT-TO-LEFT MARK on an Arabic page).
    if (!name.isEmpty() && !phone.isEmpty())
        row.lines << (l10n::arabicInterface() ? QString(QChar(0x200F)) : QString()) + QChar(0x2066) + phone +
                         QChar(0x2069);
    row.lines << pieEntered.text() + u' ' + pieWhen(c.salesStage ? c.salesStage->setAt : std::nullopt)
              << pieLastMessage.text() + u' ' + pieWhen(c.lastMessageAt);
    return row;
}

// ---- the card ----

SalesStagePieCard::SalesStagePieCard(int year, int month, QString monthLabel, int reloadKey, QWidget* parent)
    : Panel({.border = look::pieCardBorder, .radius = qreal(look::pieCardRadius)}, parent)
    , m_year(year)
    , m_month(month)
    , m_monthLabel(std::move(monthLabel))
    , m_reloadKey(reloadKey) {
    setObjectName(QStringLiteral("salesStagePie"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(look::pieCardPadding, look::pieCardPadding, look::pieCardPadding,
                                 look::pieCardPadding);
    l10n::onLanguageChanged(this, [this] { redraw(); });
    redraw();
    QCoro::connect(load(), this, [] {});
}

void SalesStagePieCard::setFields(int year, int month, QString monthLabel, int reloadKey) {
    const bool reload = year != m_year || month != m_month || reloadKey != m_reloadKey;
    m_year = year;
    m_month = month;
    m_monthLabel = std::move(monthLabel);
    m_reloadKey = reloadKey;
    if (reload)
        QCoro::connect(load(), this, [] {});
    else
        redraw();
}

QCoro::Task<> SalesStagePieCard::load() {
    QPointer<SalesStagePieCard> self(this);
    // Months change faster than the server answers: only the newest question's answer shows.
    const int request = ++m_requestSeq;
    m_loading = true;
    m_touched = -1;
    redraw();
    const api::OverviewMonth month{.year = m_year, .month = m_month, .tzOffsetMinutes = localOffsetMinutes()};
    const auto answer = co_await api::APICaller::instance().inbox().getSalesStagePie(month);
    if (!self || request != m_requestSeq) co_return;
    const SalesStagePieEntity* pie = answer.failed() ? nullptr : answer.entity();
    m_pie = pie ? std::optional(*pie) : std::nullopt;
    m_loading = false;
    redraw();
}

void SalesStagePieCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = contentsRect().width() - 2 * look::pieCardPadding >= look::pieSideBySideWidth;
    if (wide != m_wide) {
        m_wide = wide;
        redraw();
    }
}

void SalesStagePieCard::touch(int index) {
    if (index == m_touched) return;
    m_touched = index;
    // Only the sections' sizes change; the chart keeps its slices.
    if (auto* view = findChild<QChartView*>(QStringLiteral("salesStagePieChart")))
        if (!view->chart()->series().isEmpty())
            if (auto* series = qobject_cast<QPieSeries*>(view->chart()->series().front()))
                for (int k = 0; k < series->count(); ++k)
                    series->slices().at(k)->setExploded(k == m_touched);
}

void SalesStagePieCard::redraw() {
    pieClear(m_column);
    setVisible(pieShown(m_pie));
    if (!pieShown(m_pie)) return;
    const SalesStagePieEntity& pie = *m_pie;
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(new IconView(pieChartIcon, look::overviewActionIcon, look::inboxLeadText, this));
    QLabel* title = pieText(pieHeadingText.text(), look::pieHeadingFont(), look::inboxLeadText, false);
    headingRow->addWidget(title, 1);
    if (m_loading) headingRow->addWidget(new MiniCustomLoading(this));
    m_column->addLayout(headingRow);
    QLabel* line = pieText(pieUnderHeading(m_monthLabel), look::pieBodyFont(), look::inboxGreyText);
    line->setObjectName(QStringLiteral("salesStagePieLine"));
    m_column->addWidget(line);
    const qint64 total = pie.total.value_or(0);
    if (total == 0) {
        QLabel* none = pieText(pieNoneThisMonth.text(), look::pieBodyFont(), look::inboxGreyText);
        none->setObjectName(QStringLiteral("salesStagePieNone"));
        m_column->addWidget(none);
        return;
    }

    const QList<SalesStagePieSliceEntity> drawn = pieDrawnSlices(pie);
    auto* series = new QPieSeries;
    const qreal side = look::pieChartSide;
    const qreal outer = look::pieHole + look::pieRadius;
    series->setPieSize(2 * outer / side);
    series->setHoleSize(2.0 * look::pieHole / side);
    series->setPieStartAngle(0); // the top, going clockwise
    series->setPieEndAngle(360);
    for (int k = 0; k < drawn.size(); ++k) {
        const SalesStagePieSliceEntity& s = drawn[k];
        auto* slice = series->append(pieSliceName(s), double(s.count.value_or(0)));
        slice->setColor(pieSliceColor(s));
        slice->setBorderColor(Qt::white);
        slice->setBorderWidth(look::pieSliceGap);
        slice->setExplodeDistanceFactor(double(look::pieTouchedRadius - look::pieRadius) / outer);
        slice->setExploded(k == m_touched);
        const QString label = pieSliceLabel(s.count.value_or(0), total);
        slice->setLabel(label);
        slice->setLabelVisible(!label.isEmpty());
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(Qt::white);
        slice->setLabelFont(look::pieLabelFont());
        connect(slice, &QPieSlice::hovered, this, [this, k](bool on) { touch(on ? k : -1); });
        connect(slice, &QPieSlice::released, this, [this, s] { openSlice(s); });
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(look::pieAnimationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("salesStagePieChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedSize(look::pieChartSide, look::pieChartSide);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    // The total stands in the hole and lets the pointer through to the sections.
    auto* centre = new QWidget(view);
    centre->setGeometry(0, 0, look::pieChartSide, look::pieChartSide);
    pieTransparent(centre);
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->addStretch(1);
    QLabel* number = pieText(QString::number(total), look::pieTotalFont(), look::inboxLeadText, false);
    number->setObjectName(QStringLiteral("salesStagePieTotal"));
    number->setAlignment(Qt::AlignCenter);
    pieTransparent(number);
    centreColumn->addWidget(number);
    QLabel* unit = pieText(S::current().COUNT_chatsUnit({.count = int(total)}), look::pieBodyFont(),
                           look::inboxGreyText, false);
    unit->setObjectName(QStringLiteral("salesStagePieUnit"));
    unit->setAlignment(Qt::AlignCenter);
    pieTransparent(unit);
    centreColumn->addWidget(unit);
    centreColumn->addStretch(1);

    auto* legend = new QVBoxLayout;
    legend->setSpacing(0);
    for (const SalesStagePieSliceEntity& s : pie.slices.value_or(QList<SalesStagePieSliceEntity>{})) {
        const qint64 count = s.count.value_or(0);
        auto* row = new StageRowButton;
        row->setObjectName(QStringLiteral("salesStagePieRow"));
        row->setAccessibleName(pieSliceName(s));
        row->setEnabled(count >= 1);
        if (count < 1) row->setCursor(Qt::ArrowCursor);
        auto* rowLine = new QHBoxLayout(row);
        rowLine->setContentsMargins(look::pieLegendRowPadding, look::pieLegendRowPadding,
                                    look::pieLegendRowPadding, look::pieLegendRowPadding);
        rowLine->addWidget(new ColourDot(pieSliceColor(s), look::pieLegendDot));
        // The merchant's name in either language beside its dot, the page's "no sale" after it.
        QString nameText = l10n::isolate(pieSliceName(s), Qt::LayoutDirectionAuto);
        if (s.isLost == true) nameText += pieNoSale.text();
        auto* name = new ElidedLabel(nameText);
        name->setFont(look::pieBodyFont());
        name->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(look::css(look::inboxLeadText)));
        name->setObjectName(QStringLiteral("salesStagePieName"));
        pieTransparent(name);
        rowLine->addWidget(name, 1);
        QLabel* number2 = pieText(QString::number(count), look::pieCountFont(), look::inboxLeadText, false);
        pieTransparent(number2);
        rowLine->addWidget(number2);
        QLabel* percent = pieText(QString::number(piePercent(count, total)) + u'%', look::pieBodyFont(),
                                  look::inboxGreyText, false);
        percent->setObjectName(QStringLiteral("salesStagePiePercent"));
        percent->setFixedWidth(look::piePercentColumn);
        percent->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        pieTransparent(percent);
        rowLine->addWidget(percent);
        auto* chevronBox = new QWidget;
        chevronBox->setFixedWidth(look::pieChevronColumn);
        pieTransparent(chevronBox);
        if (count >= 1) {
            auto* chevronLine = new QHBoxLayout(chevronBox);
            chevronLine->setContentsMargins(0, 0, 0, 0);
            const bool rtl = QGuiApplication::isRightToLeft();
            chevronLine->addWidget(new IconView(rtl ? icons::chevronLeft : icons::chevronRight,
                                                look::stageEditorIcon, look::inboxGreyText, chevronBox),
                                   0, Qt::AlignCenter);
        }
        rowLine->addWidget(chevronBox);
        connect(row, &QAbstractButton::clicked, this, [this, s] { openSlice(s); });
        legend->addWidget(row);
    }
    legend->addStretch(1);

    if (m_wide) {
        auto* side = new QHBoxLayout;
        side->setSpacing(look::pieChartGap);
        side->addWidget(view, 0, Qt::AlignTop);
        side->addLayout(legend, 1);
        m_column->addLayout(side);
    } else {
        m_column->addWidget(view, 0, Qt::AlignHCenter);
        m_column->addLayout(legend);
    }
}

void SalesStagePieCard::openSlice(const SalesStagePieSliceEntity& slice) {
    if (!slice.stageId) return;
    auto* sheet =
        new StageChatsSheet(slice, pieSliceColor(slice), m_year, m_month, m_monthLabel, localOffsetMinutes());
    AlertDialogOptions options;
    const int windowWidth = window() ? window()->width() : look::sheetMaxWidth;
    options.width = std::min(look::sheetMaxWidth, windowWidth - 2 * look::dialogInsetSide);
    options.height = int((window() ? window()->height() : look::sheetMaxWidth) * look::sheetHeightShare);
    options.scrollable = true;
    options.cross = CrossAlignment::stretch;
    const QString title =
        pieSliceName(slice) + QStringLiteral(" (") + QString::number(slice.count.value_or(0)) + u')';
    AlertDialog* dialog = customAlertDialog({sheet}, this, pieChartIcon, title, options);
    if (!dialog) return;
    if (dialog->closeCross()) dialog->closeCross()->setToolTip(pieClose.text());
    connect(sheet, &StageChatsSheet::opened, dialog, [dialog](InboxConversationEntity conversation) {
        dialog->closeDialog();
        Router* router = Router::root();
        if (!router) return;
        auto shared = std::make_shared<InboxConversationEntity>(std::move(conversation));
        router->pushBuilt(new WhatsappConversationView(shared, [] {
            if (Router* r = Router::root()) r->back();
        }));
    });
}

// ---- the sheet ----

StageChatsSheet::StageChatsSheet(SalesStagePieSliceEntity slice, QColor color, int year, int month,
                                 QString monthLabel, int tzOffsetMinutes, QWidget* parent)
    : QWidget(parent)
    , m_slice(std::move(slice))
    , m_color(color)
    , m_year(year)
    , m_month(month)
    , m_monthLabel(std::move(monthLabel))
    , m_tz(tzOffsetMinutes) {
    setObjectName(QStringLiteral("stageChatsSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(new ColourDot(m_color, look::sheetDot), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    m_subtitle = pieText(QString(), look::sheetSubtitleFont(), look::inboxGreyText);
    m_subtitle->setObjectName(QStringLiteral("stageChatsSubtitle"));
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    column->addLayout(header);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::inboxDivider)));
    column->addWidget(divider);
    m_list = new QVBoxLayout;
    m_list->setSpacing(0);
    column->addLayout(m_list);
    column->addStretch(1);
    l10n::onLanguageChanged(this, [this] { redraw(); });
    redraw();
    QCoro::connect(more(), this, [] {});
}

QCoro::Task<> StageChatsSheet::more() {
    if (m_loading || m_done || !m_slice.stageId) co_return;
    QPointer<StageChatsSheet> self(this);
    m_loading = true;
    m_error.reset();
    redraw();
    const api::OverviewMonth month{.year = m_year, .month = m_month, .tzOffsetMinutes = m_tz};
    const qint64 page = m_page + 1;
    const auto answer =
        co_await api::APICaller::instance().inbox().getOverviewStageChats(month, *m_slice.stageId, page);
    if (!self) co_return;
    m_loading = false;
    const QList<InboxConversationEntity>* list = answer.failed() ? nullptr : answer.entity();
    if (list) {
        ++m_page;
        m_rows.append(*list);
        m_done = list->size() < kPiePageSize;
    } else {
        m_error =
            answer.message().isEmpty() || answer.unanswered() ? pieCouldNotLoad.text() : answer.message();
    }
    redraw();
}

void StageChatsSheet::redraw() {
    m_subtitle->setText(pieSheetSubtitle(m_monthLabel));
    pieClear(m_list);
    const QColor avatarText = QColor::fromRgba(darken(m_color.rgba(), look::sheetAvatarDarken));
    QColor avatarFill = m_color;
    avatarFill.setAlphaF(look::sheetAvatarTint);
    const bool rtl = QGuiApplication::isRightToLeft();
    for (int k = 0; k < m_rows.size(); ++k) {
        const InboxConversationEntity conversation = m_rows[k];
        if (k > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: %1; margin-left: %2px;")
                                       .arg(look::css(look::inboxDivider))
                                       .arg(rtl ? 0 : look::sheetDividerIndent));
            if (rtl)
                divider->setStyleSheet(QStringLiteral("color: %1; margin-right: %2px;")
                                           .arg(look::css(look::inboxDivider))
                                           .arg(look::sheetDividerIndent));
            m_list->addWidget(divider);
        }
        const StageChatRowText text = stageChatRowText(conversation);
        auto* row = new StageRowButton;
        row->setObjectName(QStringLiteral("stageChatRow"));
        row->setAccessibleName(text.title);
        auto* line = new QHBoxLayout(row);
        auto* avatar =
            new LetterAvatar(text.initial, look::sheetAvatar,
                             {.fill = avatarFill, .text = avatarText, .font = look::sheetAvatarFont()});
        pieTransparent(avatar);
        line->addWidget(avatar);
        auto* texts = new QVBoxLayout;
        QLabel* title = pieText(text.title, look::sheetRowFont(), look::inboxLeadText, false);
        title->setObjectName(QStringLiteral("stageChatTitle"));
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        pieTransparent(title);
        texts->addWidget(title);
        // A line each, never wrapped: on a narrow window one long line of them broke inside its moment and
        // its time was cut at the row's edge.
        for (const QString& part : text.lines) {
            QLabel* subtitle = pieText(part, look::sheetSubtitleFont(), look::inboxGreyText, false);
            subtitle->setObjectName(QStringLiteral("stageChatSubtitle"));
            pieTransparent(subtitle);
            texts->addWidget(subtitle);
        }
        line->addLayout(texts, 1);
        line->addWidget(new IconView(rtl ? icons::chevronLeft : icons::chevronRight, look::stageEditorIcon,
                                     look::inboxGreyText, row));
        connect(row, &QAbstractButton::clicked, this, [this, conversation] { emit opened(conversation); });
        m_list->addWidget(row);
    }
    // The footer: the spinner, the failure and its retry, the end, or more.
    if (m_loading) {
        m_list->addWidget(new MiniCustomLoading, 0, Qt::AlignCenter);
    } else if (m_error) {
        QLabel* error = pieText(*m_error, look::sheetSubtitleFont(), look::dangerRed);
        error->setObjectName(QStringLiteral("stageChatsError"));
        error->setAlignment(Qt::AlignCenter);
        m_list->addWidget(error);
        auto* retry = new QPushButton(pieTryAgain.text());
        retry->setObjectName(QStringLiteral("stageChatsRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { QCoro::connect(more(), this, [] {}); });
        m_list->addWidget(retry, 0, Qt::AlignCenter);
    } else if (m_done && m_rows.isEmpty()) {
        QLabel* none = pieText(pieNoChats.text(), look::sheetSubtitleFont(), look::inboxGreyText);
        none->setObjectName(QStringLiteral("stageChatsNone"));
        none->setAlignment(Qt::AlignCenter);
        m_list->addWidget(none);
    } else if (!m_done) {
        auto* moreButton = new QPushButton(pieShowMore.text());
        moreButton->setObjectName(QStringLiteral("stageChatsMore"));
        connect(moreButton, &QPushButton::clicked, this, [this] { QCoro::connect(more(), this, [] {}); });
        m_list->addWidget(moreButton, 0, Qt::AlignCenter);
    }
}

} // namespace velmora::inbox

#include "moc_sales_stage_pie_card.cpp"
