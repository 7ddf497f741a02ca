#include "features/inbox/forward_picker.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "features/inbox/conversation_rules.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/inbox_rules.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/elided_label.h"
#include "ui/icon_font.h"
#include "ui/letter_avatar.h"
#include "ui/list_state_panel.h"
#include "ui/toasts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

namespace forward_picker {
using l10n::InlineText;
constexpr InlineText title{.en = "Forward to", .ar = "تحويل إلى"};
constexpr InlineText searchHint{.en = "Search name or number", .ar = "بحث بالاسم أو الرقم"};
constexpr InlineText none{.en = "No conversations", .ar = "لا توجد محادثات"};
constexpr InlineText forward{.en = "Forward", .ar = "تحويل"};
constexpr InlineText forwardOpen{.en = "Forward (", .ar = "تحويل ("};
constexpr InlineText windowOpen{.en = "Window open", .ar = "النافذة مفتوحة"};
constexpr InlineText windowClosed{.en = "Window closed", .ar = "النافذة مغلقة"};
constexpr InlineText tooMany{.en = "You can forward to at most 10 chats",
                             .ar = "يمكن التحويل إلى 10 محادثات كحد أقصى"};
constexpr IconGlyph searchGlyph = solidIcon(0xF002); // magnifying-glass
constexpr IconGlyph sendGlyph = solidIcon(0xF1D8);   // paper-plane
constexpr IconGlyph chatGlyph = solidIcon(0xF075);   // comment
constexpr IconGlyph phoneGlyph = solidIcon(0xF095);  // phone (WhatsApp)
constexpr IconGlyph shareGlyph = solidIcon(0xF064);  // share

QString rowLabel(const InboxConversationEntity& c) {
    if (c.contactName && !c.contactName->trimmed().isEmpty()) return *c.contactName;
    return c.contactPhone.value_or(QString());
}

// The inbox's conversations for a search; a failed call shows none.
QCoro::Task<ListAnswer<InboxConversationEntity>> loadForwardTargets(ListRequest<NoListFilter> request) {
    const auto response = co_await api::APICaller::instance().inbox().getInboxConversations(request.search);
    if (response.failed() || !response.entity()) co_return {};
    co_return *response.entity();
}

} // namespace forward_picker

using namespace forward_picker;

QString forwardCountText(int n) {
    static constexpr l10n::CountedText selected{
        .en = {.text = "%1 messages selected", .one = "%1 message selected"},
        .ar = {.text = "%1 رسالة محددة",
               .one = "رسالة واحدة محددة",
               .two = "رسالتان محددتان",
               .few = "%1 رسائل محددة"}};
    return selected.text(n);
}

ForwardPicker::ForwardPicker(int selectedMessages, QWidget* parent)
    : QWidget(parent)
    , m_selectedMessages(selectedMessages)
    , m_query(&forward_picker::loadForwardTargets,
              {.clearOnFailure = true, .searchDelayMs = look::forwardSearchPauseMs}) {
    setObjectName(QStringLiteral("forwardPicker"));
    // As wide as the style table has it where the window has the room, narrower in a narrow window.
    setMaximumWidth(look::forwardPickerWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setFont(look::forwardNameFont());
    m_count = new QLabel(this);
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(m_title);
    column->addWidget(m_count);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("forwardSearch"));
    m_search->addAction(QIcon(iconPixmap(searchGlyph, look::menuIcon, look::greyText)),
                        QLineEdit::LeadingPosition);
    column->addWidget(m_search);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("forwardList"));
    column->addWidget(m_list, 1);
    m_state = new ListStatePanel(this);
    m_state->setObjectName(QStringLiteral("forwardState"));
    m_state->setEmptyLook({.centred = true});
    bindStatePanel(m_state, &m_query);
    column->addWidget(m_state, 1);

    ButtonLook forwardLook = look::inboxSendButton();
    forwardLook.paddingX = look::templateSendPaddingY;
    forwardLook.icon = sendGlyph;
    forwardLook.iconSize = look::menuIcon;
    m_forward = lookButton(QString(), forwardLook, this);
    m_forward->setObjectName(QStringLiteral("forwardSend"));
    connect(m_forward, &QPushButton::clicked, this, &ForwardPicker::forwardClicked);
    column->addWidget(m_forward);

    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_query.setSearch(text.trimmed()); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { load(); });
    // Only the newest search's answer is shown: an older one arriving late would list rows of a text no
    // longer in the field.
    connect(&m_query, &ListQueryBase::changed, this, [this] {
        if (!loading()) showRows();
        redraw();
    });
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        if (!loading()) showRows();
        redraw();
    });
    redraw();
    QCoro::connect(m_query.reload(), this, [] {});
}

