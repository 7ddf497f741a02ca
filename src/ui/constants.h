#pragma once

// Small pieces that many screens use the same way: the number input formatters, the two date-and-time
// display formats, the page frame's cross-fade, the date picker's frame, file extensions of photo
// uploads and the tests of the store's country.

#include "models/commerce/product_records.h"
#include "ui/look.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QValidator>

#include <chrono>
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

// A date-and-time display pattern with Latin digits and English separators in every interface language.
class DateTextFormat {
public:
    explicit DateTextFormat(QString pattern)
        : m_pattern(std::move(pattern)) {}
    [[nodiscard]] QString format(const QDateTime& value) const;
    [[nodiscard]] const QString& pattern() const { return m_pattern; }

private:
    QString m_pattern;
};

enum class CountryTier { all, supported, targeting };
// The tier number the country list call sends: the position plus one.
[[nodiscard]] int countryTierNumber(CountryTier tier);
[[nodiscard]] QString toString(CountryTier tier); // "CountryTier.all"

namespace Constants {
// Shared formatter instances for line edits (QLineEdit::setValidator keeps no ownership).
[[nodiscard]] DecimalFormatter* decimalFormatter();
[[nodiscard]] IntFormatter* intFormatter();
// "HH:mm - yyyy/MM/dd" when the interface language was Arabic at its first use, "yyyy/MM/dd - HH:mm"
// otherwise; chosen once per run.
[[nodiscard]] const DateTextFormat& formatter();
[[nodiscard]] QString formatterPattern(bool arabicInterface);
// Date above time, for the wallet's table.
[[nodiscard]] const DateTextFormat& formatterWithLine();

inline constexpr std::chrono::milliseconds animatedSwitcherDuration{look::animatedSwitcherMs};

// The date-and-time picker dialog's frame.
using look::pickDateCornerRadius;
using look::pickDateMaxHeight;
using look::pickDateMaxWidth;
using look::pickDatePadding;

[[nodiscard]] bool isOmaniStore();
[[nodiscard]] bool isSaudiStore();
} // namespace Constants

// The file extension sent with a photo upload: the original file name's, else the kind the bytes
// begin with, else "jpg".
[[nodiscard]] QString getExtension(const std::optional<QString>& originalFileName, const QByteArray& bytes);
[[nodiscard]] QString getExtension(const MediaEntity& media);

} // namespace velmora
