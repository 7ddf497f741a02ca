#include "features/broadcasts/whatsapp_contacts_view.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "api/template_endpoints.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/broadcasts/contact_editor.h"
#include "features/broadcasts/contacts_export.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "platform/file_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/letter_avatar.h"
#include "ui/loading_overlay.h"
#include "ui/pagination.h"
#include "ui/progress_line.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"
#include "ui/wrap_layout.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmora::broadcasts {

namespace contacts_view {
using l10n::InlineText;
constexpr InlineText title{.en = "Contacts", .ar = "جهات الاتصال"};
constexpr InlineText searchHint{.en = "Search name, phone, email, company",
                                .ar = "ابحث بالاسم أو الرقم أو البريد أو الشركة"};
constexpr InlineText select{.en = "Select", .ar = "تحديد"};
constexpr InlineText cancelSelection{.en = "Cancel selection", .ar = "إلغاء التحديد"};
constexpr InlineText importText{.en = "Import", .ar = "استيراد"};
constexpr InlineText exportText{.en = "Export", .ar = "تصدير"};
constexpr InlineText newContact{.en = "New contact", .ar = "جهة اتصال جديدة"};
constexpr InlineText allContacts{.en = "All contacts", .ar = "كل جهات الاتصال"};
constexpr InlineText taggedWith{.en = "Tagged with:", .ar = "موسوم بـ:"};
constexpr InlineText noContacts{.en = "No contacts found.", .ar = "لا توجد جهات اتصال."};
constexpr InlineText optedOut{.en = "Opted out of marketing", .ar = "ألغى الاشتراك في الرسائل التسويقية"};
constexpr InlineText exportFailed{.en = "Export failed", .ar = "فشل التصدير"};
constexpr InlineText exported{.en = "Contacts exported", .ar = "تم تصدير جهات الاتصال"};
constexpr InlineText headers[] = {
    {.en = "", .ar = ""},
    {.en = "Name", .ar = "الاسم"},
    {.en = "Phone number", .ar = "رقم الهاتف"},
    {.en = "Email address", .ar = "البريد الإلكتروني"},
    {.en = "Company", .ar = "الشركة"},
    {.en = "City", .ar = "المدينة"},
    {.en = "Country", .ar = "الدولة"},
    {.en = "Social profiles", .ar = "الحسابات الاجتماعية"},
    {.en = "Tags", .ar = "الوسوم"},
    {.en = "Last activity", .ar = "آخر نشاط"},
    {.en = "", .ar = ""},
};
constexpr IconGlyph searchIcon = solidIcon(0xF002);    // magnifying-glass
constexpr IconGlyph checklistIcon = solidIcon(0xF0AE); // list-check
constexpr IconGlyph closeIcon = solidIcon(0xF00D);     // xmark
constexpr IconGlyph uploadIcon = solidIcon(0xF093);    // upload
constexpr IconGlyph downloadIcon = solidIcon(0xF019);  // download
constexpr IconGlyph personAddIcon = solidIcon(0xF234); // user-plus
constexpr IconGlyph contactsIcon = solidIcon(0xF2B9);  // address-book
constexpr IconGlyph optOutIcon = solidIcon(0xF1F6);    // bell-slash
// The cards keep the name, the number and the edit button.
const QList<int> kCardColumns{kNameColumn, kPhoneColumn, kEditColumn};
const QList<int> kCardFlex{3, 3, 1};

QString missing() {
    return QString::fromLatin1(kNoValue);
}
QString orMissing(const QString& text) {
    return text.isEmpty() ? missing() : text;
}

QCoro::Task<ListAnswer<ContactRowEntity>> loadContacts(ListRequest<ContactsFilter> r, qint64* total,
                                                       QPointer<QObject> owner) {
    api::ContactsRequest request;
    request.search = r.search;
    request.tagIds = r.filter.tagIds;
    request.page = r.pageIndex + 1;
    request.pageSize = r.pageSize;
    const auto page = co_await api::APICaller::instance().templates().getContacts(request);
    // A refusal in the answer shows nothing; either way the table empties and the count drops to 0.
    const ContactListResultEntity* result = page.failed() ? nullptr : page.entity();
    const qint64 count = result ? result->total.value_or(0) : 0;
    ListAnswer<ContactRowEntity> answer(result ? result->items.value_or(QList<ContactRowEntity>{})
                                               : QList<ContactRowEntity>{},
                                        [total, owner, count] {
                                            if (owner) *total = count;
                                        });
    co_return answer;
}

// A filter chip: white with the table's outline; chosen, tinted with its colour and its text in `chosenText`.
ChipStyle contactsChipStyle(ThemeColor chosen, ThemeColor chosenText) {
    return {.font = look::contactsChipFont(),
            .paddingX = look::contactsChipPaddingX,
            .radius = look::contactsChipRadius,
            .gap = look::contactsChipGap / 2,
            .mark = look::contactsChipDot,
            .fill = look::white,
            .border = look::contactsTableBorder,
            .text = look::black,
            .checkedAccent = chosen,
            .checkedAlpha = int(look::contactsChipTint * 255),
            .checkedText = chosenText};
}

QPushButton* headerButton(const QString& name, bool filled) {
    const QColor accent = AppTheme::palette().color1;
    ButtonLook header =
        filled ? filledButtonLook(accent) : outlinedButtonLook(accent, look::contactsTableBorder);
    header.radius = look::contactsButtonRadius;
    header.paddingX = look::contactsButtonPaddingX;
    header.font = look::contactsButtonFont();
    QPushButton* button = lookButton(QString(), header);
    button->setObjectName(name);
    button->setMinimumHeight(look::contactsButtonHeight);
    return button;
}

void setIcon(QPushButton* button, IconGlyph glyph, const QColor& color) {
    button->setIcon(QIcon(iconPixmap(glyph, look::contactsButtonIcon, color)));
}

// A tag label's whole width: its name, a pixel to spare, and its padding.
int tagLabelWidth(const QFontMetricsF& metrics, const QString& name) {
    return int(std::ceil(metrics.horizontalAdvance(name))) + 1 + 2 * look::tagLabelPaddingX;
}
int countLabelWidth(const QFontMetricsF& metrics, int count) {
    return int(std::ceil(metrics.horizontalAdvance(QStringLiteral("+%1").arg(count)))) + 2;
}

// Draws the name with its avatar and opt-out mark, the tag labels, the edit pencil; the plain columns
// keep the table's own drawing, the number, the address and the profile left to right.
class ContactCellDelegate : public QStyledItemDelegate {
public:
    ContactCellDelegate(const QList<ContactRowEntity>* rows, QAbstractItemDelegate* plain, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_rows(rows)
        , m_plain(plain) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.row() >= m_rows->size()) return;
        const ContactRowEntity& contact = m_rows->at(index.row());
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        switch (index.column()) {
        case kPhoneColumn:
        case kEmailColumn:
        case kSocialColumn: {
            QStyleOptionViewItem ltr = option;
            ltr.direction = Qt::LeftToRight;
            m_plain->paint(painter, ltr, index);
            return;
        }
        case kNameColumn:
            item.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
            paintName(*painter, option, contact);
            return;
        case kTagsColumn:
            if (contact.tags.value_or(QList<InboxTagEntity>{}).isEmpty()) {
                m_plain->paint(painter, option, index);
                return;
            }
            item.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
            paintTags(*painter, option, contact);
            return;
        default:
            m_plain->paint(painter, option, index);
        }
    }

private:
    // A rectangle of `width` at the line's start (the right side in a right-to-left table).
    static QRect atStart(const QStyleOptionViewItem& option, int from, int width) {
        const QRect& r = option.rect;
        return option.direction == Qt::RightToLeft
                   ? QRect(r.right() - from - width + 1, r.top(), width, r.height())
                   : QRect(r.left() + from, r.top(), width, r.height());
    }

