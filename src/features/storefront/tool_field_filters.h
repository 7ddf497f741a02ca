#pragma once

// The input filter of a whole-number tool whose options let it go below zero: what is typed keeps only
// digits and "-", and of that only the leading run of one optional "-" followed by digits
// ("-12-3" -> "-12", "a-5b" -> "-5", "--4" -> "-").

#include <QValidator>

namespace velmora::storefront {

[[nodiscard]] QString negativeWholeNumberText(const QString& typed);

class NegativeIntFormatter final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace velmora::storefront
