#pragma once

// The building blocks every step of the ad creator is made of: the section card (plain, or in the look
// of the creator's AI cards), the amber warning strip, the step heading, the outlined input that reports
// only what the person typed, the segmented choice, the creator's buttons and the picture tile.

#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QValidator;

namespace velmora {
struct ButtonLook;
struct ChipStyle;
} // namespace velmora

namespace velmora::ads {

enum class AdButtonKind { outlined, filled, green, text };

// The creator's look of a kind (a screen sets its own colour on it).
[[nodiscard]] ButtonLook adButtonLook(AdButtonKind kind);

[[nodiscard]] QPushButton* adButton(const QString& text, std::function<void()> action,
                                    AdButtonKind kind = AdButtonKind::outlined,
                                    std::optional<IconGlyph> icon = std::nullopt, QWidget* parent = nullptr);
// A small round icon button with its tooltip.
[[nodiscard]] QPushButton* adIconButton(IconGlyph icon, const QString& tooltip, std::function<void()> action,
                                        QWidget* parent = nullptr);

// A chip that is chosen or not, with an optional icon; a press runs the action.
[[nodiscard]] QAbstractButton* adChoiceChip(const QString& text, bool chosen, std::function<void()> action,
                                            std::optional<IconGlyph> icon = std::nullopt);
// A check box with a wrapping text beside it; ticking the box or tapping the text reports the new value.
[[nodiscard]] QWidget* adCheckRow(const QString& text, bool checked, std::function<void(bool)> toggle);

// A holder whose content `build` makes again each time the refresher it adds to `refreshers` runs; the
// old content leaves the holder at once and goes once the event that asked for it is over.
[[nodiscard]] QWidget* adRebuilt(std::function<QWidget*()> build, QList<std::function<void()>>& refreshers);
// The name of the control under `root` that has the keyboard (its own name, else the nearest named
// holder's), and giving the keyboard back to the control of that name once the part was built again, so
// that a press that rebuilds the step does not throw the keyboard out of it.
[[nodiscard]] QString adFocusName(const QWidget* root);
void adRestoreFocus(QWidget* root, const QString& name);
// Runs every refresher of a list (a refresher may change the list).
void adRunAll(const QList<std::function<void()>>& refreshers);

// A wrapping label in the creator's body type.
[[nodiscard]] QLabel* adLabel(const QString& text, std::optional<QColor> color = std::nullopt,
                              bool bold = false, QWidget* parent = nullptr);

// The full-width section card; with a title, a title row above the child (title, grey one-line hint,
// trailing control).
[[nodiscard]] QWidget* adBox(QWidget* child, const QString& title = {}, const QString& hint = {},
                             QWidget* trailing = nullptr, bool ai = false);
// A card of one colour without a title (the budget step's expectation and payment boxes).
[[nodiscard]] QWidget* adTintedBox(QWidget* child, const QColor& fill, const QColor& border);
[[nodiscard]] QWidget* adWarn(const QString& text, QWidget* action = nullptr);
// A widget with a column without margins for parts drawn afresh, `gap` apart.
[[nodiscard]] QWidget* adColumn(int gap);
// Empties a column drawn afresh (and the rows in it): its widgets leave the page at once and are deleted
// once the events of now are handled.
void adClearColumn(QLayout* column);
[[nodiscard]] QWidget* adH1(const QString& title, const QString& subtitle);

// An outlined dense input with an optional label above and suffix at its end. `edited` reports every
// change typed or pasted by the person, never a text set by the program.
class AdField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString hint;
        QString suffix;
        int maxLength = 0; // 0: no limit
        int lines = 1;     // more than one: a multi-line input that tall
        bool showCounter = false;
        QValidator* validator = nullptr; // owned by the field
    };
    AdField(const QString& text, Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] QLineEdit* lineEdit() const { return m_line; }
    [[nodiscard]] QPlainTextEdit* textEdit() const { return m_multi; }
    // The input that takes the keyboard.
    [[nodiscard]] QWidget* input() const;

signals:
    void edited(const QString& text);

private:
    void showCount();

    Options m_options;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_counter = nullptr;
    bool m_setting = false;
};

// Segments of which exactly one is chosen; choosing another runs the action with its value.
class AdSegments : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString value;
        QString label;
        std::optional<IconGlyph> icon;
        bool enabled = true;
    };
    AdSegments(QList<Segment> segments, const QString& current, std::function<void(const QString&)> choose,
               QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* button(const QString& value) const;

private:
    QList<QPair<QString, QAbstractButton*>> m_buttons;
};

// A picture tile: the picture at its address (web addresses only) cropped to fill with rounded corners,
// light grey while it loads or when it cannot; without an address a "+" tile (or the given icon and
// caption). A chosen tile has the blue border.
class AdTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> address;
        QSize size;
        bool chosen = false;
        IconGlyph emptyIcon = solidIcon(0x2B);
        QString caption;
        QColor fill;
    };
    AdTile(Options options, std::function<void()> action, QWidget* parent = nullptr);
    [[nodiscard]] const Options& options() const { return m_options; }
    [[nodiscard]] QSize sizeHint() const override { return m_options.size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options m_options;
    QImage m_picture;
};

// A range of whole numbers chosen with two thumbs. Dragging (or the arrow keys on the focused thumb)
// reports each move; letting go reports the release apart, so a costly follow-up waits for it.
class AdRangeSlider : public QWidget {
    Q_OBJECT
public:
    AdRangeSlider(int minimum, int maximum, int low, int high, QWidget* parent = nullptr);
    [[nodiscard]] int low() const { return m_low; }
    [[nodiscard]] int high() const { return m_high; }
    void setRange(int low, int high);
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void moved(int low, int high);
    void released(int low, int high);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] qreal xOf(int value) const;
    [[nodiscard]] int valueAt(qreal x) const;
    void moveThumb(bool high, int value);

    int m_minimum;
    int m_maximum;
    int m_low;
    int m_high;
    bool m_dragHigh = false;
    bool m_dragging = false;
    bool m_keyHigh = false;
};

// The creator's chips (chosen places): blue text on a light blue fill.
[[nodiscard]] ChipStyle adChipStyle();

} // namespace velmora::ads