    static void paintName(QPainter& p, const QStyleOptionViewItem& option, const ContactRowEntity& contact) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const int pad = look::contactsCellPadding;
        const int side = 2 * look::contactsAvatarRadius;
        const QRect slot = atStart(option, pad, side);
        const QRect avatar(slot.left(), slot.center().y() - look::contactsAvatarRadius, side, side);
        QColor tint = AppTheme::palette().color1;
        tint.setAlphaF(look::contactsAvatarTint);
        LetterAvatar::paint(
            p, QRectF(avatar), contactInitials(contact),
            {.fill = tint, .text = AppTheme::palette().color1, .font = look::contactsInitialsFont()});
        const bool optedOut = contact.marketingOptOut == true;
        const int markRoom = optedOut ? look::contactsOptOutIcon + pad : 0;
        const int textFrom = pad + side + pad;
        const int textWidth = std::max(0, option.rect.width() - textFrom - pad - markRoom);
        p.setFont(look::contactsCellFont());
        const QString name = contactName(contact);
        const QString shown = elidedToFit(QFontMetrics(p.font()), orMissing(name), Qt::ElideRight, textWidth);
        const QRect text = atStart(option, textFrom, textWidth);
        p.setPen(name.isEmpty() ? look::contactsMissing : option.palette.color(QPalette::Text));
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeading, shown);
        if (optedOut) {
            const int used = QFontMetrics(p.font()).horizontalAdvance(shown);
            const QRect mark = atStart(option, textFrom + used + pad / 2, look::contactsOptOutIcon);
            paintIcon(p, QRectF(mark), optOutIcon, look::contactsOptOutIcon, look::contactsOptOut);
        }
        p.restore();
    }

    static void paintTags(QPainter& p, const QStyleOptionViewItem& option, const ContactRowEntity& contact) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(look::tagLabelFont());
        const QFontMetricsF metrics(p.font(), p.device());
        const QList<InboxTagEntity> tags = contact.tags.value_or(QList<InboxTagEntity>{});
        const int padding = look::tagLabelPaddingX;
        QList<int> whole;
        for (const InboxTagEntity& tag : tags)
            whole << tagLabelWidth(metrics, tag.name.value_or(QString()));
        const auto countWidth = [&metrics](int count) { return countLabelWidth(metrics, count); };
        const int room = option.rect.width() - 2 * look::contactsCellPadding;
        const TagLabelPlan plan =
            planTagLabels(whole, look::tagLabelGap, room,
                          2 * padding + int(std::ceil(metrics.horizontalAdvance(u'…'))), countWidth);
        int from = look::contactsCellPadding;
        for (qsizetype i = 0; i < plan.widths.size(); ++i) {
            const InboxTagEntity& tag = tags[i];
            const QString name = tag.name.value_or(QString());
            const int width = plan.widths[i];
            const QRect slot = atStart(option, from, width);
            const QRectF label(slot.left(), slot.center().y() - look::tagLabelHeight / 2.0, width,
                               look::tagLabelHeight);
            QColor fill = tagColor(tag);
            QColor border = fill;
            fill.setAlphaF(look::tagLabelFill);
            border.setAlphaF(look::tagLabelBorder);
            p.setPen(QPen(border, 1));
            p.setBrush(fill);
            p.drawRoundedRect(label.adjusted(0.5, 0.5, -0.5, -0.5), look::tagLabelRadius,
                              look::tagLabelRadius);
            p.setPen(tagLabelText(tag));
            // Only a label the plan shortened loses letters: a whole one keeps its name as it is.
            p.drawText(label, Qt::AlignCenter,
                       plan.shortened ? elidedToFit(metrics, name, Qt::ElideRight, width - 2 * padding)
                                      : name);
            from += width + look::tagLabelGap;
        }
        if (plan.more > 0) {
            // "+2" keeps its plus before its number on an Arabic page.
            const QString more = l10n::isolate(QStringLiteral("+%1").arg(plan.more), Qt::LeftToRight);
            p.setPen(look::contactsMissing);
            p.drawText(atStart(option, from, countWidth(plan.more)), Qt::AlignCenter, more);
        }
        p.restore();
    }

    const QList<ContactRowEntity>* m_rows;
    QAbstractItemDelegate* m_plain;
};

