#include "features/subscriptions/additions_dialog.h"

#include "api/api_caller.h"
#include "api/subscription_endpoints.h"
#include "core/clock_wait.h"
#include "features/media/foreground_return.h"
#include "features/media/wallet_top_up.h"
#include "features/subscriptions/subscription_money.h"
#include "features/subscriptions/subscription_parts.h"
#include "features/subscriptions/subscriptions_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace velmora::subscriptions {

namespace additions_dialog {

constexpr IconGlyph kAddCircle = solidIcon(0xF055);
constexpr IconGlyph kWallet = solidIcon(0xF555);
constexpr IconGlyph kRefresh = solidIcon(0xF2F9);
constexpr qint64 kLostAnswer = 1455;
constexpr qint64 kNewPrice = 1454;

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, const QString& name = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

QPushButton* smallButton(const QString& text, IconGlyph icon, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setIcon(QIcon(iconPixmap(icon, look::additionsSmallButtonIcon, AppTheme::palette().color1)));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(look::additionsSmallFont());
    return button;
}

// The lost answer: none at all, or the server's word that it could not tell.
template <class R> bool lost(const R& answer) {
    return !answer.success().has_value() || answer.errorCode() == kLostAnswer;
}

QString messageOr(const QString& message, const QString& fallback) {
    return message.trimmed().isEmpty() ? fallback : message;
}

} // namespace additions_dialog

// ---- The step button ----

StepButton::StepButton(IconGlyph icon, const QString& tooltip, bool filled, std::function<void()> action,
                       QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_filled(filled) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setEnabled(bool(action));
    setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFixedSize(look::stepButtonSize, look::stepButtonSize);
    if (action) connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QSize StepButton::sizeHint() const {
    return {look::stepButtonSize, look::stepButtonSize};
}

QColor StepButton::fill() const {
    if (!isEnabled()) return look::stepButtonOffFill;
    QColor main = AppTheme::palette().color1;
    if (!m_filled) main.setAlpha(look::stepButtonTintAlpha);
    return main;
}

QColor StepButton::iconColor() const {
    if (!isEnabled()) return look::stepButtonOffIcon;
    return m_filled ? look::white : AppTheme::palette().color1;
}

void StepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    painter.drawEllipse(rect());
    paintIcon(painter, rect(), m_icon, look::stepButtonIcon, iconColor());
    if (hasFocus()) { // a ring inside the face, as on the submit button: white on the filled step
        const qreal inset = look::submitFocusInset;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_filled ? look::submitFocusRing : AppTheme::palette().color1,
                            look::dialogTextButtonFocusWidth));
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
}

// ---- The entry button ----

SubscriptionAdditionsButton::SubscriptionAdditionsButton(std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("subscriptionAdditionsButton"));
    setCursor(Qt::PointingHandCursor);
    setFont(look::additionsEntryFont());
    setText(S::current().ADDITIONS_title());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l10n::onLanguageChanged(this, [this] {
        setText(S::current().ADDITIONS_title());
        updateGeometry();
    });
    connect(this, &QAbstractButton::clicked, this, std::move(onPressed));
}

int SubscriptionAdditionsButton::naturalWidth() const {
    const QFontMetrics metrics(font());
    return look::additionsEntryPadding * 3 + look::additionsEntryIcon + metrics.horizontalAdvance(text());
}

QSize SubscriptionAdditionsButton::sizeHint() const {
    return {std::max(naturalWidth(), look::additionsEntryMinWidth), look::additionsEntryMinHeight};
}

QSize SubscriptionAdditionsButton::minimumSizeHint() const {
    return {0, look::additionsEntryMinHeight};
}

QRect SubscriptionAdditionsButton::buttonRect() const {
    if (width() < look::additionsEntryWideFrom) return rect();
    const int w = std::min(width(), std::max(naturalWidth(), look::additionsEntryMinWidth));
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - w;
    return {x, 0, w, height()};
}

bool SubscriptionAdditionsButton::hitButton(const QPoint& pos) const {
    return buttonRect().contains(pos);
}

void SubscriptionAdditionsButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = AppTheme::palette().color1;
    QColor tint = main;
    tint.setAlpha(look::additionsEntryTintAlpha);
    const qreal half = look::additionsEntryBorder / 2;
    const QRectF box = QRectF(buttonRect()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(main, look::additionsEntryBorder));
    painter.setBrush(tint);
    painter.drawRoundedRect(box, look::additionsEntryRadius, look::additionsEntryRadius);
    const QFontMetrics metrics(font());
    const int content =
        look::additionsEntryIcon + look::additionsEntryPadding / 2 + metrics.horizontalAdvance(text());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int start = int(box.center().x()) - std::min(content, int(box.width())) / 2;
    const QRect icon(rtl ? start + content - look::additionsEntryIcon : start,
                     int(box.center().y()) - look::additionsEntryIcon / 2, look::additionsEntryIcon,
                     look::additionsEntryIcon);
    paintIcon(painter, icon, additions_dialog::kAddCircle, look::additionsEntryIcon, main);
    const int textStart = rtl ? start : start + look::additionsEntryIcon + look::additionsEntryPadding / 2;
    painter.setPen(main);
    painter.setFont(font());
    painter.drawText(QRect(textStart, int(box.top()),
                           content - look::additionsEntryIcon - look::additionsEntryPadding / 2,
                           int(box.height())),
                     Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(main, 1, Qt::DotLine));
        const qreal inset = look::additionsFocusInset;
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), look::additionsEntryRadius,
                                look::additionsEntryRadius);
    }
}

// ---- The dialog's body ----

AdditionsDialogBody::AdditionsDialogBody(QStringList services, AdditionsNeeded needed,
                                         std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent)
    , m_onSaved(std::move(onSaved))
    , m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("additionsDialogBody"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The content stands at the top of the fixed frame; what is left of it stays empty below.
    m_layout->addStretch(1);
    for (const QString& service : services)
        m_parts.append(AdditionsPart{.service = service, .needed = needed.value(service)});
    // Back from topping up the wallet in the browser: the balance may cover the change now.
    connect(&media::ForegroundReturn::instance(), &media::ForegroundReturn::returned, this, [this] {
        if (!m_saving && walletMissing(m_parts) > 0) refreshWallet();
    });
    l10n::onLanguageChanged(this, [this] { redraw(); });
    redraw();
    for (int i = 0; i < m_parts.size(); ++i)
        QCoro::connect(load(i), this, [] {});
}

void AdditionsDialogBody::setDialog(AlertDialog* dialog) {
    m_dialog = dialog;
}

QCoro::Task<> AdditionsDialogBody::load(int index, bool keep) {
    QPointer<AdditionsDialogBody> self(this);
    if (index < 0 || index >= m_parts.size()) co_return;
    m_parts[index].loading = true;
    redraw();
    const QString service = m_parts[index].service;
    const auto answer = co_await api::APICaller::instance().subscriptions().getAdditions(service);
    if (!self) co_return;
    AdditionsPart& part = m_parts[index];
    part.loading = false;
    if (const AdditionsEntity* page = answer.entity(); page && !answer.failed()) takePage(part, *page, keep);
    redraw();
    co_await price(index);
}

void AdditionsDialogBody::step(int index, qint64 typeId, int delta) {
    if (index < 0 || index >= m_parts.size()) return;
    AdditionsPart& part = m_parts[index];
    for (const AdditionEntity& addition : pageAdditions(part)) {
        if (addition.typeId != typeId) continue;
        const bool allowed =
            delta < 0 ? canStepDown(part, addition, m_saving) : canStepUp(part, addition, m_saving);
        if (!allowed) return;
        part.chosen.insert(typeId, chosenOf(part, addition) + (delta < 0 ? -1 : 1));
        redraw();
        startPrice(index);
        return;
    }
}

void AdditionsDialogBody::startPrice(int index) {
    QCoro::connect(price(index), this, [] {});
}

QCoro::Task<> AdditionsDialogBody::price(int index) {
    QPointer<AdditionsDialogBody> self(this);
    if (index < 0 || index >= m_parts.size()) co_return;
    const int stamp = ++m_parts[index].quoteStamp;
    {
        AdditionsPart& part = m_parts[index];
        part.problem.reset();
        part.quoting = !changesOf(part).isEmpty();
        if (!part.quoting) part.quote.reset();
        redraw();
        if (!part.quoting) co_return;
    }
    co_await waitProgramMs(look::additionsQuotePause);
    if (!self || m_parts[index].quoteStamp != stamp) co_return;
    const api::AdditionChanges changes = changesOf(m_parts[index]);
    const QString service = m_parts[index].service;
    const auto answer = co_await api::APICaller::instance().subscriptions().quoteAdditions(changes, service);
    if (!self || m_parts[index].quoteStamp != stamp) co_return;
    AdditionsPart& part = m_parts[index];
    part.quoting = false;
    part.quote.reset();
    if (answer.success() == true && answer.entity()) part.quote = *answer.entity();
    if (!part.quote)
        part.problem =
            answer.success().has_value()
                ? additions_dialog::messageOr(answer.message(), S::current().ADDITIONS_couldNotLoad())
                : S::current().ADDITIONS_couldNotLoad();
    redraw();
}

void AdditionsDialogBody::refreshWallet() {
    for (int i = 0; i < m_parts.size(); ++i)
        if (!changesOf(m_parts[i]).isEmpty()) startPrice(i);
}

QCoro::Task<> AdditionsDialogBody::save() {
    QPointer<AdditionsDialogBody> self(this);
    if (m_saving || !saveEnabled(m_parts, m_saving)) co_return;
    m_saving = true;
    if (m_dialog) m_dialog->setCanBeDismissed(false);
    redraw();
    LoadingHold hold(this);
    bool succeeded = true;
    bool storeSaved = false;
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].saved) continue;
        if (changesOf(m_parts[i]).isEmpty()) {
            m_parts[i].saved = true;
            continue;
        }
        const bool saved = co_await savePart(i);
        if (!self) co_return;
        if (!saved) {
            succeeded = false;
            break;
        }
        m_parts[i].saved = true;
        storeSaved = storeSaved || m_parts[i].service != QLatin1String("messaging");
    }
    if (succeeded && storeSaved) {
        const auto subscription =
            co_await api::APICaller::instance().subscriptions().getMerchantSubscription();
        if (const MerchantSubscriptionEntity* entity = subscription.entity()) keepStoreSubscription(*entity);
    }
    hold.release();
    if (!self) co_return;
    m_saving = false;
    if (m_dialog) m_dialog->setCanBeDismissed(true);
    if (!succeeded) {
        // What was saved already took money from the wallet.
        bool anySaved = false;
        for (const AdditionsPart& part : m_parts)
            anySaved = anySaved || part.saved;
        redraw();
        if (anySaved) refreshWallet();
        co_return;
    }
    redraw();
    if (m_onSaved) m_onSaved();
    if (m_dialog) m_dialog->closeDialog();
}

QCoro::Task<bool> AdditionsDialogBody::savePart(int index) {
    using namespace additions_dialog;
    QPointer<AdditionsDialogBody> self(this);
    const AdditionsPart& part = m_parts[index];
    const QString fingerprint = saveFingerprint(part);
    const api::AdditionsSave request{.service = part.service,
                                     .requestId = requestIdFor(fingerprint),
                                     .changes = changesOf(part),
                                     .maxTotal = part.quote ? part.quote->payNow.value_or(0) : 0};
    auto& calls = api::APICaller::instance().subscriptions();
    auto answer = co_await calls.saveAdditions(request);
    // The one resend: the very same request, so the server charges it once whichever of the two it got.
    if (lost(answer)) answer = co_await calls.saveAdditions(request);
    const QString couldNotSave = S::current().ADDITIONS_couldNotSave();
    if (lost(answer)) {
        // The request id stays under the fingerprint: the next press sends it again.
        if (!self) co_return false;
        m_parts[index].unconfirmed = true;
        toastErrorShow(answer.success().has_value() ? messageOr(answer.message(), couldNotSave)
                                                    : couldNotSave);
        co_return false;
    }
    unansweredSaves().remove(fingerprint);
    if (!self) co_return false;
    m_parts[index].unconfirmed = false;
    if (answer.success() == true) co_return true;
    toastErrorShow(messageOr(answer.message(), couldNotSave));
    if (answer.errorCode() == kNewPrice && answer.raw().is_object()) {
        try {
            m_parts[index].quote = AdditionsQuoteEntity::fromJson(answer.raw());
            co_return false;
        } catch (const std::exception&) {
            // A price that does not read: the page is loaded again below.
        }
    }
    co_await load(index, true);
    co_return false;
}

// ---- Drawing ----

void AdditionsDialogBody::redraw() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::additionsGap);
    bool anyRows = false;
    for (const AdditionsPart& part : m_parts)
        anyRows = anyRows || !shownRows(part).isEmpty();
    if (anyRows)
        column->addWidget(additions_dialog::textLabel(S::current().ADDITIONS_intro(),
                                                      look::additionsTextFont(), look::greyText,
                                                      QStringLiteral("additionsIntro")));
    for (int i = 0; i < m_parts.size(); ++i)
        column->addWidget(partBlock(i));
    if (anyRows) {
        column->addWidget(additions_dialog::textLabel(S::current().ADDITIONS_note(),
                                                      look::additionsSmallFont(), look::greyText,
                                                      QStringLiteral("additionsNote")));
        if (totalPayNow(m_parts) > 0) {
            column->addWidget(thinDivider());
            column->addWidget(walletRow());
        }
        auto* line = new QHBoxLayout;
        bool needs = false;
        for (const AdditionsPart& part : m_parts)
            needs = needs || !part.needed.isEmpty();
        if (needs)
            line->addWidget(additions_dialog::textLabel(S::current().ADDITIONS_thenSaved(),
                                                        look::additionsSmallFont(), look::greyText,
                                                        QStringLiteral("additionsThenSaved")),
                            1);
        else
            line->addStretch(1);
        ButtonLook saveLook = filledButtonLook(AppTheme::palette().color1);
        saveLook.radius = look::additionsButtonRadius;
        saveLook.paddingX = look::additionsButtonPadding;
        saveLook.disabledFill = look::submitDisabledBackground;
        saveLook.disabledText = look::submitDisabledLabel;
        saveLook.font = look::additionsButtonFont();
        QPushButton* button = lookButton(saveButtonText(m_parts), saveLook);
        button->setObjectName(QStringLiteral("additionsSave"));
        button->setMinimumHeight(look::additionsButtonHeight);
        const bool enabled = saveEnabled(m_parts, m_saving);
        button->setEnabled(enabled);
        connect(button, &QPushButton::clicked, this, [this] { QCoro::connect(save(), this, [] {}); });
        line->addWidget(button);
        column->addLayout(line);
    }
    // The rows stay under the pointer: the frame keeps its size and the new content its scroll place.
    QScrollBar* scroll =
        m_dialog && m_dialog->scrollArea() ? m_dialog->scrollArea()->verticalScrollBar() : nullptr;
    const int scrolled = scroll ? scroll->value() : 0;
    const QString keyboardOn = keyboardPlace();
    QWidget* old = m_content;
    m_content = content;
    m_layout->insertWidget(0, content);
    content->show();
    // Before the old content hides: a hidden focused button hands the keyboard on to the dialog's cross,
    // where the next Space or Enter closed the dialog and dropped the change.
    keepKeyboardOn(keyboardOn);
    // The old content may hold the button whose press asked for this: it goes once the press is over.
    if (old) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    if (scroll) {
        layout()->activate();
        scroll->setValue(scrolled);
    }
}

QString AdditionsDialogBody::keyboardPlace() const {
    QWidget* focused = QApplication::focusWidget();
    if (focused && m_content && m_content->isAncestorOf(focused)) return focused->objectName();
    // Parked on the dialog while its button was shut (a save running): still that button's.
    if (focused && focused == m_dialog) return m_keyboardOn;
    return {};
}

void AdditionsDialogBody::keepKeyboardOn(const QString& name) {
    m_keyboardOn.clear();
    if (name.isEmpty()) return;
    const auto open = [this](const QString& candidate) -> QWidget* {
        QWidget* widget = candidate.isEmpty() ? nullptr : m_content->findChild<QWidget*>(candidate);
        return widget && widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus ? widget : nullptr;
    };
    // A step at its limit shuts: the keyboard goes to the other step of its row.
    QString other;
    const QString less = QStringLiteral("additionLess_");
    const QString more = QStringLiteral("additionMore_");
    if (name.startsWith(less)) other = more + name.mid(less.size());
    if (name.startsWith(more)) other = less + name.mid(more.size());
    QWidget* target = open(name);
    if (!target) target = open(other);
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing of it is open (a save runs): the dialog holds the keyboard until the button opens again.
    if (!m_dialog) return;
    m_dialog->setFocus(Qt::OtherFocusReason);
    m_keyboardOn = name;
}

QWidget* AdditionsDialogBody::notice(const QString& text) {
    auto* box = new Panel({.fill = look::additionsNoticeFill,
                           .border = look::additionsNoticeEdge,
                           .radius = look::additionsNoticeRadius});
    box->setObjectName(QStringLiteral("additionsNotice"));
    box->setContentsMargins(look::additionsNoticeLine, look::additionsNoticeLine, look::additionsNoticeLine,
                            look::additionsNoticeLine);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(look::additionsNoticePadding, look::additionsNoticePadding,
                            look::additionsNoticePadding, look::additionsNoticePadding);
    auto* icon = new IconView(icons::circleInfo, look::additionsNoticeIcon, look::additionsNoticeText);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = additions_dialog::textLabel(text, look::additionsTextFont(), look::additionsNoticeText,
                                              QStringLiteral("additionsNoticeText"));
    label->setStyleSheet(label->styleSheet() + QStringLiteral(" border: none; background: transparent;"));
    row->addWidget(label, 1);
    return box;
}

QWidget* AdditionsDialogBody::partBlock(int index) {
    using namespace additions_dialog;
    const AdditionsPart& part = m_parts[index];
    const S s = S::current();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("additionsPart_") + part.service);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::additionsRowGap);
    if (m_parts.size() > 1) {
        auto* title = new QHBoxLayout;
        title->addWidget(textLabel(part.service == QLatin1String("messaging") ? s.SEATS_serviceMessaging()
                                                                              : s.SEATS_serviceEcommerce(),
                                   look::additionsNameFont(), look::black),
                         1);
        if (part.saved)
            title->addWidget(textLabel(s.ADDITIONS_saved(), look::additionsSmallFont(),
                                       look::additionsSavedMark, QStringLiteral("additionsSaved")));
        column->addLayout(title);
    }
    if (!part.page) {
        if (part.loading) {
            auto* ring = new ProgressRing(&DashboardPalette::color1, look::additionsSpinnerStroke);
            ring->setFixedSize(look::additionsSpinner, look::additionsSpinner);
            column->addWidget(ring, 0, Qt::AlignHCenter);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(textLabel(s.ADDITIONS_couldNotLoad(), look::additionsTextFont(),
                                     look::additionsMissing, QStringLiteral("additionsLoadFailed")),
                           1);
            auto* retry = new ActionButton(&DashboardPalette::color1, kRefresh,
                                           [this, index] { QCoro::connect(load(index), this, [] {}); },
                                           {.title = s.ADDITIONS_checkAgain()});
            retry->setObjectName(QStringLiteral("additionsReload"));
            row->addWidget(retry);
            column->addLayout(row);
        }
        return block;
    }
    const QList<AdditionEntity> rows = shownRows(part);
    if (rows.isEmpty()) {
        column->addWidget(textLabel(s.ADDITIONS_nothingSold(), look::additionsTextFont(), look::greyText,
                                    QStringLiteral("additionsNothingSold")));
        return block;
    }
    if (part.unconfirmed)
        column->addWidget(notice(s.ADDITIONS_couldNotSave()));
    else if (paymentOpenMinutes(part) > 0)
        column->addWidget(notice(s.ADDITIONS_paymentOpen({.minutes = int(paymentOpenMinutes(part))})));
    else if (part.page->periodLive != true && part.page->periodEndsAt)
        column->addWidget(notice(s.ADDITIONS_periodEnded()));
    for (int r = 0; r < rows.size(); ++r) {
        if (r > 0) column->addWidget(thinDivider());
        column->addWidget(additionRow(index, rows[r]));
    }
    column->addWidget(thinDivider());
    if (part.problem) {
        auto* row = new QHBoxLayout;
        row->addWidget(textLabel(*part.problem, look::additionsTextFont(), look::additionsMissing,
                                 QStringLiteral("additionsProblem")),
                       1);
        auto* retry =
            new ActionButton(&DashboardPalette::color1, kRefresh, [this, index] { startPrice(index); },
                             {.title = s.ADDITIONS_checkAgain()});
        retry->setObjectName(QStringLiteral("additionsRequote"));
        row->addWidget(retry);
        column->addLayout(row);
    } else {
        column->addWidget(totalsBlock(index));
    }
    return block;
}

