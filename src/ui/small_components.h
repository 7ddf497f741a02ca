#pragma once

// Small recurring details of the pages: section header, self-shrinking text, the currency sign beside
// amounts, and the active/inactive mark.

#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

class FitTextLabel;

// "OMR" and "SAR" (any case) as the rial and riyal signs; any other code as its upper-case text at
// 0.85 of the size. Without a colour the sign takes the surrounding text colour (black outside any).
class CurrencySymbol : public QWidget {
    Q_OBJECT
public:
    CurrencySymbol(const QString& code, qreal size, std::optional<QColor> color = std::nullopt,
                   QWidget* parent = nullptr);
    [[nodiscard]] bool drawsGlyph() const { return !m_path.isEmpty(); }
    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] QColor shownColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_code;
    qreal m_size;
    std::optional<QColor> m_color;
    QString m_viewBox;
    QString m_path;
};

// A green tick or a red cross on a light disc; 0.7 of the size in windows narrower than 700.
class ActiveIcon : public QWidget {
    Q_OBJECT
public:
    ActiveIcon(bool active, qreal size, QWidget* parent = nullptr);
    [[nodiscard]] qreal shownSize() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_active;
    qreal m_size;
};

// Text that shrinks down to 8 to fit its lines; centred in wide windows unless an alignment is given.
class CustomText : public QWidget {
    Q_OBJECT
public:
    CustomText(const QString& text, std::optional<Qt::Alignment> alignment = std::nullopt,
               std::optional<int> maxLines = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] FitTextLabel* label() const { return m_label; }
    [[nodiscard]] Qt::Alignment shownAlignment() const;

private:
    void apply();
    std::optional<Qt::Alignment> m_alignment;
    FitTextLabel* m_label;
};

// A section header: grey icon, a short divider, the grey title (shrinking to 12) with an optional glow,
// and an optional help tooltip.
class Header : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString tooltipTitle;
        QWidget* tooltipDescription = nullptr;
        int startSpace = look::headerStart;
        int gapAfterTitle = look::headerGapAfterTitle;
        bool glow = true;
    };
    Header(const QString& title, IconGlyph icon, Options options, QWidget* parent = nullptr);
    Header(const QString& title, IconGlyph icon, QWidget* parent = nullptr)
        : Header(title, icon, Options{}, parent) {}
    [[nodiscard]] FitTextLabel* title() const { return m_title; }
    [[nodiscard]] QWidget* tooltip() const { return m_tooltip; }

private:
    FitTextLabel* m_title;
    QWidget* m_tooltip = nullptr;
};

} // namespace velmora
