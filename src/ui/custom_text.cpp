#include "ui/custom_text.h"

#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/look.h"
#include "ui/window_watch.h"

#include <QHBoxLayout>

namespace velmora {

CustomText::CustomText(const QString& text, std::optional<Qt::Alignment> alignment,
                       std::optional<int> maxLines, QWidget* parent)
    : QWidget(parent)
    , m_alignment(alignment)
    , m_label(new FitTextLabel(text, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_label->setMinimumFontSize(look::customTextMinimumSize);
    m_label->setMaxLines(maxLines.value_or(0));
    onWindowResized(this, [this] { apply(); });
    apply();
}

Qt::Alignment CustomText::shownAlignment() const {
    if (m_alignment) return *m_alignment;
    return isLandscape(this) ? Qt::AlignCenter : (Qt::AlignLeading | Qt::AlignVCenter);
}

void CustomText::apply() {
    m_label->setAlignment(shownAlignment());
}

} // namespace velmora

#include "moc_custom_text.cpp"