QWidget* AdditionsDialogBody::additionRow(int index, const AdditionEntity& addition) {
    using namespace additions_dialog;
    const AdditionsPart& part = m_parts[index];
    const S s = S::current();
    const qint64 typeId = addition.typeId.value_or(0);
    const QString key = QString::number(typeId);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("additionRow_") + key);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(look::additionsSmallGap / 2);
    texts->addWidget(textLabel(addition.localizedName(), look::additionsNameFont(), look::black,
                               QStringLiteral("additionName_") + key));
    const int included = int(addition.included.value_or(0));
    const QString use = addition.inUse
                            ? s.ADDITIONS_includedInUse({.included = included, .inUse = int(*addition.inUse)})
                            : s.ADDITIONS_included({.count = included});
    texts->addWidget(
        textLabel(use, look::additionsSmallFont(), look::greyText, QStringLiteral("additionUse_") + key));
    if (addition.monthlyPrice.value_or(0) > 0)
        texts->addWidget(textLabel(s.ADDITIONS_each({.price = planMoney(*part.page, *addition.monthlyPrice)}),
                                   look::additionsSmallFont(), look::greyText,
                                   QStringLiteral("additionPrice_") + key));
    const qint64 chosen = chosenOf(part, addition);
    const std::optional<QString> periodEnd = shownPeriodEnd(part);
    if (periodEnd && chosen < addition.paid.value_or(0))
        texts->addWidget(textLabel(
            s.ADDITIONS_untilThen(
                {.paid = int(addition.paid.value_or(0)), .date = *periodEnd, .chosen = int(chosen)}),
            look::additionsSmallFont(), look::additionsUntilThen,
            QStringLiteral("additionUntilThen_") + key));
    if (const auto need = part.needed.constFind(typeId); need != part.needed.cend())
        texts->addWidget(textLabel(s.ADDITIONS_needed({.count = int(*need)}), look::additionsSmallFont(),
                                   look::additionsMissing, QStringLiteral("additionNeeded_") + key));
    line->addLayout(texts, 1);
    std::function<void()> fewer;
    std::function<void()> more;
    if (canStepDown(part, addition, m_saving)) fewer = [this, index, typeId] { step(index, typeId, -1); };
    if (canStepUp(part, addition, m_saving)) more = [this, index, typeId] { step(index, typeId, 1); };
    auto* less = new StepButton(icons::minus, s.ADDITIONS_less(), false, std::move(fewer));
    less->setObjectName(QStringLiteral("additionLess_") + key);
    auto* number = new QLabel(QString::number(chosen));
    number->setObjectName(QStringLiteral("additionChosen_") + key);
    number->setFont(look::additionsChosenFont());
    number->setAlignment(Qt::AlignCenter);
    number->setMinimumWidth(look::additionsChosenWidth);
    auto* plus = new StepButton(icons::plus, s.ADDITIONS_more(), true, std::move(more));
    plus->setObjectName(QStringLiteral("additionMore_") + key);
    line->addWidget(less, 0, Qt::AlignVCenter);
    line->addWidget(number, 0, Qt::AlignVCenter);
    line->addWidget(plus, 0, Qt::AlignVCenter);
    return row;
}

QWidget* AdditionsDialogBody::totalsBlock(int index) {
    using namespace additions_dialog;
    const AdditionsPart& part = m_parts[index];
    const S s = S::current();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("additionsTotals"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::additionsSmallGap);
    const bool changed = !changesOf(part).isEmpty();
    const double payNow = part.quote ? part.quote->payNow.value_or(0) : 0;
    if (changed && part.quote && (part.page->periodLive == true || payNow > 0)) {
        const std::optional<QString> periodEnd = shownPeriodEnd(part);
        auto* row = new QHBoxLayout;
        row->addWidget(textLabel(periodEnd && payNow != 0 ? s.ADDITIONS_payNowUntil({.date = *periodEnd})
                                                          : s.ADDITIONS_payNow(),
                                 look::additionsBoldFont(), look::black),
                       1);
        row->addWidget(textLabel(walletMoney(m_parts, payNow), look::additionsBoldFont(), look::black,
                                 QStringLiteral("additionsPayNow")));
        column->addLayout(row);
    }
    const std::optional<double> renewal =
        changed ? (part.quote ? part.quote->nextRenewalTotal : std::nullopt) : part.page->nextRenewalTotal;
    if (renewal) {
        auto* row = new QHBoxLayout;
        row->addWidget(textLabel(s.ADDITIONS_nextRenewal(), look::additionsTextFont(), look::greyText), 1);
        const QString period =
            part.page->periodId == 2 ? s.SUBSCRIPTIONS_perYear() : s.SUBSCRIPTIONS_perMonth();
        row->addWidget(textLabel(planMoney(*part.page, *renewal) + u' ' + period.toLower(),
                                 look::additionsTextFont(), look::black, QStringLiteral("additionsRenewal")));
        column->addLayout(row);
    }
    if (part.quoting) {
        auto* dim = new QGraphicsOpacityEffect(block);
        dim->setOpacity(look::additionsQuotingOpacity);
        block->setGraphicsEffect(dim);
    }
    return block;
}