QPixmap headerTick(bool ticked, const QWidget* widget) {
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    const QSize size(look::contactsTickWidth / 2, look::contactsTickWidth / 2);
    box.rect = QRect(QPoint(), size);
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, widget);
    return pixmap;
}

} // namespace contacts_view

int contactsColumnWidth(int column) {
    static const int widths[kContactsColumns] = {
        look::contactsTickWidth,     look::contactsNameWidth,    look::contactsPhoneWidth,
        look::contactsEmailWidth,    look::contactsCompanyWidth, look::contactsCityWidth,
        look::contactsCountryWidth,  look::contactsSocialWidth,  look::contactsTagsWidth,
        look::contactsActivityWidth, look::contactsEditWidth};
    return column >= 0 && column < kContactsColumns ? widths[column] : 0;
}

int contactsPhoneLeast() {
    const QFontMetrics metrics(look::contactsCellFont());
    int digit = 0;
    for (char d = '0'; d <= '9'; ++d)
        digit = std::max(digit, metrics.horizontalAdvance(QChar::fromLatin1(d)));
    // The plain cell's text stands a focus frame's margin and a pixel in from either side.
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    return metrics.horizontalAdvance(u'+') + 12 * digit + 2 * margin;
}

int contactsTableWidth(bool selectMode) {
    int width = 0;
    for (int column = selectMode ? kTickColumn : kNameColumn; column < kContactsColumns; ++column)
        width += contactsColumnWidth(column);
    return width;
}

