#include "ui/section_header.h"

#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/tooltips.h"

#include <QHBoxLayout>

namespace velmora {

Header::Header(const QString& title, IconGlyph icon, Options options, QWidget* parent)
    : QWidget(parent)
    , m_title(new FitTextLabel(title, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(options.startSpace);
    row->addWidget(new IconView(icon, look::headerIconSize, look::greyText, this));
    row->addSpacing(look::headerGap);
    auto* divider = new QWidget(this);
    divider->setFixedSize(look::dividerThickness, look::headerDividerHeight);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::dividerLine)));
    row->addWidget(divider);
    row->addSpacing(look::headerGap);
    m_title->setFont(look::headerTitleFont());
    m_title->setColor(look::greyText);
    m_title->setMinimumFontSize(look::headerTitleMinimumSize);
    if (options.glow) m_title->setTextShadow(look::greyGlow, {0, 0}, look::headerGlowBlur);
    row->addWidget(m_title, 1);
    row->addSpacing(options.gapAfterTitle);
    if (!options.tooltipTitle.isEmpty() && options.tooltipDescription) {
        m_tooltip = new WidgetTooltip(options.tooltipDescription, options.tooltipTitle, {}, this);
        row->addWidget(m_tooltip);
    }
}

} // namespace velmora

#include "moc_section_header.cpp"
