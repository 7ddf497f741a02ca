#pragma once

// Small pieces the overview pages share: the round icon button of a page's title row and the overview's
// "!" attention mark.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace velmora::overview {

// An icon button drawn in a ButtonStyle (the title rows' add and refresh buttons), white icon.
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
};

// A round mark filled with the colour, its border the colour a third of the way to black, a white "!"
// in the middle; its tooltip says that something important is missing.
class AttentionMark : public QWidget {
    Q_OBJECT
public:
    explicit AttentionMark(QColor color, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] const QColor& color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace velmora::overview