// The rows with their ticks (column 0, checkable in selection mode) and the tint of a ticked row.
class ContactsTableModel : public RecordTableModel<ContactRowEntity> {
public:
    explicit ContactsTableModel(const WhatsappContactsView* view, QObject* parent)
        : RecordTableModel<ContactRowEntity>(columns(), parent)
        , m_view(view) {}

    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = RecordTableModel<ContactRowEntity>::flags(index);
        if (index.column() == kTickColumn && m_view->selectMode()) {
            flags |= Qt::ItemIsUserCheckable;
            if (index.row() < rows().size() && !rows()[index.row()].id) flags &= ~Qt::ItemIsEnabled;
        }
        return flags;
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows().size()) return {};
        const ContactRowEntity& contact = rows()[index.row()];
        const bool ticked = contact.id && m_view->selected().contains(*contact.id);
        if (role == Qt::CheckStateRole && index.column() == kTickColumn && m_view->selectMode())
            return ticked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::BackgroundRole && ticked) {
            QColor tint = AppTheme::palette().color1;
            tint.setAlphaF(look::contactsSelectedTint);
            return QBrush(tint);
        }
        if (role == Qt::ForegroundRole && index.column() != kTickColumn && index.column() != kEditColumn &&
            data(index, Qt::DisplayRole).toString() == contacts_view::missing())
            return QBrush(look::contactsMissing);
        if (role == Qt::FontRole) return look::contactsCellFont();
        if (role == Qt::ToolTipRole) {
            if (index.column() == kEditColumn) return S::current().edit();
            if (index.column() == kNameColumn && contact.marketingOptOut == true)
                return contactName(contact).isEmpty()
                           ? contacts_view::optedOut.text()
                           : contactName(contact) + u'\n' + contacts_view::optedOut.text();
        }
        return RecordTableModel<ContactRowEntity>::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant&, int role) override {
        if (role != Qt::CheckStateRole || index.column() != kTickColumn || !m_view->selectMode())
            return false;
        const_cast<WhatsappContactsView*>(m_view)->toggleRow(index.row());
        return true;
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section == kTickColumn && role == Qt::DecorationRole &&
            m_view->selectMode())
            return contacts_view::headerTick(m_view->pageTicked(), m_view);
        if (orientation == Qt::Horizontal && role == Qt::FontRole) return look::contactsHeaderFont();
        return RecordTableModel<ContactRowEntity>::headerData(section, orientation, role);
    }

    void ticksChanged() {
        if (!rows().isEmpty())
            emit dataChanged(index(0, 0), index(int(rows().size()) - 1, kContactsColumns - 1));
        emit headerDataChanged(Qt::Horizontal, kTickColumn, kTickColumn);
    }

private:
    static QList<RecordColumn<ContactRowEntity>> columns() {
        using C = ContactRowEntity;
        QList<RecordColumn<C>> out;
        for (int column = 0; column < kContactsColumns; ++column) {
            RecordColumn<C> entry;
            entry.header = [column] { return contacts_view::headers[column].text(); };
            // The text columns give up room alike on a page narrower than the table, down to a share of
            // their width, so that the last columns (the tags, the last activity) stay in sight; the name
            // and the tags keep theirs, as a name or a label cut short reads wrong. The phone keeps room
            // for a whole number, as a number cut short is no number; the city, a short name, gives up
            // more for it.
            const bool text = column > kNameColumn && column <= kActivityColumn && column != kTagsColumn;
            const qreal share = column == kCityColumn ? look::contactsCityLeast : look::contactsColumnLeast;
            int least = text ? int(std::lround(contactsColumnWidth(column) * share)) : 0;
            if (column == kPhoneColumn) least = std::max(least, contactsPhoneLeast());
            entry.width = {.fixed = contactsColumnWidth(column), .least = least};
            out << entry;
        }
        out[kTickColumn].cell = [](const C&) { return QString(); };
        out[kNameColumn].cell = [](const C& c) { return contacts_view::orMissing(contactName(c)); };
        out[kPhoneColumn].cell = [](const C& c) { return contacts_view::orMissing(contactPhone(c)); };
        out[kEmailColumn].cell = [](const C& c) { return contacts_view::orMissing(contactText(c.email)); };
        out[kCompanyColumn].cell = [](const C& c) {
            return contacts_view::orMissing(contactText(c.company));
        };
        out[kCityColumn].cell = [](const C& c) { return contacts_view::orMissing(contactText(c.city)); };
        out[kCountryColumn].cell = [](const C& c) {
            return contacts_view::orMissing(contactText(c.country));
        };
        out[kSocialColumn].cell = [](const C& c) {
            return contacts_view::orMissing(firstProfile(c.socialProfiles));
        };
        out[kTagsColumn].cell = [](const C& c) {
            QStringList names;
            for (const InboxTagEntity& tag : c.tags.value_or(QList<InboxTagEntity>{}))
                names << tag.name.value_or(QString());
            return names.isEmpty() ? contacts_view::missing() : names.join(QStringLiteral(", "));
        };
        out[kActivityColumn].cell = [](const C& c) {
            return contactAgo(c.lastActivityAt, QDateTime::currentDateTime())
                .value_or(contacts_view::missing());
        };
        out[kEditColumn].cell = [](const C&) { return QString(); };
        return out;
    }

    const WhatsappContactsView* m_view;
};

