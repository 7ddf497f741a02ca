#pragma once

// One line of text that ends with an ellipsis where its room ends, rather than widening what holds it (a
// list's row, a dialog). `text()` stays the whole text; only the painting cuts it. Style sheet colours
// and the label's alignment apply as to any label, except that it stands on the side where the page's
// lines start whatever its text's language (a merchant's Arabic name on an English page stays beside
// what it names).
//
//     auto* email = new ElidedLabel(customer.email, row);

#include <QLabel>

namespace velmora {

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    // As narrow as its row makes it; as tall as one line.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora
