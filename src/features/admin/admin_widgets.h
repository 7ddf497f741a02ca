#pragma once

// The pieces the store, account and domain settings pages are built of: texts and dividers, a card of
// two parts, a field that only shows a value (with a country's flag in front), a description box, a logo
// picker with its help, the dashboard colour box, a coloured note, the two-button question, and the save
// of the store's profile.

#include "core/color.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QCoroTask>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace velmora {

class CustomColorPicker;
class Panel;
struct CompanyEntity;

namespace media {
class ImagePDFPickerController;
}

namespace admin {

[[nodiscard]] QLabel* wrappedText(const QString& text);
// Small grey text under a field.
[[nodiscard]] QLabel* helpText(const QString& text);
[[nodiscard]] QWidget* horizontalDivider();
// A divider shown only in the narrow layout.
[[nodiscard]] QWidget* narrowDivider();
// A card of two parts: side by side the divider stands between them and is as tall as the taller one;
// one above the other it lies between them.
[[nodiscard]] QWidget* twoPartCard(QWidget* first, QWidget* second, const QString& dividerName = {});
// A disabled field; the flag of `flagCode` stands in front of it when the code has exactly two letters.
[[nodiscard]] QWidget* displayField(const QString& label, const QString& text,
                                    const std::optional<QString>& flagCode, const char* name);
// A multi-line text box under its caption, written in the given direction.
[[nodiscard]] QWidget* descriptionField(const QString& label, const QString& text, const char* name,
                                        Qt::LayoutDirection direction,
                                        std::function<void(const QString&)> changed);
// An image picker, 150 by 150, pictures only, with its help marker; `changed` runs on every pick or removal.
[[nodiscard]] QWidget* pickerWithHelp(const QString& title, const QString& help,
                                      media::ImagePDFPickerController& picker, std::function<void()> changed);
[[nodiscard]] QIcon optionIcon(IconGlyph glyph);
[[nodiscard]] QWidget* noteBox(const QString& text, IconGlyph icon, const QColor& fill,
                               const QColor& iconColour);

// The dashboard colour: the label with its help over a white rounded box holding the swatch. A choice is
// reported and the swatch is drawn again with it.
class ColourBox : public QWidget {
    Q_OBJECT
public:
    ColourBox(const QString& label, const QString& helpTitle, const QString& help, Argb colour,
              std::function<void(Argb)> chosen, QWidget* parent = nullptr);
    [[nodiscard]] Argb colour() const { return m_colour; }
    [[nodiscard]] CustomColorPicker* picker() const { return m_picker; }

private:
    void showSwatch();

    Argb m_colour;
    std::function<void(Argb)> m_chosen;
    Panel* m_box;
    CustomColorPicker* m_picker = nullptr;
};

// The confirming button of a question: "Confirm" in blue unless said otherwise.
struct ConfirmButton {
    QString confirmText;
    std::optional<QColor> confirmColour;
};
// A dismissible question with "Cancel" and "Confirm": true only for "Confirm".
[[nodiscard]] QCoro::Task<bool> confirmWithButtons(QWidget* context, IconGlyph icon, QString title,
                                                   QString text, ConfirmButton confirming = {});

// Sends the store's profile, with a newly picked logo and favicon where there are, under the page's
// loading overlay: true when the server kept it (a refusal has shown why).
[[nodiscard]] QCoro::Task<bool> saveCompanyProfile(QWidget* page, CompanyEntity profile,
                                                   std::optional<QByteArray> logo = std::nullopt,
                                                   std::optional<QByteArray> favicon = std::nullopt);

} // namespace admin
} // namespace velmora