WhatsappContactsView::WhatsappContactsView(QWidget* parent)
    : QWidget(parent)
    , m_list(
          [this, owner = QPointer<QObject>(this)](ListRequest<ContactsFilter> r) {
              return contacts_view::loadContacts(std::move(r), &m_total, owner);
          },
          {.clearOnFailure = true, .searchDelayMs = look::contactsSearchDelayMs}) {
    using namespace contacts_view;
    setObjectName(QStringLiteral("whatsappContacts"));
    m_list.paging.pageSize = kContactsPageSize;
    m_model = new ContactsTableModel(this, this);

    // The header: search, selection, import, export, new contact.
    auto* top = new QWidget(this);
    auto* flow = new WrapLayout(top, look::contactsHeaderGap, look::contactsHeaderGap);
    CustomTextField::Options search;
    search.icon = searchIcon;
    search.onChanged = [this](const QString& text) { searchTyped(text); };
    search.onSubmitted = [this](const QString& text) { searchSubmitted(text); };
    m_search = new CustomTextField(search, top);
    m_search->setObjectName(QStringLiteral("contactsSearch"));
    m_search->setFixedWidth(look::contactsSearchWidth);
    flow->addWidget(m_search);
    m_selectButton = headerButton(QStringLiteral("contactsSelect"), false);
    connect(m_selectButton, &QPushButton::clicked, this, [this] { toggleSelectMode(); });
    flow->addWidget(m_selectButton);
    m_import = headerButton(QStringLiteral("contactsImport"), false);
    connect(m_import, &QPushButton::clicked, this, [this] { QCoro::connect(importContacts(), this, [] {}); });
    flow->addWidget(m_import);
    m_export = headerButton(QStringLiteral("contactsExport"), false);
    connect(m_export, &QPushButton::clicked, this, [this] { QCoro::connect(exportContacts(), this, [] {}); });
    flow->addWidget(m_export);
    m_new = headerButton(QStringLiteral("contactsNew"), true);
    connect(m_new, &QPushButton::clicked, this,
            [this] { QCoro::connect(openEditor(std::nullopt), this, [] {}); });
    flow->addWidget(m_new);

    // Over the table: the tag filter bar, scrolling sideways, and the progress line of a load.
    auto* filters = new QWidget(this);
    auto* column = new QVBoxLayout(filters);
    column->setContentsMargins(0, 0, 0, look::contactsHeaderGap);
    column->setSpacing(0);
    m_tagScroll = new QScrollArea(filters);
    m_tagScroll->setObjectName(QStringLiteral("contactsTagBar"));
    m_tagScroll->setFixedHeight(look::contactsTagBarHeight);
    m_tagScroll->setFrameShape(QFrame::NoFrame);
    m_tagScroll->setWidgetResizable(true);
    m_tagScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tagScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tagScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(m_tagScroll);
    m_progress = new ProgressLine(filters);
    m_progress->setObjectName(QStringLiteral("contactsProgress"));
    m_progress->setBusy(true);
    m_progress->setFixedHeight(look::contactsProgressHeight);
    m_progress->setColours(&DashboardPalette::color1, look::contactsTableBorder);
    m_progress->setVisible(false);
    column->addWidget(m_progress);

    m_page = new ListPage(this, m_list, m_model,
                          {.title = [] { return title.text(); },
                           .empty = [] { return noContacts.text(); },
                           .titleButtons = {top},
                           .filterRow = filters,
                           .paged = true,
                           .cardColumns = kCardColumns,
                           .card = {.flexValues = kCardFlex, .rowHeight = look::contactsCardRowHeight},
                           .rowHeight = look::contactsRowHeight,
                           .headingHeight = look::contactsHeaderHeight,
                           .retranslate = [this] { retranslate(); },
                           .redraw = [this] { redraw(); }});
    m_page->setRowActions(kEditColumn, [this](int row) {
        return QList<RowAction>{
            editAction([this, row] { QCoro::connect(openEditor(row), this, [] {}); }, S::current().edit())};
    });
    ResponsiveTable* rows = m_page->table();
    rows->setObjectName(QStringLiteral("contactsTable"));
    QTableView* table = rows->table();
    table->setItemDelegate(new ContactCellDelegate(&m_model->rows(), table->itemDelegate(), table));
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    table->horizontalHeader()->setSectionsClickable(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setShowGrid(false);
    table->setSortingEnabled(false);
    table->setStyleSheet(QStringLiteral("QTableView { border: 1px solid %1; border-radius: %2px; "
                                        "background: %3; } QTableView::item { border-bottom: 1px solid %1; }")
                             .arg(look::css(look::contactsTableBorder))
                             .arg(look::contactsTableRadius)
                             .arg(look::css(look::white)));
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == kTickColumn && m_selectMode) setPageTicked(!pageTicked());
    });
    connect(table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == kTickColumn || index.column() == kEditColumn) return; // their own widgets
        tapRow(index.row());
    });
    connect(table, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.column() != kTickColumn) QCoro::connect(openEditor(index.row()), this, [] {});
    });
    // A load over rows already shown leaves them in place, dimmed under a spinner.
    m_spinner = new SpinningLines(rows->parentWidget());
    m_spinner->hide();
    onResized(rows, [this] { placeSpinner(); });

    m_page->reload();
    // The conversation tags, once per visit; a failure leaves "All contacts" alone.
    QCoro::connect(loadTags(), this, [] {});
}