QWidget* AdditionsDialogBody::walletRow() {
    using namespace additions_dialog;
    const S s = S::current();
    const double missing = walletMissing(m_parts);
    const QColor tone = missing > 0 ? look::additionsMissing : look::black;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("additionsWallet"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::additionsSmallGap);
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(s.ADDITIONS_wallet(), look::additionsTextFont(), tone), 1);
    row->addWidget(textLabel(walletMoney(m_parts, walletAvailable(m_parts)), look::additionsBoldFont(), tone,
                             QStringLiteral("additionsWalletAmount")));
    column->addLayout(row);
    if (missing <= 0) return block;
    column->addWidget(textLabel(s.ADDITIONS_walletMissing({.amount = walletMoney(m_parts, missing)}),
                                look::additionsTextFont(), look::additionsMissing,
                                QStringLiteral("additionsWalletMissing")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (can(QStringLiteral("core.wallet"), PermissionLevel::edit)) {
        auto* topUp = smallButton(s.ADDITIONS_topUp(), kWallet, QStringLiteral("additionsTopUp"));
        const AdditionsEntity* page = walletPage(m_parts);
        const Decimal amount = topUpAmount(missing, page ? page->walletCurrencyDecimals : std::nullopt);
        connect(topUp, &QPushButton::clicked, this, [amount] { media::topUpWalletPopup(amount.toDouble()); });
        buttons->addWidget(topUp);
    }
    auto* again = smallButton(s.ADDITIONS_checkAgain(), kRefresh, QStringLiteral("additionsCheckAgain"));
    again->setEnabled(!m_saving);
    connect(again, &QPushButton::clicked, this, [this] { refreshWallet(); });
    buttons->addWidget(again);
    column->addLayout(buttons);
    return block;
}

// ---- Opening it ----

QCoro::Task<bool> showSubscriptionAdditionsDialog(QWidget* context, QStringList services,
                                                  AdditionsNeeded needed) {
    if (!context || services.isEmpty()) co_return false;
    auto saved = std::make_shared<bool>(false);
    auto* body = new AdditionsDialogBody(std::move(services), std::move(needed), [saved] { *saved = true; });
    QWidget* window = context->window();
    AlertDialog* dialog =
        customAlertDialog({body}, context, additions_dialog::kAddCircle, S::current().ADDITIONS_title(),
                          {.cross = CrossAlignment::stretch,
                           // A fixed frame: stepping changes the figures inside it, never its size or
                           // place, so the next click lands on the row it aimed at.
                           .height = int(window->height() * look::additionsDialogHeightShare),
                           .scrollable = true,
                           .width = look::additionsDialogWidth});
    if (!dialog) {
        delete body;
        co_return false;
    }
    body->setDialog(dialog);
    l10n::onLanguageChanged(dialog, [dialog] {
        if (auto* heading = dialog->findChild<FitTextLabel*>(QStringLiteral("dialogTitle")))
            heading->setText(S::current().ADDITIONS_title());
    });
    co_await untilClosed(dialog);
    co_return *saved;
}

QCoro::Task<bool> showSubscriptionAdditionsDialog(QWidget* context, const QString& service) {
    co_return co_await showSubscriptionAdditionsDialog(context, QStringList{service});
}

} // namespace velmora::subscriptions

#include "moc_additions_dialog.cpp"
