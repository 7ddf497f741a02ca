#pragma once

// The number input formatters of the amount and count fields.

#include <QString>
#include <QValidator>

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

namespace Constants {
// Shared formatter instances for line edits (QLineEdit::setValidator keeps no ownership).
[[nodiscard]] DecimalFormatter* decimalFormatter();
[[nodiscard]] IntFormatter* intFormatter();
} // namespace Constants

} // namespace velmora
