#pragma once

// The dashboard's uniform buttons. SubmitButton (always) and ActionButton (when it requires edit)
// carry the read-only rule for team members: on a view-only page they are disabled and explain why.

#include "ui/app_theme.h"
#include "ui/focus_mark.h"
#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class QPushButton;

namespace velmora {

class FitTextLabel;

// A dialog's flat button of coloured text: no frame, the dialog text-button padding, a pointing hand;
// `shadeOnHover` lays the faint hover shade under it.
[[nodiscard]] QPushButton* dialogTextButton(const QString& text, const QColor& color, const QFont& font,
                                            bool shadeOnHover = false, QWidget* parent = nullptr);

// The wide primary button of a page or editor. Window below 700 wide: full width, 50 high, corners 6,
// 15 below it, label 20; wider: its natural size with corners 20. A colour that names a palette slot
// (`&DashboardPalette::color1`) follows the merchant colour.
class SubmitButton : public QAbstractButton {
    Q_OBJECT
public:
    SubmitButton(const QString& label, std::function<void()> action, bool enabled,
                 std::optional<ThemeColor> color = std::nullopt, QWidget* parent = nullptr);

    void setActionEnabled(bool enabled);
    // Reads the page's rights and the window width again (also done on every show and resize).
    void refresh();

    [[nodiscard]] QRect buttonRect() const { return contentsRect(); }
    [[nodiscard]] int cornerRadius() const;
    [[nodiscard]] bool portrait() const { return m_portrait; }
    [[nodiscard]] FitTextLabel* label() const { return m_label; }
    [[nodiscard]] QColor background() const { return m_color.resolve(); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_action;
    bool m_enabled;
    ThemeColor m_color;
    bool m_portrait = false;
    FitTextLabel* m_label;
};

// The small round icon button of list rows, table cells and title rows. Reached by the keyboard it wears
// a ring in its icon's colour, so that Space or Enter is seen to press it (a click gives it none).
class ActionButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QString title;
        bool isEnabled = true;
        QString disabledTooltip;
        bool requiresEdit = false;
        int size = look::actionButtonSize;
        int iconSize = look::actionButtonIconSize;
    };
    ActionButton(ThemeColor iconColor, IconGlyph icon, std::function<void()> action, Options options,
                 QWidget* parent = nullptr);
    ActionButton(ThemeColor iconColor, IconGlyph icon, std::function<void()> action,
                 QWidget* parent = nullptr)
        : ActionButton(std::move(iconColor), icon, std::move(action), Options{}, parent) {}

    void refresh();
    // A new title after a language change (the tooltip while the button is active).
    void setTitle(const QString& title);
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] QColor shownIconColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ThemeColor m_iconColor;
    IconGlyph m_icon;
    std::function<void()> m_action;
    Options m_options;
    bool m_active = true;
    bool m_portrait = false;
    KeyboardFocusMark m_focusMark{this};
};

// An icon button drawn in a ButtonStyle (the title rows' add and refresh buttons), white icon; reached by
// the keyboard it wears a white ring inside its face.
class StyledIconButton : public QAbstractButton {
    Q_OBJECT
public:
    StyledIconButton(const ButtonStyle& style, IconGlyph icon, qreal iconSize, std::function<void()> action,
                     QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonStyle m_style;
    IconGlyph m_icon;
    qreal m_iconSize;
    KeyboardFocusMark m_focusMark{this};
};

} // namespace velmora
