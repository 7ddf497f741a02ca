#pragma once

// The marks every screen shows for the same facts: the icon and colours of an order's state (sales
// orders and return orders look different in states 1 to 5) and its rounded badge, the mark of a
// payment method, the colours of a subscription plan, and the flag country and short name behind
// currency and country marks.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

struct OrderStateEntity;
struct PaymentGatewayEntity;
struct PaymentMeanEntity;

struct OrderStateMark {
    IconGlyph icon;
    QColor background;
    std::optional<QColor> textColor; // nothing: the surrounding text colour
    int iconGap = 0;                 // between icon and label in the badge
};

// `isSalesOrder` false for a return order; no state and numbers outside 1..13 have marks of their own.
[[nodiscard]] OrderStateMark orderStateMark(bool isSalesOrder, std::optional<qint64> state);

namespace AppThemeMarks {
[[nodiscard]] IconGlyph getStateIcon(bool isSalesOrder, std::optional<qint64> state);
[[nodiscard]] QColor getStateColor(bool isSalesOrder, std::optional<qint64> state);
// Only the text colour; no colour for numbers outside the table.
[[nodiscard]] TextStyle getStateStyle(bool isSalesOrder, std::optional<qint64> state);
// The badge label: "stateNameEn" in the English interface, "stateNameAr" otherwise.
[[nodiscard]] QString orderStateLabel(const std::optional<QString>& nameEn,
                                      const std::optional<QString>& nameAr);

// A logo by its address (a carrier's, say), `height` high and as wide as its aspect asks, decoded at most
// `decodeWidth` wide; nothing while it loads or when it cannot be had.
[[nodiscard]] QWidget* remoteLogo(const QString& address, int height, int decodeWidth,
                                  QWidget* parent = nullptr);
} // namespace AppThemeMarks

// The rounded state badge: the state's icon, a gap (10 for state 7, else 5) and the label on the state's
// background. A fitted badge dims its icon to 80 % and scales down to the room it is given, centred; an
// unfitted one keeps its natural size at the start of its place, and where it is given less it ends its
// label with an ellipsis, its tip reading it whole.
class StateBadge : public QWidget {
    Q_OBJECT
public:
    StateBadge(bool isSalesOrder, std::optional<qint64> state, QString label, bool showIcon, bool fitted,
               QWidget* parent = nullptr);

    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const OrderStateMark& mark() const { return m_mark; }
    [[nodiscard]] bool showsIcon() const { return m_showIcon; }
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QSize naturalSize() const;
    [[nodiscard]] QSize sizeHint() const override { return naturalSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    OrderStateMark m_mark;
    QString m_label;
    bool m_showIcon;
    bool m_fitted;
};

namespace AppThemeMarks {
// The badge of a state record, labelled with its name in the interface language (no record: no icon
// and no label; a record without an id is state 0).
[[nodiscard]] StateBadge* getOrderState(bool isSalesOrder, const OrderStateEntity* state,
                                        QWidget* parent = nullptr);
// The badge of a state number with the given label; an empty widget of no size without a number.
[[nodiscard]] QWidget* getOrderStateNew(bool isSalesOrder, std::optional<qint64> state,
                                        const std::optional<QString>& label, QWidget* parent = nullptr);

// The name of a payment method as its tooltip and text show it: the fixed names of cash on delivery,
// bank transfer and Apple Pay; for the gateway means 4 and 8 the mean's title and the gateway's name in
// the interface language, those present joined by " - "; empty for any other mean.
[[nodiscard]] QString paymentMethodLabel(std::optional<qint64> paymentMeanId, const PaymentMeanEntity* mean,
                                         const PaymentGatewayEntity* gateway);

struct PaymentMethodOptions {
    const PaymentMeanEntity* paymentMean = nullptr;
    const PaymentGatewayEntity* paymentGetway = nullptr;
    int size = 27;
    bool asText = false;
};
// The mark of a payment method: an icon with its name as tooltip (the gateway's logo when it has one),
// or with `asText` the name as text of that size, on up to two lines where its room is narrow and named
// in its tooltip; an empty widget of no size for other means.
[[nodiscard]] QWidget* getPaymentMethod(std::optional<qint64> paymentMeanId,
                                        PaymentMethodOptions options = {}, QWidget* parent = nullptr);

// The square tile of a built-in method, `size` wide and high, named in its tooltip: cash on delivery (1)
// a green delivery truck with a cash badge, bank transfer (2) an orange bank with an exchange badge. Any
// other mean gives its getPaymentMethod mark at half the size.
[[nodiscard]] QWidget* paymentMethodTile(std::optional<qint64> paymentMeanId, int size = 56,
                                         QWidget* parent = nullptr);
} // namespace AppThemeMarks

// Plan colours in the HSL model.
[[nodiscard]] QColor getSubscriptionColor(const std::optional<QString>& colorHex,
                                          std::optional<qint64> planId);
[[nodiscard]] QColor subscriptionNameColor(const QColor& color);
[[nodiscard]] QColor subscriptionButtonColor(const QColor& color);
[[nodiscard]] QColor subscriptionDarkStop(const QColor& color);
[[nodiscard]] QColor subscriptionLightStop(const QColor& color);

// The country whose flag stands for a currency: its first two letters, except for codes of two letters
// or fewer and those beginning with "X" (metals, special units) or "EU".
[[nodiscard]] std::optional<QString> currencyFlagCountry(const QString& currencyCode);
// The short name of a Gulf country in the interface language; any other code unchanged.
[[nodiscard]] QString countryName(const QString& countryCode);
// The globe that stands for all other countries (the customers of digital products everywhere), drawn as
// a flag of the given size.
[[nodiscard]] QPixmap worldFlag(QSize size);

// A currency's flag box: the flag of its currencyFlagCountry inside a thin grey border, or, for codes
// without one, a grey box holding the code's first letter ("?" for an empty code).
class CurrencyFlagBox : public QWidget {
    Q_OBJECT
public:
    CurrencyFlagBox(const QString& currencyCode, QSize size, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& flagCountry() const { return m_country; }
    // The letter the box shows when there is no flag.
    [[nodiscard]] QString letter() const;
    [[nodiscard]] QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_code; // upper-cased
    std::optional<QString> m_country;
    QSize m_size;
};

struct CurrencyMarkOptions {
    int flagHeight = 12;
    bool flagOnly = false;
    int flagWidth = 18;
    int gap = 4;
};
// A currency's mark: its CurrencyFlagBox, followed `gap` apart by the upper-cased code in small text
// unless `flagOnly`.
[[nodiscard]] QWidget* currencyResolver(const QString& currencyCode, CurrencyMarkOptions options = {},
                                        QWidget* parent = nullptr);

} // namespace velmora
