#include "features/subscriptions/saved_cards.h"

#include "features/subscriptions/subscriptions_look.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/icon_font.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::subscriptions {

namespace saved_cards {

constexpr IconGlyph kWalletIcon = solidIcon(0xF555); // wallet
constexpr IconGlyph kCardIcon = solidIcon(0xF09D);   // credit card
constexpr IconGlyph kAddIcon = solidIcon(0xF067);    // plus
constexpr IconGlyph kDeleteIcon = solidIcon(0xF2ED); // trash can
constexpr const char* kChoiceProperty = "paymentChoice";

QLabel* label(const QString& text, const QFont& font, const QColor& color, const QString& name = {}) {
    auto* shown = new QLabel(text);
    shown->setObjectName(name);
    shown->setFont(font);
    shown->setTextFormat(Qt::PlainText);
    shown->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return shown;
}

PaymentChoice choiceOf(const QObject* row) {
    const QVariant value = row->property(kChoiceProperty);
    return value.isValid() ? PaymentChoice(value.toLongLong()) : std::nullopt;
}

} // namespace saved_cards

QString cardLast4(const std::optional<QString>& maskedCard) {
    QString digits;
    for (const QChar c : maskedCard.value_or(QString()))
        if (c >= u'0' && c <= u'9') digits.append(c);
    return digits.size() < 4 ? digits : digits.right(4);
}

QColor cardBrandColor(const std::optional<QString>& brand) {
    const QString key = brand.value_or(QString()).trimmed().toLower();
    if (key == u"visa") return look::cardVisa;
    if (key == u"mastercard" || key == u"master card" || key == u"mc") return look::cardMastercard;
    if (key == u"mada") return look::cardMada;
    if (key == u"amex" || key == u"american express") return look::cardAmex;
    if (key == u"discover") return look::cardDiscover;
    return look::cardOther;
}

QString cardLabel(const SavedPaymentMethodEntity& card) {
    const QString brand = card.cardBrand.value_or(QString()).trimmed();
    const QString last = cardLast4(card.maskedCard);
    QStringList parts;
    if (!brand.isEmpty()) parts << brand;
    if (!last.isEmpty()) parts << QStringLiteral("•••• ") + last;
    return parts.join(QStringLiteral("  "));
}

PaymentChoice preferredCard(const QList<SavedPaymentMethodEntity>& cards) {
    for (const SavedPaymentMethodEntity& card : cards)
        if (card.isDefault == true && card.id) return card.id;
    return cards.isEmpty() ? std::nullopt : cards.first().id;
}

PaymentChoice initialChoice(const QList<SavedPaymentMethodEntity>& cards, bool walletUsable) {
    if (!cards.isEmpty()) return preferredCard(cards);
    return walletUsable ? PaymentChoice(kWalletChoice) : std::nullopt;
}

QPushButton* checkoutButton(const QString& label, const QColor& fill, const QString& name) {
    ButtonLook checkout = filledButtonLook(fill);
    checkout.radius = look::checkoutButtonRadius;
    checkout.paddingX = look::checkoutButtonPadding;
    checkout.disabledFill = look::inactiveGrey;
    checkout.font = look::checkoutButtonFont();
    QPushButton* button = lookButton(label, checkout);
    button->setObjectName(name);
    button->setMinimumHeight(look::checkoutButtonHeight);
    return button;
}

