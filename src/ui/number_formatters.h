#pragma once

// The number input formatters of the amount and count fields.

#include "core/decimal.h"

#include <QString>
#include <QValidator>

#include <optional>

namespace velmora {

// Keeps only the start of the typed text that reads as digits, at most one point and at most three
// decimals (three for every currency): "12.3456" -> "12.345", "1.2.3" -> "1.2", ".5" -> "".
class DecimalFormatter : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    [[nodiscard]] static QString apply(const QString& text);
    State validate(QString& input, int& pos) const override;
};

// Accepts an edit only when the new text is empty or digits only; otherwise the field keeps its text.
class IntFormatter : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A decimal as a merchant types it in an amount, fee or rate field: Western or Arabic-Indic digits, and a
// point, a comma or the Arabic decimal separator as the decimal point ("2,5", "٢٫٥" and "2.5" are one
// number). The characters such a field takes; the value of its text, none for a sign, an exponent, a
// letter or a second point.
[[nodiscard]] QString typedDecimalCharacters();
[[nodiscard]] std::optional<Decimal> readTypedDecimal(const QString& text);

namespace Constants {
// Shared formatter instances for line edits (QLineEdit::setValidator keeps no ownership).
[[nodiscard]] DecimalFormatter* decimalFormatter();
[[nodiscard]] IntFormatter* intFormatter();
// Takes the characters of a typed decimal only (see readTypedDecimal).
[[nodiscard]] QValidator* typedDecimalFormatter();
// As decimalFormatter (the start that reads as digits, one decimal point, at most three decimals), in the
// digits and decimal points readTypedDecimal reads: "9,5" and "٠٫٥" stay as typed.
[[nodiscard]] QValidator* typedThreeDecimalsFormatter();
} // namespace Constants

} // namespace velmora
