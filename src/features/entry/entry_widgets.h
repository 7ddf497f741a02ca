#pragma once

// The sign-in screen's own controls: the round corner buttons, the wide rounded form buttons, the
// two-tab bar and the service cards of the sign-up form.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QAbstractButton>
#include <QPixmap>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace velmora {
class FitTextLabel;
}

namespace velmora::entry {

// A 55-pixel circle in a palette colour with a white icon or a short text in its middle.
class RoundButton : public QAbstractButton {
    Q_OBJECT
public:
    RoundButton(std::optional<IconGlyph> icon, qreal iconSize, QWidget* parent = nullptr);
    void setFill(ThemeColor fill);
    [[nodiscard]] QColor fill() const { return m_fill.resolve(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<IconGlyph> m_icon;
    qreal m_iconSize;
    ThemeColor m_fill;
    QPixmap m_picture;
    QString m_pictureLook; // what the picture shows: colour, text, size
};

// A full-width button 55 high with fully rounded ends and a slight lift.
class PillButton : public QAbstractButton {
    Q_OBJECT
public:
    // The colour is read each time the button draws, so it follows the merchant colour.
    PillButton(ThemeColor fill, QWidget* parent = nullptr);
    [[nodiscard]] QColor fill() const { return m_fill.resolve(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_fill;
};

// "Sign In" and "Sign Up": the chosen tab framed in the main colour; each label springs in when shown
// and when chosen.
class LoginTabBar : public QWidget {
    Q_OBJECT
public:
    explicit LoginTabBar(QWidget* parent = nullptr);
    void setTexts(const QString& signIn, const QString& signUp);
    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const { return m_index; }
    // Replays a label's entrance from this share of its course.
    void replay(int index, qreal from);
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void tabTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QRectF tabRect(int index) const;

    QString m_texts[2];
    int m_index = 0;
    qreal m_scale[2] = {0, 0};
    QVariantAnimation* m_animations[2] = {nullptr, nullptr};
};

// One of the two services a new account can start with.
class ServiceCard : public QAbstractButton {
    Q_OBJECT
public:
    ServiceCard(IconGlyph icon, QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& information);
    void setSelected(bool selected);
    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildTooltip();

    IconGlyph m_icon;
    QString m_title;
    QString m_information;
    bool m_selected = false;
    qreal m_look = 0; // 0 not selected .. 1 selected, animated
    QVariantAnimation* m_change;
    QWidget* m_tooltip = nullptr;
};

// The darker main colour of the sign-up buttons and the chosen card (each channel less 51).
[[nodiscard]] ThemeColor signUpColour();

// Lets the widgets appear one after another, each fading in while it slides into place from `shift`
// pixels to the side (positive: from the right).
void staggeredEntrance(const QList<QWidget*>& items, int shift, int durationMs, int stepMs);

} // namespace velmora::entry
