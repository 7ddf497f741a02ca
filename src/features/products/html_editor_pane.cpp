#include "features/products/html_editor_pane.h"

#include "features/media/my_back_button.h"
#include "features/products/products_look.h"
#include "ui/app_theme.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velmora::products {

namespace html_editor_pane {

constexpr IconGlyph kNotesIcon = solidIcon(0xF249); // note-sticky
constexpr IconGlyph kEditIcon = solidIcon(0xF044);  // pen-to-square
constexpr IconGlyph kAddIcon = solidIcon(0xF055);   // circle-plus

} // namespace html_editor_pane

// ---- the editing surface ----------------------------------------------------------------------------------

HtmlEditorPane::HtmlEditorPane(const QString& initialHtml, bool rtl, QWidget* parent)
    : QWidget(parent)
    , m_lastKnown(initialHtml) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::productEditorSurfacePadding, look::productEditorSurfacePadding,
                               look::productEditorSurfacePadding, look::productEditorSurfacePadding);
    m_surface = new QTextEdit(this);
    m_surface->setObjectName(QStringLiteral("htmlSurface"));
    m_surface->setAcceptRichText(true);
    m_surface->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    m_surface->setHtml(initialHtml);
    QTextOption option = m_surface->document()->defaultTextOption();
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    m_surface->document()->setDefaultTextOption(option);
    column->addWidget(m_surface);
    setFocusProxy(m_surface);
    connect(m_surface, &QTextEdit::textChanged, this, [this] { m_edited = true; });
    m_edited = false;
    m_ready = true;
}

QString HtmlEditorPane::bodyHtml() const {
    // An untouched description goes back as it came, not in the surface's own document form.
    if (!m_edited) return m_lastKnown;
    const QString html = m_surface->toHtml();
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = body.match(html);
    return (match.hasMatch() ? match.captured(1) : html).trimmed();
}

QCoro::Task<QString> HtmlEditorPane::getHtml() {
    QString html = m_lastKnown;
    if (m_ready) {
        html = bodyHtml();
        m_lastKnown = html;
    }
    co_return HtmlContentField::hasContent(html) ? html : QString();
}

// ---- the description line ---------------------------------------------------------------------------------

HtmlContentField::HtmlContentField(const QString& label, const QString& hint, bool hasContent,
                                   std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent) {
    using namespace html_editor_pane;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::productDescriptionPadding, look::productDescriptionPadding,
                            look::productDescriptionPadding, look::productDescriptionPadding);
    row->addWidget(
        new IconView(kNotesIcon, look::productDescriptionIconSize, &DashboardPalette::color1, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_label = new QLabel(this);
    m_label->setFont(look::productDescriptionLabelFont());
    m_hint = new QLabel(this);
    m_hint->setFont(look::productDescriptionHintFont());
    m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::productDescriptionHint)));
    texts->addWidget(m_label);
    texts->addWidget(m_hint);
    row->addLayout(texts, 1);
    m_action = new IconView(kAddIcon, look::productDescriptionIconSize, &DashboardPalette::color1, this);
    row->addWidget(m_action);
    for (QWidget* child : {static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_hint)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTexts(label, hint, hasContent);
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void HtmlContentField::setTexts(const QString& label, const QString& hint, bool hasContent) {
    m_hasContent = hasContent;
    m_label->setText(label);
    m_hint->setText(hint);
    m_action->setGlyph(hasContent ? html_editor_pane::kEditIcon : html_editor_pane::kAddIcon);
    setAccessibleName(label);
    setAccessibleDescription(hint);
}

bool HtmlContentField::hasContent(const QString& html) {
    static const QRegularExpression media(QStringLiteral("<\\s*(img|video|iframe|table|audio)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (media.match(html).hasMatch()) return true;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.replace(tag, QStringLiteral(" "));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QChar(0x00A0), u' ');
    return !text.simplified().isEmpty();
}

QSize HtmlContentField::sizeHint() const {
    return {QAbstractButton::sizeHint().width(), look::productDescriptionHeight};
}

void HtmlContentField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = hasFocus() ? AppTheme::palette().color1 : look::productDescriptionBorder;
    painter.setPen(QPen(border, hasFocus() ? 2 : 1));
    painter.setBrush(isEnabled() ? look::white : look::productDescriptionBorder);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::productDescriptionRadius,
                            look::productDescriptionRadius);
}

// ---- the full-window bar ----------------------------------------------------------------------------------

FullPageEditorTopBar::FullPageEditorTopBar(const QString& title, std::function<void()> onBack,
                                           QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(look::productEditorBarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::productEditorBarSide, 0, look::productEditorBarSide, 0);
    auto* back = new media::MyBackButton(std::move(onBack), this);
    back->setObjectName(QStringLiteral("descriptionBack"));
    m_back = back;
    row->addWidget(back);
    row->addWidget(
        new IconView(html_editor_pane::kNotesIcon, look::productDescriptionIconSize, look::white, this));
    m_title = new QLabel(title, this);
    m_title->setFont(look::productEditorBarTitleFont());
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::white)));
    row->addWidget(m_title, 1);
}

void FullPageEditorTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::palette().dashMenuBackground);
}

QCoro::Task<std::optional<SeoItemEntity>> showSeoEditorDialog(QWidget*, SeoItemEntity) {
    co_return std::nullopt;
}

} // namespace velmora::products

#include "moc_html_editor_pane.cpp"
