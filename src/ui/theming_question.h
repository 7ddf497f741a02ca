#pragma once

// The yes/no question of the storefront's design pages: a sheet of its own width over the page (not the
// plain question's band across the window), the question at its start and a red "Yes" and a blue "No" at
// its foot.

#include "ui/icon_glyph.h"
#include "ui/question.h"

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

class AlertDialog;

// The answers of a design page's question, for an awaited `confirm`.
[[nodiscard]] ConfirmWords themingConfirmWords();

// The question; `onYes` runs once it has closed on "yes". Nothing when the context is gone.
AlertDialog* themingQuestion(QWidget* context, IconGlyph icon, const QString& message, const QString& title,
                             std::function<void()> onYes);

} // namespace velmora
