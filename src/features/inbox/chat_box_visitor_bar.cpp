#include "features/inbox/chat_box_visitor_bar.h"

#include "api/api_caller.h"
#include "api/inbox_endpoints.h"
#include "features/inbox/conversation_rules.h"
#include "features/inbox/inbox_look.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace velmora::inbox {

namespace visitor_texts {
using l10n::InlineText;
constexpr InlineText title{.en = "Website chat", .ar = "محادثة الموقع"};
constexpr InlineText titleBlocked{.en = "Website chat — blocked", .ar = "محادثة الموقع — محظور"};
constexpr InlineText signedIn{.en = "signed in on the website", .ar = "مسجّل الدخول في الموقع"};
constexpr InlineText pageCopied{.en = "Page address copied.", .ar = "تم نسخ عنوان الصفحة."};
constexpr InlineText block{.en = "Block", .ar = "حظر"};
constexpr InlineText unblock{.en = "Unblock", .ar = "إلغاء الحظر"};
constexpr InlineText confirmed{.en = "confirmed", .ar = "مؤكَّد"};
constexpr InlineText notConfirmed{.en = "not confirmed", .ar = "غير مؤكَّد"};
constexpr InlineText blockTitle{.en = "Block this visitor?", .ar = "حظر هذا الزائر؟"};
constexpr InlineText blockMessage{
    .en = "Their chat box stops working at once and Velmora AI stops answering them.",
    .ar = "يتوقف صندوق الدردشة لديه فوراً ويتوقف فيلمورا AI عن الرد عليه."};
constexpr InlineText unblockTitle{.en = "Unblock this visitor?", .ar = "إلغاء حظر هذا الزائر؟"};
constexpr InlineText unblockMessage{.en = "They can chat again (after refreshing the page).",
                                    .ar = "يمكنه الدردشة مجدداً (بعد تحديث الصفحة)."};
constexpr InlineText blocked{.en = "Visitor blocked.", .ar = "تم حظر الزائر."};
constexpr InlineText unblocked{.en = "Visitor unblocked.", .ar = "تم إلغاء الحظر."};
} // namespace visitor_texts

namespace visitor_bar {

constexpr IconGlyph globeIcon = solidIcon(0xF0AC);
constexpr IconGlyph verifiedIcon = solidIcon(0xF505); // user-check
constexpr IconGlyph phoneIcon = solidIcon(0xF095);
constexpr IconGlyph mailIcon = solidIcon(0xF0E0);
constexpr IconGlyph linkIcon = solidIcon(0xF0C1);
constexpr IconGlyph blockIcon = solidIcon(0xF05E);
constexpr IconGlyph unlockIcon = solidIcon(0xF3C1); // lock-open

// Lays its children out in rows, wrapping when the next one does not fit.
class WrapRow : public QWidget {
public:
    explicit WrapRow(QWidget* parent)
        : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    void add(QWidget* child) {
        child->setParent(this);
        m_items.append(child);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return arrange(width, false); }
    [[nodiscard]] QSize sizeHint() const override {
        int w = 0;
        for (QWidget* item : m_items)
            w += item->sizeHint().width() + look::visitorItemGap;
        return {w, arrange(qMax(w, 1), false)};
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(width(), true); }

private:
    int arrange(int width, bool place) const {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int x = 0, y = 0, line = 0;
        for (QWidget* item : m_items) {
            const QSize size = item->sizeHint().boundedTo(QSize(width, QWIDGETSIZE_MAX));
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += line + look::visitorLineGap;
                line = 0;
            }
            if (place) item->setGeometry(rtl ? width - x - size.width() : x, y, size.width(), size.height());
            x += size.width() + look::visitorItemGap;
            line = qMax(line, size.height());
        }
        return y + line;
    }
    QList<QWidget*> m_items;
};

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(look::visitorFont());
    return label;
}

// One fact: icon, text, and the confirmation badge when the fact has one.
QWidget* chip(IconGlyph icon, const QString& text, std::optional<bool> confirmed, bool ltr) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::visitorChipGap);
    row->addWidget(new IconView(icon, look::visitorChipIcon, look::visitorIcon, w));
    QLabel* label = plainLabel(ltr ? leftToRightIsolated(text) : text, w);
    row->addWidget(label);
    if (confirmed) {
        auto* badge =
            new DisplayChip((*confirmed ? visitor_texts::confirmed : visitor_texts::notConfirmed).text(),
                            {.font = look::visitorBadgeFont(),
                             .paddingX = look::visitorBadgePadding,
                             .radius = look::visitorBadgeRadius,
                             .fill = *confirmed ? look::badgeConfirmed : look::badgePending,
                             .text = *confirmed ? look::badgeConfirmedText : look::badgePendingText},
                            w);
        badge->setObjectName(QStringLiteral("visitorBadge"));
        row->addWidget(badge);
    }
    return w;
}

// The page link: tapping it copies the whole address.
class PageLink : public QLabel {
public:
    PageLink(const QString& address, QWidget* parent)
        : QLabel(parent)
        , m_address(address) {
        setTextFormat(Qt::PlainText);
        QFont font = look::visitorFont();
        font.setUnderline(true);
        setFont(font);
        setLayoutDirection(Qt::LeftToRight);
        setText(
            elidedToFit(fontMetrics(), shortPageAddress(address), Qt::ElideRight, look::visitorLinkWidth));
        setToolTip(address);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        QGuiApplication::clipboard()->setText(m_address);
        toastSuccessShow(visitor_texts::pageCopied.text());
    }

private:
    QString m_address;
};

} // namespace visitor_bar

