#pragma once

// The formatting controls above a rich text editor: 31 controls (buttons, drop-down menus and the gaps
// between groups) wrapped onto lines as the width requires, always left to right. They read the
// controller's ready flag and the formatting at the caret, send the page's commands through exec and open
// the address prompt, the colour palette and the HTML code dialog, each through withPopup.

#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace velmora::richeditor {

class RichEditorController;
class ToolbarControl;

class RichEditorToolbar : public QWidget {
    Q_OBJECT
public:
    explicit RichEditorToolbar(RichEditorController* controller, QWidget* parent = nullptr);

    // Every control in order, the gaps included (31).
    [[nodiscard]] const QList<QWidget*>& controls() const { return m_controls; }
    // The button or menu face with this object name ("bold", "fontSize", "table", ...).
    [[nodiscard]] QAbstractButton* control(const QString& name) const;

    // "#" and the six hexadecimal digits of red, green and blue in lower case.
    [[nodiscard]] static QString hex(const QColor& color);
    // The sixteen colours of the palette, in order.
    [[nodiscard]] static const QList<QColor>& paletteColors();

    // The items of the menus as they are now: value and caption.
    [[nodiscard]] QList<QPair<QString, QString>> tableItems() const;

private:
    using Items = QList<QPair<QString, QString>>;

    ToolbarControl* button(const QString& name, char32_t icon, std::function<bool()> active,
                           std::function<void()> action, std::function<bool()> enabled = {});
    ToolbarControl* menu(const QString& name, std::optional<char32_t> icon, std::function<QString()> label,
                         std::function<Items()> items, std::function<void(const QString&)> action);
    void gap();
    void refresh();

    QCoro::Task<> openMenu(ToolbarControl* face, Items items, std::function<void(const QString&)> action);
    QCoro::Task<> pickColor(QString title, QString setCommand, QString unsetCommand);
    QCoro::Task<> editLink();
    QCoro::Task<> insertImage();
    QCoro::Task<> editHtml();
    void align(const QString& value);

    RichEditorController* m_controller;
    QList<QWidget*> m_controls;
    QList<ToolbarControl*> m_faces;
};

// Why an address typed into a prompt cannot be used, in the interface language; none when it can.
using AddressRefusal = std::function<std::optional<QString>(const QString& address)>;

// A link's address: web, mail, telephone and relative ones are taken (an empty one removes the link).
[[nodiscard]] std::optional<QString> linkRefusal(const QString& address);
// A picture's address: those of a link, and a PNG, JPEG, GIF or WebP picture written in as data.
[[nodiscard]] std::optional<QString> imageRefusal(const QString& address);

// The one-line address prompt under the icon: Apply (or Enter) answers the field's text trimmed, or,
// when `refusal` gives a reason, shows it and stays open; the remove caption (when given) answers an
// empty text, Cancel or dismissing nothing.
[[nodiscard]] QCoro::Task<std::optional<QString>> textPromptDialog(QWidget* context, QString title,
                                                                   IconGlyph icon, QString initialText,
                                                                   std::optional<QString> removeLabel,
                                                                   AddressRefusal refusal = {});

// The HTML code editor: Apply answers the text exactly as typed, Cancel or dismissing nothing.
[[nodiscard]] QCoro::Task<std::optional<QString>> htmlCodeDialog(QWidget* context, QString html);

// The sixteen swatches: a swatch answers its colour (hex), Default an empty text, Cancel nothing.
[[nodiscard]] QCoro::Task<std::optional<QString>> colorPaletteDialog(QWidget* context, QString title);

} // namespace velmora::richeditor
