#pragma once

// The dashboard's one single-value input: a white rounded box with a soft shadow, an optional icon
// column at the start, the input, and a small caption above the box. The page keeps its reading
// direction, but the typed text takes the direction of its own first strong letter and stays on the
// page's side: an English name typed on an Arabic page runs left to right, aligned to the right.

#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QValidator;

namespace velmora {

class FitTextLabel;
class IconView;

struct FieldDirections {
    Qt::LayoutDirection outer; // icon column, input and suffix are laid out in this direction
    Qt::LayoutDirection input; // the letters run in this direction
    Qt::Alignment alignment;   // absolute side of the text inside the input
};

// `textAlign` is Qt::AlignLeading (start), Qt::AlignTrailing (end), centre or justify.
[[nodiscard]] FieldDirections fieldDirections(Qt::LayoutDirection page,
                                              std::optional<Qt::LayoutDirection> textDirection, bool forceLtr,
                                              std::optional<Qt::LayoutDirection> content,
                                              Qt::Alignment textAlign);

// Raised: the white box with its soft shadow. Outlined: the messaging screens' dense box drawn with a
// thin outline (thicker in the theme colour while it has the keyboard), its caption above the box.
enum class FieldStyle { Raised, Outlined };

class CustomTextField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        FieldStyle style = FieldStyle::Raised;
        QString label;
        qreal labelFontSize = look::fieldLabelSize;
        int labelStart = look::fieldLabelStart;
        int labelTop = look::fieldLabelTop;
        QString hint;
        // Nothing removes the icon column and its divider.
        std::optional<IconGlyph> icon = solidIcon(0xF031);
        qreal iconSize = look::fieldIconSize;
        QValidator* inputFormatter = nullptr;
        bool enabled = true;
        bool readOnly = false;
        qreal readOnlyOpacity = look::fieldReadOnlyOpacity;
        QColor shadowColor = look::fieldShadow;
        int height = look::fieldHeight;
        qreal borderRadius = look::fieldRadius;
        QWidget* prefix = nullptr; // before the input, at its start in either direction
        QWidget* suffix = nullptr;
        QWidget* tooltip = nullptr;
        std::function<void(const QString&)> onSubmitted;
        std::function<void(const QString&)> onChanged;
        QMargins innerMargin{look::fieldMarginStart, look::fieldMarginTop, look::fieldMarginEnd,
                             look::fieldMarginBottom}; // start, top, end, bottom
        QMargins outerPadding{0, look::fieldPaddingTop, 0, look::fieldPaddingBottom};
        bool obscure = false;
        QColor labelColor = look::fieldLabel;
        Qt::Alignment textAlign = Qt::AlignLeading;
        bool compact = false;
        bool forceLtr = false;
        std::optional<Qt::LayoutDirection> textDirection;
        QColor fillColor = look::white;
        std::optional<qreal> fontSize;
        QString text;
    };

    explicit CustomTextField(Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] QLineEdit* input() const { return m_input; }
    [[nodiscard]] FitTextLabel* caption() const { return m_caption; }
    // A new label after a language change: the caption, and the placeholder when it shows the label.
    void setLabel(const QString& label);
    // The least width of the field at which its caption is drawn whole at its own size (0: none).
    [[nodiscard]] int wholeCaptionWidth() const;
    [[nodiscard]] QWidget* area() const { return m_area; }
    // The red outline of a refused value, until the value is set right.
    void setError(bool error);
    [[nodiscard]] bool hasError() const;
    [[nodiscard]] IconView* icon() const { return m_icon; }
    [[nodiscard]] const Options& options() const { return m_options; }
    // The opacity the field's area is drawn at (the caption is never dimmed).
    [[nodiscard]] qreal areaOpacity() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyDirections();
    [[nodiscard]] Qt::LayoutDirection pageDirection() const;

    Options m_options;
    QWidget* m_area;
    QWidget* m_box;
    QLineEdit* m_input;
    IconView* m_icon = nullptr;
    FitTextLabel* m_caption = nullptr;
    bool m_applying = false;
};

// The options of an outlined field: the outline and its radius, the dense height, no icon column, the
// caption above the box (no room is kept for one when `label` is empty).
[[nodiscard]] CustomTextField::Options outlinedField(QString label = {}, QString hint = {});

} // namespace velmora
