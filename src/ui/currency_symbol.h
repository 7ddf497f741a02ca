#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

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

} // namespace velmora
