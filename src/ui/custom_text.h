#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

class FitTextLabel;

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

} // namespace velmora