PaymentChoices::PaymentChoices(QList<SavedPaymentMethodEntity> cards, PaymentChoice initial,
                               PaymentChoicesSetup setup, QWidget* parent)
    : QWidget(parent)
    , m_cards(std::move(cards))
    , m_choice(initial)
    , m_setup(std::move(setup)) {
    setObjectName(QStringLiteral("paymentChoices"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(look::paymentRowGap);
    build();
}

QWidget* PaymentChoices::row(const QString& name, PaymentChoice value, QWidget* content, bool enabled) {
    auto* line = new QWidget;
    line->setObjectName(name);
    if (value) line->setProperty(saved_cards::kChoiceProperty, QVariant::fromValue(*value));
    line->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(look::paymentRowGap);
    auto* radio = new QRadioButton;
    radio->setObjectName(name + QStringLiteral("Radio"));
    radio->setAutoExclusive(false);
    radio->setEnabled(enabled);
    radio->setChecked(m_choice == value);
    connect(radio, &QRadioButton::clicked, this, [this, value] { choose(value); });
    layout->addWidget(radio, 0, Qt::AlignVCenter);
    layout->addWidget(content, 1);
    if (enabled)
        line->installEventFilter(this);
    else {
        auto* dim = new QGraphicsOpacityEffect(line);
        dim->setOpacity(look::paymentUnusableOpacity);
        line->setGraphicsEffect(dim);
    }
    return line;
}

void PaymentChoices::build() {
    using namespace saved_cards;
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // The wallet.
    auto* wallet = new QWidget;
    auto* walletLine = new QHBoxLayout(wallet);
    walletLine->setContentsMargins(0, 0, 0, 0);
    walletLine->addWidget(new IconView(kWalletIcon, look::paymentIcon, look::greyText));
    // Cut with an ellipsis rather than widening the dialog; the tooltip says it whole.
    auto* walletText = new ElidedLabel(m_setup.walletText);
    walletText->setToolTip(m_setup.walletText);
    walletText->setObjectName(QStringLiteral("paymentWalletText"));
    walletText->setFont(look::paymentTextFont());
    walletLine->addWidget(walletText, 1);
    m_column->addWidget(row(QStringLiteral("paymentWallet"), kWalletChoice, wallet, m_setup.walletUsable));
    // The saved cards, in the server's order.
    for (const SavedPaymentMethodEntity& card : m_cards) {
        const QString id = QString::number(card.id.value_or(0));
        const QColor tone = cardBrandColor(card.cardBrand);
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new IconView(kCardIcon, look::paymentIcon, tone), 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* top = new QHBoxLayout;
        auto* name = new ElidedLabel(m_setup.cardLine ? m_setup.cardLine(card) : cardLabel(card));
        name->setToolTip(name->text());
        name->setObjectName(QStringLiteral("paymentCardLabel_") + id);
        name->setFont(look::paymentTextFont());
        top->addWidget(name, 1);
        if (card.isDefault == true) {
            auto* badge = new DisplayChip(m_setup.defaultBadge, {.font = look::paymentBadgeFont(),
                                                                 .paddingX = look::paymentBadgePadding,
                                                                 .paddingY = look::paymentBadgePaddingY,
                                                                 .radius = look::paymentBadgeRadius,
                                                                 .fill = look::paymentDefaultBadge,
                                                                 .text = look::white});
            badge->setObjectName(QStringLiteral("paymentCardDefault_") + id);
            top->addWidget(badge, 0, Qt::AlignVCenter);
        }
        texts->addLayout(top);
        const QString detail = m_setup.cardDetail ? m_setup.cardDetail(card) : QString();
        if (!detail.isEmpty())
            texts->addWidget(label(detail, look::paymentSmallFont(), look::greyText,
                                   QStringLiteral("paymentCardDetail_") + id));
        line->addLayout(texts, 1);
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("paymentCardDelete_") + id);
        remove->setIcon(QIcon(iconPixmap(kDeleteIcon, look::paymentIcon, look::dangerText)));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setEnabled(!m_setup.readOnly);
        connect(remove, &QToolButton::clicked, this, [this, card] { emit deleteRequested(card); });
        line->addWidget(remove, 0, Qt::AlignVCenter);
        // A card without an id cannot be chosen by the server either.
        m_column->addWidget(row(QStringLiteral("paymentCard_") + id, card.id, content, bool(card.id)));
    }
    // A new card, with its save tick while it is chosen.
    auto* fresh = new QWidget;
    auto* freshLine = new QHBoxLayout(fresh);
    freshLine->setContentsMargins(0, 0, 0, 0);
    freshLine->addWidget(new IconView(kAddIcon, look::paymentIcon, look::greyText));
    QLabel* freshText =
        label(m_setup.payByCard, look::paymentTextFont(), look::black, QStringLiteral("paymentNewCardText"));
    freshLine->addWidget(freshText, 1);
    m_column->addWidget(row(QStringLiteral("paymentNewCard"), std::nullopt, fresh, true));
    m_saveBox = new QCheckBox(m_setup.saveCard);
    m_saveBox->setObjectName(QStringLiteral("paymentSaveCard"));
    m_saveBox->setFont(look::paymentTextFont());
    m_saveBox->setChecked(m_saveNewCard);
    connect(m_saveBox, &QCheckBox::toggled, this, [this](bool on) {
        m_saveNewCard = on;
        emit changed();
    });
    auto* indent = new QWidget;
    auto* indentLine = new QHBoxLayout(indent);
    indentLine->setContentsMargins(look::paymentSaveIndent, 0, 0, 0);
    indentLine->addWidget(m_saveBox);
    indent->setObjectName(QStringLiteral("paymentSaveCardRow"));
    m_column->addWidget(indent);
    m_saveRow = indent;
    showChoice();
}

void PaymentChoices::showChoice() {
    for (QRadioButton* radio : findChildren<QRadioButton*>()) {
        const QWidget* line = radio->parentWidget();
        const PaymentChoice value =
            line->objectName() == u"paymentNewCard" ? std::nullopt : saved_cards::choiceOf(line);
        radio->setChecked(value == m_choice);
    }
    if (m_saveRow) m_saveRow->setVisible(!m_choice);
}

void PaymentChoices::choose(PaymentChoice choice) {
    bool known = !choice || (*choice == kWalletChoice && m_setup.walletUsable);
    for (const SavedPaymentMethodEntity& card : m_cards)
        known = known || (choice && card.id == choice && *choice != kWalletChoice);
    if (known) m_choice = choice;
    showChoice();
    emit changed();
}

void PaymentChoices::removeCard(
    qint64 id, const std::function<PaymentChoice(const QList<SavedPaymentMethodEntity>&)>& next) {
    m_cards.removeIf([id](const SavedPaymentMethodEntity& card) { return card.id == id; });
    if (m_choice == id) m_choice = next ? next(m_cards) : std::nullopt;
    build();
    emit changed();
}

bool PaymentChoices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* line = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (line && mouse->button() == Qt::LeftButton && line->rect().contains(mouse->position().toPoint())) {
            choose(line->objectName() == u"paymentNewCard" ? std::nullopt : saved_cards::choiceOf(line));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora::subscriptions

#include "moc_saved_cards.cpp"