WhatsappContactsView::~WhatsappContactsView() = default;

TitleWidget* WhatsappContactsView::frame() const {
    return m_page->frame();
}

ResponsiveTable* WhatsappContactsView::table() const {
    return m_page->table();
}

PaginationButtons* WhatsappContactsView::pagination() const {
    return m_page->paging();
}

QAbstractItemModel* WhatsappContactsView::model() const {
    using namespace contacts_view;
    return m_model;
}

QCoro::Task<> WhatsappContactsView::loadTags() {
    using namespace contacts_view;
    QPointer<WhatsappContactsView> self(this);
    const auto answer = co_await api::APICaller::instance().inbox().getConversationTags();
    if (!self) co_return;
    m_tags = !answer.failed() && answer.entity() ? *answer.entity() : QList<InboxTagEntity>{};
    redrawTagBar();
}

void WhatsappContactsView::retranslate() {
    using namespace contacts_view;
    m_search->setLabel(QString());
    m_search->input()->setPlaceholderText(searchHint.text());
    // Wide enough for the whole hint in either language, up to a width a narrow window still holds.
    const int hintWidth = QFontMetrics(m_search->input()->font()).horizontalAdvance(searchHint.text()) +
                          look::contactsSearchHintRoom;
    m_search->setFixedWidth(std::clamp(hintWidth, look::contactsSearchWidth, look::contactsSearchMaxWidth));
    m_import->setText(importText.text());
    setIcon(m_import, uploadIcon, AppTheme::palette().color1);
    m_new->setText(newContact.text());
    setIcon(m_new, personAddIcon, look::white);
    redrawHeader();
}

void WhatsappContactsView::redrawHeader() {
    using namespace contacts_view;
    m_selectButton->setText(m_selectMode ? cancelSelection.text() : select.text());
    setIcon(m_selectButton, m_selectMode ? closeIcon : checklistIcon, AppTheme::palette().color1);
    m_export->setText(m_selected.isEmpty()
                          ? exportText.text()
                          : (l10n::arabicInterface() ? QStringLiteral("تصدير المحدد (%1)")
                                                     : QStringLiteral("Export selected (%1)"))
                                .arg(m_selected.size()));
    setIcon(m_export, downloadIcon, AppTheme::palette().color1);
}

