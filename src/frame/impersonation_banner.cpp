#include "frame/impersonation_banner.h"

#include "core/session_facts.h"
#include "frame/frame_look.h"
#include "frame/global_search_overlay.h"
#include "frame/tab_catalogue.h"
#include "net/user_feedback.h"
#include "session/app_configuration.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"

#include <QClipboard>
#include <QCoroTask>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace velmora {

namespace {

constexpr IconGlyph kAdminGlyph = solidIcon(0xF505); // user with a shield
constexpr IconGlyph kExitGlyph = solidIcon(0xF2F5);  // right from bracket

} // namespace

QString ImpersonationBanner::bannerText() {
    // These texts are English in both interface languages: the banner speaks to support staff.
    const auto& company = session::signedIn().currentCompany;
    const QString name = company && company->name ? *company->name : QString();
    return QStringLiteral("Admin is viewing as ") + (name.isEmpty() ? QStringLiteral("Merchant") : name);
}

ImpersonationBanner::ImpersonationBanner(QWidget* parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
    , m_glyph(new IconView(kAdminGlyph, look::impersonationGlyphSize, look::white, this))
    , m_text(new QLabel(this))
    , m_exit(new QPushButton(this)) {
    setObjectName(QStringLiteral("ImpersonationBanner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_text->setObjectName(QStringLiteral("bannerText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setStyleSheet(QStringLiteral("color: white;"));
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_exit->setObjectName(QStringLiteral("exitImpersonation"));
    m_exit->setCursor(Qt::PointingHandCursor);
    m_row->setSpacing(0);
    m_row->addWidget(m_glyph, 0, Qt::AlignVCenter);
    m_row->addSpacerItem(m_gapBeforeText = new QSpacerItem(0, 0));
    m_row->addWidget(m_text, 1);
    m_row->addSpacerItem(m_gapBeforeButton = new QSpacerItem(0, 0));
    m_row->addWidget(m_exit, 0, Qt::AlignVCenter);
    connect(m_exit, &QPushButton::clicked, this, [] { (void)exitImpersonation(); });
    connect(&session::AppConfiguration::impersonatingNotifier(), &session::BoolNotifier::changed, this,
            &ImpersonationBanner::redraw);
    connect(&TabCatalogue::instance(), &TabCatalogue::tabsRevisionChanged, this,
            &ImpersonationBanner::redraw);
    redraw();
}

QString ImpersonationBanner::text() const {
    return m_text->text();
}

void ImpersonationBanner::redraw() {
    setVisible(session::AppConfiguration::impersonatingNotifier().value());
    m_compact = !isLandscape(this, true);
    if (m_compact) {
        m_row->setContentsMargins(look::impersonationCompactPaddingX, look::impersonationCompactPaddingY,
                                  look::impersonationCompactPaddingX, look::impersonationCompactPaddingY);
    } else {
        m_row->setContentsMargins(look::impersonationPaddingX, look::impersonationPaddingY,
                                  look::impersonationPaddingX, look::impersonationPaddingY);
    }
    m_gapBeforeText->changeSize(m_compact ? look::impersonationCompactGap : look::impersonationGap, 0);
    m_gapBeforeButton->changeSize(m_compact ? look::impersonationCompactButtonGap : look::impersonationGap,
                                  0);
    m_row->invalidate();
    const qreal glyphSize = m_compact ? look::impersonationCompactGlyphSize : look::impersonationGlyphSize;
    m_glyph->setFixedSize(int(glyphSize), int(glyphSize));
    m_glyph->setGlyph(kAdminGlyph);

    const QFont textFont = m_compact ? look::impersonationCompactTextFont() : look::impersonationTextFont();
    m_text->setFont(textFont);
    // At most two lines, the rest cut with an ellipsis.
    const QString full = bannerText();
    m_text->setToolTip(full);
    const int room = std::max(1, m_text->width());
    const QFontMetrics metrics(textFont);
    QString shown = full;
    if (metrics.horizontalAdvance(full) > 2 * room)
        shown = elidedToFit(metrics, full, Qt::ElideRight, 2 * room - metrics.averageCharWidth() * 2);
    m_text->setText(shown);
    m_text->setMaximumHeight(2 * metrics.lineSpacing() + 2);

    m_exit->setText(m_compact ? QStringLiteral("Exit") : QStringLiteral("Exit Impersonation"));
    m_exit->setFont(m_compact ? look::impersonationCompactButtonFont() : look::impersonationButtonFont());
    const qreal exitSize =
        m_compact ? look::impersonationCompactExitGlyphSize : look::impersonationExitGlyphSize;
    m_exit->setIcon(QIcon(iconPixmap(kExitGlyph, exitSize, look::white)));
    m_exit->setIconSize(QSize(int(exitSize), int(exitSize)));
    m_exit->setMinimumSize(0, 0);
    m_exit->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; padding: %2px %3px; }")
            .arg(look::css(look::impersonationButtonFill))
            .arg(m_compact ? look::impersonationCompactButtonPaddingY : look::impersonationButtonPaddingY)
            .arg(m_compact ? look::impersonationCompactButtonPaddingX : look::impersonationButtonPaddingX));
}

void ImpersonationBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_compact != !isLandscape(this, true) || event->oldSize().width() != width()) redraw();
}

void ImpersonationBanner::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), look::impersonationFill);
}

void ImpersonationBanner::mousePressEvent(QMouseEvent* event) {
#ifdef Q_OS_WIN
    // A drag anywhere on the banner moves the window; the exit button takes its own clicks.
    if (event->button() == Qt::LeftButton)
        if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
#else
    Q_UNUSED(event);
#endif
}

QCoro::Task<void> exitImpersonation() {
    // The sign-out of the session also sets the flag false and deletes the login token.
    co_await session::clearMerchantSession();
    // A clipboard that cannot be written does not stop the exit.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString());
    SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
    SessionFacts::setStoreCurrencyDecimals(3);
    GlobalSearchOverlay::hide();
    net::Navigator::current().replaceAll(QStringLiteral("/login"));
}

} // namespace velmora

#include "moc_impersonation_banner.cpp"