QString shortPageAddress(const QString& address) {
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty()) return address;
    const QString path = url.path();
    return path == QLatin1String("/") ? url.host() : url.host() + path;
}

ChatBoxVisitorBar::ChatBoxVisitorBar(qint64 conversationId, QWidget* parent)
    : QWidget(parent)
    , m_conversationId(conversationId) {
    setObjectName(QStringLiteral("visitorBar"));
    setAttribute(Qt::WA_StyledBackground);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(look::visitorPaddingX, look::visitorPaddingY, look::visitorPaddingX,
                              look::visitorPaddingY);
    m_row->setSpacing(look::visitorItemGap);
    hide();
    l10n::onLanguageChanged(this, [this] { rebuild(); });
    QCoro::connect(load(), this, [] {});
}

void ChatBoxVisitorBar::setEditable(bool editable) {
    m_editable = editable;
    if (m_block) m_block->setEnabled(editable);
}

QCoro::Task<> ChatBoxVisitorBar::load() {
    QPointer<ChatBoxVisitorBar> self(this);
    const auto response = co_await api::APICaller::instance().inbox().getChatBoxVisitor(m_conversationId);
    if (!self) co_return;
    const ChatBoxVisitorInfoEntity* visitor = response.failed() ? nullptr : response.entity();
    m_visitor = visitor ? std::optional(*visitor) : std::nullopt;
    rebuild();
}

QStringList ChatBoxVisitorBar::texts() const {
    QStringList out;
    if (!m_facts) return out;
    for (QLabel* label : m_facts->findChildren<QLabel*>())
        if (!label->text().isEmpty()) out.append(label->text());
    if (m_block) out.append(m_block->text());
    return out;
}

void ChatBoxVisitorBar::rebuild() {
    using namespace visitor_bar;
    using namespace visitor_texts;
    while (QLayoutItem* item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_facts = nullptr;
    m_block = nullptr;
    if (!m_visitor) {
        hide();
        return;
    }
    const ChatBoxVisitorInfoEntity& v = *m_visitor;
    const bool isBlocked = v.blocked == true;
    setStyleSheet(QStringLiteral("#visitorBar { background: %1; }")
                      .arg(look::css(isBlocked ? look::visitorBlockedBackground : look::visitorBackground)));
    m_row->addWidget(new IconView(globeIcon, look::visitorGlobe, look::visitorIcon, this), 0, Qt::AlignTop);
    auto* facts = new WrapRow(this);
    m_facts = facts;
    QLabel* heading = plainLabel((isBlocked ? titleBlocked : title).text(), facts);
    heading->setObjectName(QStringLiteral("visitorTitle"));
    heading->setFont(look::visitorTitleFont());
    if (isBlocked) heading->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dangerRed)));
    facts->add(heading);
    if (v.identified == true) facts->add(chip(verifiedIcon, signedIn.text(), std::nullopt, false));
    if (v.phone && !v.phone->isEmpty()) facts->add(chip(phoneIcon, *v.phone, v.phoneConfirmed == true, true));
    if (v.email && !v.email->isEmpty()) facts->add(chip(mailIcon, *v.email, v.emailConfirmed == true, true));
    if (v.country && !v.country->isEmpty()) facts->add(chip(globeIcon, *v.country, std::nullopt, false));
    const QString page =
        v.lastPageUrl && !v.lastPageUrl->isEmpty() ? *v.lastPageUrl : v.firstPageUrl.value_or(QString());
    if (!page.isEmpty()) {
        auto* link = new QWidget;
        auto* row = new QHBoxLayout(link);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(look::visitorChipGap);
        row->addWidget(new IconView(linkIcon, look::visitorChipIcon, look::visitorIcon, link));
        row->addWidget(new PageLink(page, link));
        facts->add(link);
    }
    m_row->addWidget(facts, 1);
    ButtonLook blockLook = flatButtonLook(isBlocked ? look::visitorIcon : look::dangerRed);
    blockLook.icon = isBlocked ? unlockIcon : blockIcon;
    blockLook.iconSize = look::visitorChipIcon;
    m_block = lookButton((isBlocked ? unblock : block).text(), blockLook, this);
    m_block->setObjectName(QStringLiteral("visitorBlock"));
    m_block->setEnabled(m_editable);
    connect(m_block, &QPushButton::clicked, this, [this] { QCoro::connect(toggleBlock(), this, [] {}); });
    m_row->addWidget(m_block, 0, Qt::AlignTop);
    show();
}

QCoro::Task<> ChatBoxVisitorBar::toggleBlock() {
    using namespace visitor_texts;
    if (!m_visitor) co_return;
    QPointer<ChatBoxVisitorBar> self(this);
    const bool blocking = m_visitor->blocked != true;
    const QString message = (blocking ? blockMessage : unblockMessage).text();
    const QString heading = (blocking ? blockTitle : unblockTitle).text();
    const IconGlyph icon = blocking ? visitor_bar::blockIcon : visitor_bar::unlockIcon;
    const bool yes = co_await confirm(this, icon, message, heading);
    if (!self || !yes) co_return;
    LoadingHold hold(this);
    const api::VisitorBlock request{.conversationId = m_conversationId, .block = blocking};
    const auto response = co_await api::APICaller::instance().inbox().blockChatBoxVisitor(request);
    hold.release();
    if (!self || response.success() != true) co_return;
    if (const ChatBoxVisitorInfoEntity* updated = response.entity()) m_visitor = *updated;
    rebuild();
    toastSuccessShow((blocking ? blocked : unblocked).text());
}

} // namespace velmora::inbox

#include "moc_chat_box_visitor_bar.cpp"
