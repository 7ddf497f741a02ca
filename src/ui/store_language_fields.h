#pragma once

// The two language choosers of the settings pages. The store's languages: its main language, which is
// fixed, and a box for showing the store in the other language too. The merchant's notifications
// language: Arabic or English. Neither keeps a value of its own: a choice goes to the caller, which
// stores it and hands the value back (setHasSecond, setValue).

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace velmora {

class FitTextLabel;
class WidgetTooltip;

// "en" for exactly "en", "ar" for anything else (nothing included).
[[nodiscard]] QString notificationsLanguageOf(const std::optional<QString>& value);

class StoreLanguagesField : public QWidget {
    Q_OBJECT
public:
    // `onSecondChanged` gets the box's new value; the box shows `hasSecond` until setHasSecond.
    StoreLanguagesField(std::function<void(bool)> onSecondChanged, QMargins padding,
                        std::optional<QString> primary, bool hasSecond, QWidget* parent = nullptr);
    void setHasSecond(bool hasSecond);
    [[nodiscard]] QCheckBox* secondBox() const { return m_second; }
    [[nodiscard]] FitTextLabel* mainLine() const { return m_main; }

private:
    void retranslate();

    std::function<void(bool)> m_onSecondChanged;
    std::optional<QString> m_primary;
    bool m_hasSecond;
    FitTextLabel* m_main;
    QCheckBox* m_second;
};

class NotificationsLanguageField : public QWidget {
    Q_OBJECT
public:
    NotificationsLanguageField(std::function<void(const QString&)> onChanged,
                               const std::optional<QString>& value, QMargins padding = {10, 5, 10, 5},
                               QWidget* parent = nullptr);
    void setValue(const std::optional<QString>& value);
    [[nodiscard]] QString value() const { return m_value; }
    // "ar" or "en".
    [[nodiscard]] QRadioButton* option(const QString& code) const;

private:
    void retranslate();

    std::function<void(const QString&)> m_onChanged;
    QString m_value;
    FitTextLabel* m_title;
    WidgetTooltip* m_tooltip;
    QLabel* m_tooltipText;
    QRadioButton* m_arabic;
    QRadioButton* m_english;
};

} // namespace velmora
