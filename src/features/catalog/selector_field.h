#pragma once

// The read-only choice line of a form: the caption of one property, what has been chosen for it (or a
// placeholder), its picture or an icon, and one button that opens whatever picker the form wires to it.
// The form stores the answer and shows it again with setChoice.

#include "ui/icon_glyph.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace velmora {

class FitTextLabel;
class IconView;

namespace catalog {

class SelectorField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::optional<QString> value; // blank: nothing is chosen
        QString placeholder;
        IconGlyph icon;
        std::optional<QString> imageUrl;
        std::function<void()> onTap;
    };
    explicit SelectorField(Options options, QWidget* parent = nullptr);

    // Shows another choice (the form's answer from its picker).
    void setChoice(std::optional<QString> value, std::optional<QString> imageUrl);
    void setLabel(const QString& label);
    void setPlaceholder(const QString& placeholder);

    [[nodiscard]] std::optional<QString> value() const { return m_options.value; }
    [[nodiscard]] bool hasValue() const;
    [[nodiscard]] bool hasImage() const;
    [[nodiscard]] QAbstractButton* actionButton() const { return m_button; }
    [[nodiscard]] FitTextLabel* valueLabel() const { return m_text; }
    // The leading square's icon, hidden while a picture shows.
    [[nodiscard]] IconView* iconView() const { return m_icon; }
    [[nodiscard]] bool showsPicture() const { return !m_picture.isNull(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    void loadPicture();

    Options m_options;
    QWidget* m_square;
    IconView* m_icon;
    FitTextLabel* m_caption;
    FitTextLabel* m_text;
    QAbstractButton* m_button;
    QPixmap m_picture;
    quint64 m_pictureSerial = 0;
    bool m_pictureFailed = false;
};

} // namespace catalog
} // namespace velmora
