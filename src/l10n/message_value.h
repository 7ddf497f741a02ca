#pragma once

// The values a text takes, one type per kind. None has a default, so a call that leaves a named value
// out does not compile; a value is put into the text in its plain form, and the accessors never format
// one (amounts, dates and rates arrive formatted by the screen).

#include <QString>
#include <QtGlobal>

#include <concepts>
#include <type_traits>
#include <utility>

namespace velmora::l10n {

template <class T>
concept TextLike = std::convertible_to<T, QString> && !std::integral<std::remove_cvref_t<T>>;

template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool>;

// An integer, written in decimal digits without grouping; a counted text chooses its form by it.
class IntegerValue {
public:
    template <WholeNumber T>
    IntegerValue(T value) // NOLINT(google-explicit-constructor): {.count = n} reads naturally
        : m_value(qint64(value)) {}

    [[nodiscard]] qint64 value() const { return m_value; }
    [[nodiscard]] QString text() const { return QString::number(m_value); }

private:
    qint64 m_value;
};

// A text, put in as it is.
class TextValue {
public:
    template <TextLike T>
    TextValue(T&& text) // NOLINT(google-explicit-constructor)
        : m_text(std::forward<T>(text)) {}

    [[nodiscard]] const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A value of any kind: an integer in decimal digits, a floating-point number in its shortest exact
// decimal form, a text as it is.
class MessageValue {
public:
    template <WholeNumber T>
    MessageValue(T value) // NOLINT(google-explicit-constructor)
        : m_text(QString::number(value)) {}
    MessageValue(double value); // NOLINT(google-explicit-constructor)
    template <TextLike T>
    MessageValue(T&& text) // NOLINT(google-explicit-constructor)
        : m_text(std::forward<T>(text)) {}

    [[nodiscard]] const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace velmora::l10n
