#include "features/richeditor/html_editor_pane.h"

#include "features/media/my_back_button.h"
#include "features/richeditor/rich_editor.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/rich_editor_toolbar.h"
#include "features/richeditor/richeditor_look.h"
#include "frame/desktop_window_buttons.h"
#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velmora::richeditor {

namespace html_editor_pane {

constexpr IconGlyph kNotesIcon = solidIcon(0xF249); // note-sticky
constexpr IconGlyph kEditIcon = solidIcon(0xF044);  // pen-to-square
constexpr IconGlyph kAddIcon = solidIcon(0xF067);   // plus

// The content field's measures.
constexpr int kFieldSide = 10, kFieldTop = 8, kFieldBottom = 12, kFieldBox = 45, kFieldStart = 10,
              kFieldEnd = 8, kFieldIconSlot = 24, kFieldIcon = 20, kFieldActionIcon = 18, kFieldActionPad = 9;
constexpr qreal kFieldRadius = 10;

} // namespace html_editor_pane

using namespace html_editor_pane;

// ---- the pane ------------------------------------------------------------------------------------------

HtmlEditorPane::HtmlEditorPane(const QString& initialHtml, bool rtl, QWidget* parent)
    : QWidget(parent)
    , m_controller(new RichEditorController(initialHtml, rtl, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolbar = new RichEditorToolbar(m_controller, this);
    column->addWidget(m_toolbar);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, look::richPaneDivider);
    divider->setPalette(line);
    column->addWidget(divider);
    m_editor = new RichEditor(m_controller, this);
    column->addWidget(m_editor, 1);
}

void HtmlEditorPane::focusInEvent(QFocusEvent* event) {
    m_editor->setFocus(event->reason());
}

HtmlEditorPane::~HtmlEditorPane() {
    // A getHtml still waiting gets the last known HTML, before the page goes.
    m_controller->dispose();
}

QCoro::Task<QString> HtmlEditorPane::getHtml() {
    const QString html = co_await m_controller->getHtml();
    co_return HtmlContentField::hasContent(html) ? html : QString();
}

// ---- the content field -----------------------------------------------------------------------------------

HtmlContentField::HtmlContentField(const QString& label, const QString& hint, bool hasContent,
                                   std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setContentsMargins(kFieldSide, kFieldTop, kFieldSide, kFieldBottom);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kFieldStart, 0, kFieldEnd, 0);
    row->setSpacing(0);
    auto* notes = new IconView(kNotesIcon, kFieldIcon, &DashboardPalette::color1, this);
    notes->setFixedWidth(kFieldIconSlot);
    row->addWidget(notes);
    row->addSpacing(2);
    auto* divider = new QWidget(this);
    divider->setFixedSize(1, 15);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, look::richGrey300);
    divider->setPalette(line);
    row->addWidget(divider);
    row->addSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setAlignment(Qt::AlignVCenter);
    m_label = new QLabel(this);
    m_label->setFont(look::richFieldTitleFont());
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::richGrey800)));
    m_hint = new QLabel(this);
    m_hint->setFont(look::richFieldHintFont());
    m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::richFieldHint)));
    texts->addWidget(m_label);
    texts->addWidget(m_hint);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    m_action = new IconView(kAddIcon, kFieldActionIcon, &DashboardPalette::color1, this);
    m_action->setFixedSize(kFieldActionIcon + 2 * kFieldActionPad, kFieldActionIcon + 2 * kFieldActionPad);
    row->addWidget(m_action);
    for (QWidget* child : {static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_hint),
                           static_cast<QWidget*>(notes), static_cast<QWidget*>(m_action)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTexts(label, hint, hasContent);
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void HtmlContentField::setTexts(const QString& label, const QString& hint, bool hasContent) {
    m_hasContent = hasContent;
    // One line each, cut with an ellipsis.
    m_label->setText(label);
    m_hint->setText(hint);
    m_label->setMinimumWidth(0);
    m_hint->setMinimumWidth(0);
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_action->setGlyph(hasContent ? kEditIcon : kAddIcon);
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
    return {QAbstractButton::sizeHint().width(), kFieldTop + kFieldBox + kFieldBottom};
}

void HtmlContentField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(contentsRect());
    paintSoftShadow(painter, box, kFieldRadius, QColor(0, 0, 0, 31), 5, QPointF(0, 2));
    painter.setPen(hasFocus() ? QPen(AppTheme::palette().color1, 2) : QPen(Qt::NoPen));
    painter.setBrush(isEnabled() ? look::white : look::richGrey300);
    painter.drawRoundedRect(box, kFieldRadius, kFieldRadius);
}

// ---- the full-page top bar -------------------------------------------------------------------------------

FullPageEditorTopBar::FullPageEditorTopBar(const QString& title, std::function<void()> onBack,
                                           QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_windowButtons = new DesktopWindowButtons(false, this); // keeps the window's title bar clear
    column->addWidget(m_windowButtons);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(look::richTopBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(look::richTopBarStart, 0, look::richTopBarEnd, 0);
    row->setSpacing(0);
    auto* back = new media::MyBackButton(std::move(onBack), bar);
    back->setObjectName(QStringLiteral("descriptionBack"));
    m_back = back;
    row->addWidget(back, 0, Qt::AlignVCenter);
    m_titleArea = new QWidget(bar);
    m_titleArea->setObjectName(QStringLiteral("editorTitleArea"));
    auto* titleRow = new QHBoxLayout(m_titleArea);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(look::richTopBarIconGap);
    auto* notes = new IconView(kNotesIcon, look::richTopBarIconSize, look::white, m_titleArea);
    notes->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(notes);
    m_title = new QLabel(title, m_titleArea);
    m_title->setFont(look::richTopBarTitleFont());
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::white)));
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(m_title, 1);
    m_titleArea->installEventFilter(this);
    row->addWidget(m_titleArea, 1);
    column->addWidget(bar);
}

void FullPageEditorTopBar::setTrailing(QWidget* trailing) {
    if (m_trailing == trailing) return;
    auto* row = static_cast<QHBoxLayout*>(m_titleArea->parentWidget()->layout());
    if (m_trailing) {
        // Taken out, not deleted: the screen may put it elsewhere (a narrow window's language bar).
        row->removeWidget(m_trailing);
        m_trailing->hide();
    }
    m_trailing = trailing;
    if (!trailing) return;
    trailing->setParent(m_titleArea->parentWidget());
    row->addWidget(trailing, 0, Qt::AlignVCenter);
    trailing->show();
}

bool FullPageEditorTopBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titleArea && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_windowButtons->startWindowMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FullPageEditorTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::palette().dashMenuBackground);
}

} // namespace velmora::richeditor

#include "moc_html_editor_pane.cpp"
