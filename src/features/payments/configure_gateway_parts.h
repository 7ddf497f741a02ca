#pragma once

// The small pieces the gateway configuration screen is drawn from (only its own sources include this).

#include <QString>

class QLabel;
class QWidget;

namespace velmora::payments::configure_parts {

// The merchant's or the server's text, never read as markup.
[[nodiscard]] QLabel* plainLabel(const QString& text, const QString& name = {});
// A small grey note that wraps.
[[nodiscard]] QLabel* noteLabel(const QString& text, const QString& name = {});
[[nodiscard]] QLabel* headingLabel(const QString& text);
// A heading with its information marker.
[[nodiscard]] QWidget* heading(const QString& title, const QString& tooltipTitle, const QString& tooltipText);
// The description a tooltip panel shows.
[[nodiscard]] QWidget* tooltipText(const QString& text);
[[nodiscard]] QWidget* divider();
[[nodiscard]] QWidget* verticalDivider();
// Draws the widget at the opacity (it stays usable).
void dim(QWidget* widget, qreal opacity);
[[nodiscard]] QWidget* currencyChip(const QString& code);
// An orange note that edits are not saved yet.
[[nodiscard]] QLabel* unsavedNote(const QString& text);

} // namespace velmora::payments::configure_parts
