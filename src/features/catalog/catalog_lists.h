#pragma once

// What the catalog's screens share beside the list page (navigation/list_page.h): the pictures of
// products and rows, a row's round button and the table height of the editors' tables, the record
// with an id, and the editor's scrolled form with its Submit.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace velmora {

class ActionButton;
class ResponsiveTable;
struct ProductEntity;

namespace catalog {

// A row's picture (the red missing-image icon without one), `width` wide; a click on a picture opens it
// full-window.
[[nodiscard]] QWidget* rowPictureCell(const std::optional<QString>& address, qint64 id, int width);
// The address of the product's first photo (empty without one).
[[nodiscard]] QString firstPhotoAddress(const ProductEntity& product);
// A small square picture from its address, `side` wide and decoded at `decodeWidth`: fitted inside, or
// cropped to fill with `cover`; the red missing-image icon (`missingSize`) without one.
[[nodiscard]] QWidget* squarePicture(const QString& address, int side, int decodeWidth, bool cover,
                                     qreal missingSize);
// Opens the picture at the address full-window (nothing without an address).
void openPicture(const std::optional<QString>& address, std::optional<qint64> photoId = std::nullopt);

// A row's round button; `requiresEdit`: disabled with the permission text for a member who may only
// view the page.
[[nodiscard]] ActionButton* rowButton(ThemeColor colour, IconGlyph icon, std::function<void()> action,
                                      const QString& title, bool requiresEdit, const QString& name);
// An editor's table as tall as its rows in the wide form; the cards take the page below it.
void fitTableHeight(ResponsiveTable* table, int rows, int rowHeight, int headingHeight);
// Runs `action` whenever the widget changes size (a table's columns share its width as laid out).
void onResized(QWidget* widget, std::function<void()> action);

// An editor's form: the column of its fields, padded, inside a scroll area on the page's ground.
struct EditorForm {
    QWidget* form = nullptr;
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = nullptr;
};
[[nodiscard]] EditorForm editorForm();

} // namespace catalog
} // namespace velmora