void WhatsappContactsView::redrawTagBar() {
    using namespace contacts_view;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("contactsTagRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::contactsChipGap);
    const bool none = m_list.filter().tagIds.isEmpty();
    m_allChip =
        new Chip(none ? QStringLiteral("%1 (%2)").arg(allContacts.text()).arg(m_total) : allContacts.text(),
                 contactsChipStyle(&DashboardPalette::color1, &DashboardPalette::color1), row);
    m_allChip->setObjectName(QStringLiteral("allContactsChip"));
    m_allChip->setLeadingIcon(contactsIcon);
    m_allChip->setCheckable(true);
    m_allChip->setChecked(none);
    m_allChip->setFixedHeight(look::contactsChipHeight);
    connect(m_allChip, &Chip::clicked, this, [this] { chooseAllContacts(); });
    line->addWidget(m_allChip);
    m_taggedWith = nullptr;
    m_tagChips.clear();
    if (!m_tags.isEmpty()) {
        m_taggedWith = new QLabel(taggedWith.text(), row);
        m_taggedWith->setFont(look::contactsCaptionFont());
        m_taggedWith->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        line->addWidget(m_taggedWith);
    }
    for (const InboxTagEntity& tag : m_tags) {
        auto* chip =
            new Chip(tag.name.value_or(QString()), contactsChipStyle(tagColor(tag), look::black), row);
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setDot(tagColor(tag));
        chip->setCheckable(true);
        chip->setChecked(tag.id && m_list.filter().tagIds.contains(*tag.id));
        chip->setFixedHeight(look::contactsChipHeight);
        const std::optional<qint64> id = tag.id;
        connect(chip, &Chip::clicked, this, [this, id, chip] {
            if (!id) {
                chip->setChecked(false); // a tag without an id chooses nothing
                return;
            }
            toggleTag(*id, !m_list.filter().tagIds.contains(*id));
        });
        line->addWidget(chip);
        if (id) m_tagChips.append({*id, chip});
    }
    line->addStretch(1);
    delete m_tagScroll->takeWidget();
    m_tagScroll->setWidget(row);
    m_tagRow = row;
}

Chip* WhatsappContactsView::tagChip(qint64 tagId) const {
    using namespace contacts_view;
    for (const auto& [id, chip] : m_tagChips)
        if (id == tagId) return chip;
    return nullptr;
}

void WhatsappContactsView::redraw() {
    using namespace contacts_view;
    const bool busy = m_list.busy();
    const bool hasRows = !m_list.rows().isEmpty();
    ResponsiveTable* rows = m_page->table();
    m_progress->setVisible(busy && (hasRows || m_total > 0));
    m_spinner->setVisible(busy && hasRows);
    rows->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
    if (busy && hasRows) {
        auto* dim = new QGraphicsOpacityEffect(rows);
        dim->setOpacity(look::contactsLoadingOpacity);
        rows->setGraphicsEffect(dim);
    } else {
        rows->setGraphicsEffect(nullptr);
    }
    placeSpinner();
    if (rows->table()->isColumnHidden(kTickColumn) == m_selectMode) {
        rows->table()->setColumnHidden(kTickColumn, !m_selectMode);
        m_page->fitWidths();
    }
    // An empty page after the last one keeps its way back.
    m_page->paging()->setVisible(hasRows || m_list.paging.pageIndex > 0);
    redrawTagBar();
    redrawHeader();
}

void WhatsappContactsView::placeSpinner() {
    using namespace contacts_view;
    const QRect over = m_page->table()->geometry();
    m_spinner->move(over.center() - QPoint(m_spinner->width() / 2, m_spinner->height() / 2));
    m_spinner->raise();
}

bool WhatsappContactsView::pageTicked() const {
    using namespace contacts_view;
    bool any = false;
    for (const ContactRowEntity& contact : m_list.rows()) {
        if (!contact.id) continue;
        any = true;
        if (!m_selected.contains(*contact.id)) return false;
    }
    return any;
}

void WhatsappContactsView::applyFilters(ContactsFilter filter) {
    using namespace contacts_view;
    m_selected.clear();
    m_list.choose(std::move(filter), m_list.search());
}

void WhatsappContactsView::searchTyped(const QString& text) {
    using namespace contacts_view;
    if (text == m_list.search()) return;
    m_selected.clear();
    m_model->ticksChanged();
    redrawHeader();
    m_list.setSearch(text);
}

void WhatsappContactsView::searchSubmitted(const QString& text) {
    using namespace contacts_view;
    m_selected.clear();
    m_list.searchNow(text);
}

void WhatsappContactsView::toggleTag(qint64 tagId, bool on) {
    using namespace contacts_view;
    ContactsFilter filter = m_list.filter();
    filter.tagIds.removeAll(tagId);
    if (on) filter.tagIds.append(tagId);
    applyFilters(std::move(filter));
}

void WhatsappContactsView::chooseAllContacts() {
    using namespace contacts_view;
    applyFilters({});
}

void WhatsappContactsView::toggleSelectMode() {
    using namespace contacts_view;
    m_selectMode = !m_selectMode;
    if (!m_selectMode) m_selected.clear();
    // The tick column comes and goes with the mode.
    m_model->setRows(m_list.rows());
    redraw();
}

void WhatsappContactsView::toggleRow(int row) {
    using namespace contacts_view;
    if (!m_selectMode || row < 0 || row >= m_list.rows().size()) return;
    const std::optional<qint64> id = m_list.rows().at(row).id;
    if (!id) return;
    if (!m_selected.remove(*id)) m_selected.insert(*id);
    m_model->ticksChanged();
    redrawHeader();
}

void WhatsappContactsView::setPageTicked(bool ticked) {
    using namespace contacts_view;
    for (const ContactRowEntity& contact : m_list.rows()) {
        if (!contact.id) continue;
        if (ticked)
            m_selected.insert(*contact.id);
        else
            m_selected.remove(*contact.id);
    }
    m_model->ticksChanged();
    redrawHeader();
}

void WhatsappContactsView::tapRow(int row) {
    using namespace contacts_view;
    if (m_selectMode) {
        toggleRow(row);
        return;
    }
    QCoro::connect(openEditor(row), this, [] {});
}

QCoro::Task<> WhatsappContactsView::openEditor(std::optional<int> row) {
    using namespace contacts_view;
    std::optional<ContactRowEntity> contact;
    if (row) {
        if (*row < 0 || *row >= m_list.rows().size()) co_return;
        contact = m_list.rows().at(*row);
    }
    QPointer<WhatsappContactsView> self(this);
    const std::optional<ContactRowEntity> saved = co_await showContactEditor(this, contact);
    if (!self || !saved) co_return;
    if (!contact) {
        applyFilters(m_list.filter()); // a new contact: the first page again
        co_return;
    }
    // An edited contact takes its row's place; the count and the other rows stay.
    QList<ContactRowEntity>& rows = m_list.rows();
    for (ContactRowEntity& shown : rows)
        if (shown.id && shown.id == saved->id) {
            shown = *saved;
            break;
        }
    emit m_list.changed();
}

QCoro::Task<> WhatsappContactsView::importContacts() {
    using namespace contacts_view;
    const QStringList picked = platform::FileDialogs::current().openFiles(
        {{S::current().FILES_excelFiles(), {QStringLiteral("xlsx")}}}, false);
    if (picked.isEmpty()) co_return;
    QFile file(picked.first());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.isEmpty()) co_return;
    const QString fileName = QFileInfo(picked.first()).fileName();
    QPointer<WhatsappContactsView> self(this);
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().templates().importContacts(bytes, fileName);
    hold.release();
    if (answer.failed() || !answer.entity()) co_return; // the server's message is shown
    toastSuccessShow(importSummary(*answer.entity()));
    if (self) applyFilters(m_list.filter());
}

