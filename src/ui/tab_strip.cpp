#include "ui/tab_strip.h"

#include <QEvent>

namespace velmora {

namespace tab_strip {

QString sheet(const TabStripStyle& style, Qt::LayoutDirection direction) {
    const QString chosen = look::css(style.chosen.resolve());
    // Every tab as tall as the chosen one: under a tab not chosen its line, or room for the underline.
    QString below = QStringLiteral("none");
    if (style.line.isValid())
        below = QStringLiteral("1px solid %1").arg(look::css(style.line));
    else if (style.indicator > 0)
        below = QStringLiteral("%1px solid transparent").arg(style.indicator);
    QString tab = QStringLiteral("QTabBar::tab { color: %1; background: transparent; border: none; "
                                 "border-bottom: %2; padding: %3px %4px; }")
                      .arg(look::css(style.text.resolve()), below)
                      .arg(style.paddingY)
                      .arg(style.paddingX);
    if (style.tabHeight > 0)
        tab.insert(tab.size() - 1, QStringLiteral("min-height: %1px; ").arg(style.tabHeight));
    QString ends;
    if (style.inset > 0) {
        // Half the inset on each side of a tab, the whole of it at the ground's two ends: the first
        // tab's end is its right one in a right-to-left strip.
        tab.insert(tab.size() - 1,
                   QStringLiteral("margin: %1px %2px; ").arg(style.inset).arg(style.inset / 2));
        const bool rtl = direction == Qt::RightToLeft;
        ends =
            QStringLiteral(" QTabBar::tab:first { margin-%1: %3px; } QTabBar::tab:last { margin-%2: %3px; }")
                .arg(rtl ? QStringLiteral("right") : QStringLiteral("left"),
                     rtl ? QStringLiteral("left") : QStringLiteral("right"))
                .arg(style.inset);
    }
    QString selected = QStringLiteral("QTabBar::tab:selected { color: %1;").arg(chosen);
    if (style.indicator > 0)
        selected += QStringLiteral(" border-bottom: %1px solid %2;").arg(style.indicator).arg(chosen);
    if (style.chosenFill)
        selected +=
            QStringLiteral(" background: %1; color: %2; border-radius: %3px;")
                .arg(look::css(style.chosenFill->resolve()),
                     look::css(style.chosenText.isValid() ? style.chosenText : style.chosen.resolve()))
                .arg(style.radius);
    if (style.boldChosen) selected += QStringLiteral(" font-weight: 600;");
    if (style.chosenWeight > 0) selected += QStringLiteral(" font-weight: %1;").arg(style.chosenWeight);
    QString strip;
    if (style.ground.isValid())
        strip = QStringLiteral("QTabBar { background: %1; border: 1px solid %2; border-radius: %3px; } ")
                    .arg(look::css(style.ground),
                         look::css(style.groundBorder.isValid() ? style.groundBorder : style.ground))
                    .arg(style.groundRadius >= 0 ? style.groundRadius : style.radius);
    return strip + tab + ends + QLatin1Char(' ') + selected + QStringLiteral(" }");
}

} // namespace tab_strip

TabStrip::TabStrip(TabStripStyle style, QWidget* parent)
    : QTabBar(parent)
    , m_style(std::move(style)) {
    setExpanding(m_style.expanding);
    setDrawBase(false);
    if (m_style.height > 0) setFixedHeight(m_style.height);
    if (m_style.font) setFont(*m_style.font);
    setStyleSheet(tab_strip::sheet(m_style, layoutDirection()));
}

void TabStrip::changeEvent(QEvent* event) {
    QTabBar::changeEvent(event);
    // An inset strip's ends follow the reading direction.
    if (event->type() == QEvent::LayoutDirectionChange && m_style.inset > 0)
        setStyleSheet(tab_strip::sheet(m_style, layoutDirection()));
}

void TabStrip::setTabCount(int count) {
    while (this->count() > count)
        removeTab(this->count() - 1);
    while (this->count() < count)
        addTab(QString());
}

void TabStrip::setTabTexts(const QStringList& texts) {
    setTabCount(int(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        setTabText(i, texts[i]);
}

} // namespace velmora