QSize ForwardPicker::sizeHint() const {
    return {look::forwardPickerWidth, QWidget::sizeHint().height()};
}

void ForwardPicker::retranslate() {
    m_title->setText(title.text());
    m_count->setText(forwardCountText(m_selectedMessages));
    m_search->setPlaceholderText(searchHint.text());
    m_state->setTexts({.empty = none.text()});
}

QLabel* ForwardPicker::emptyText() const {
    return m_state->textLabel();
}

void ForwardPicker::load() {
    m_query.searchNow(m_search->text().trimmed());
}

QList<InboxConversationEntity> ForwardPicker::chosen() const {
    QList<InboxConversationEntity> out;
    for (const qint64 id : m_order)
        out.append(m_chosen.value(id));
    return out;
}

bool ForwardPicker::toggle(const InboxConversationEntity& conversation, bool selected) {
    if (!conversation.id) return false;
    const qint64 id = *conversation.id;
    if (selected && !m_chosen.contains(id) && m_chosen.size() >= kMostForwardTargets) {
        toastInfoShow(tooMany.text());
        return false;
    }
    if (selected && !m_chosen.contains(id)) {
        m_chosen.insert(id, conversation);
        m_order.append(id);
    } else if (!selected) {
        m_chosen.remove(id);
        m_order.removeAll(id);
    }
    redraw();
    return true;
}

void ForwardPicker::redraw() {
    const int chosenCount = int(m_chosen.size());
    m_forward->setEnabled(chosenCount > 0);
    m_forward->setText(chosenCount == 0
                           ? forward.text()
                           : forwardOpen.text() + QString::number(chosenCount) + QLatin1Char(')'));
    // The rows stay while a new search is on its way; the panel stands in their place while there are none.
    m_list->setVisible(!conversations().isEmpty());
}

void ForwardPicker::showRows() {
    m_list->clear();
    for (const InboxConversationEntity& c : conversations()) {
        auto* item = new QListWidgetItem(m_list);
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        const QColor color = channelColor(c);
        line->addWidget(
            new LetterAvatar(avatarLetter(rowLabel(c)), look::forwardAvatar,
                             {.fill = color, .text = look::white, .font = look::forwardAvatarFont()}, row));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* name = new ElidedLabel(rowLabel(c), row);
        name->setObjectName(QStringLiteral("forwardName"));
        name->setTextFormat(Qt::PlainText);
        name->setFont(look::forwardNameFont());
        auto* windowLine = new QHBoxLayout;
        windowLine->addWidget(new IconView(channelOf(c) == Channel::WhatsApp ? phoneGlyph : chatGlyph,
                                           look::forwardChannelIcon, color, row));
        auto* window = new QLabel(c.windowOpen == true ? windowOpen.text() : windowClosed.text(), row);
        window->setFont(look::forwardWindowFont());
        window->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(look::css(c.windowOpen == true ? look::mediaTeal : look::forwardWindowClosed)));
        windowLine->addWidget(window, 1);
        texts->addWidget(name);
        texts->addLayout(windowLine);
        line->addLayout(texts, 1);
        auto* box = new QCheckBox(row);
        box->setObjectName(QStringLiteral("forwardTick"));
        box->setChecked(c.id && m_chosen.contains(*c.id));
        connect(box, &QCheckBox::toggled, this, [this, c, box](bool on) {
            if (toggle(c, on)) return;
            const QSignalBlocker quiet(box); // refused: the box shows what is chosen
            box->setChecked(!on);
        });
        line->addWidget(box);
        // As wide as the list, whatever the name's length: a long one ends with "…" in its row.
        item->setSizeHint(QSize(row->minimumSizeHint().width(), row->sizeHint().height()));
        m_list->setItemWidget(item, row);
    }
}

QCoro::Task<std::optional<QList<InboxConversationEntity>>> showForwardPicker(QWidget* context,
                                                                             int selectedMessages) {
    if (!context) co_return std::nullopt;
    auto* picker = new ForwardPicker(selectedMessages);
    picker->setFixedHeight(int(context->window()->height() * look::forwardPickerHeightShare));
    AlertDialog* dialog = customAlertDialog({picker}, context, shareGlyph, title.text());
    if (!dialog) co_return std::nullopt;
    auto answer = std::make_shared<std::optional<QList<InboxConversationEntity>>>();
    QObject::connect(picker, &ForwardPicker::forwardClicked, dialog, [picker, dialog, answer] {
        *answer = picker->chosen();
        dialog->closeDialog();
    });
    picker->search()->setFocus();
    co_await untilClosed(dialog);
    co_return *answer;
}

} // namespace velmora::inbox

#include "moc_forward_picker.cpp"