QCoro::Task<> WhatsappContactsView::exportContacts() {
    using namespace contacts_view;
    QPointer<WhatsappContactsView> self(this);
    LoadingHold hold(this);
    const QString fileName = exportFileName(QDateTime::currentDateTime());
    // What is asked is fixed now: later ticks and searches do not change the file.
    Json body = exportBody(m_list.search(), m_list.filter().tagIds, m_selected);
    const QString language = l10n::arabicInterface() ? QStringLiteral("ar") : QStringLiteral("en");
    const ContactsExportAnswer answer = co_await requestContactsExport(std::move(body), language);
    hold.release();
    if (!self) co_return;
    if (const std::optional<QString> failure = exportFailure(answer)) {
        toastErrorShow(exportFailed.text() + QStringLiteral(": ") + *failure);
        co_return;
    }
    const std::optional<QString> path = platform::FileDialogs::current().saveFile(
        fileName, {{S::current().FILES_excelFiles(), {QStringLiteral("xlsx")}}});
    if (!path) co_return;
    // Written whole or not at all; the file is left for the merchant to open.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(answer.body) != answer.body.size() || !file.commit()) {
        toastErrorShow(exportFailed.text() + QStringLiteral(": ") + file.errorString());
        co_return;
    }
    toastSuccessShow(exported.text());
}

} // namespace velmora::broadcasts

#include "moc_whatsapp_contacts_view.cpp"
