#pragma once

// What every part of the AI console shares: its texts (English/Arabic pairs written beside the screen,
// no catalog key), the delete question, the write check, the test chat's error texts,
// and the small display components of its tabs. None of them keeps state or calls the backend.

#include "l10n/inline_text.h"
#include "ui/alert_dialogs.h"
#include "ui/chip.h"
#include "ui/confirmed_call.h"
#include "ui/icon_glyph.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;

namespace velmora::net {
class ResultState;
}

namespace velmora::ai {

// The failed answer's text for an error code of the test chat; exact, case-sensitive codes, and
// "Something went wrong." for any other code or none.
[[nodiscard]] QString aiErrorText(const std::optional<QString>& code);

// The answers of the console's delete questions: the red `confirmLabel` ("Delete" by default) and
// "Cancel"; and their icon.
[[nodiscard]] ConfirmWords aiDeleteWords(std::optional<QString> confirmLabel = std::nullopt);
[[nodiscard]] IconGlyph aiDeleteQuestionIcon();

// True (after a success toast with the message) unless the call failed, which the request layer has
// already reported.
bool aiSucceeded(const net::ResultState& response, const QString& message);

// ---- display components: they keep their texts in both languages and follow a change of language.

// A flat card at the top of a tab that explains it: the icon and the wrapping text, tinted with the colour.
class AiIntroCard : public QWidget {
public:
    AiIntroCard(IconGlyph icon, l10n::InlineText text, std::optional<QColor> color = std::nullopt,
                QWidget* parent = nullptr);
    [[nodiscard]] QLabel* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QLabel* m_label;
};

// The empty-list message of a tab: the list state panel's empty state with a large grey icon above the
// text, centred, following the language.
[[nodiscard]] QWidget* aiEmptyState(IconGlyph icon, l10n::InlineText text, QWidget* parent = nullptr);

// Edit (pencil) and delete (bin) icon buttons at the end of an entry.
class AiRowActions : public QWidget {
public:
    AiRowActions(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* editButton() const { return m_edit; }
    [[nodiscard]] QAbstractButton* deleteButton() const { return m_delete; }

private:
    QAbstractButton* m_edit;
    QAbstractButton* m_delete;
};

// A raised white-on-colour push button with an optional leading icon; the console's add, save and
// confirm buttons.
[[nodiscard]] QAbstractButton* aiRaisedButton(const QString& label, const QColor& fill,
                                              std::optional<IconGlyph> icon = std::nullopt,
                                              QWidget* parent = nullptr);

// The raised add button with a plus icon; a press runs the action.
class AiAddButton : public QWidget {
public:
    AiAddButton(l10n::InlineText label, std::function<void()> action, QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* button() const { return m_button; }

private:
    QAbstractButton* m_button;
};

// The small blue-grey pill that marks an entry the platform supplies.
class AiPlatformChip : public DisplayChip {
public:
    explicit AiPlatformChip(QWidget* parent = nullptr);
};

} // namespace velmora::ai
