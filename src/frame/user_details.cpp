#include "frame/user_details.h"

#include "frame/frame_look.h"
#include "frame/status_marks.h"
#include "frame/tab_selection.h"
#include "l10n/s.h"
#include "navigation/leave_guard.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "net/remote_picture.h"
#include "session/app_configuration.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/image_shadow.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr int kMessagingGroup = 5;
constexpr IconGlyph kAccountIcon = solidIcon(0xF2BD); // circle-user
constexpr IconGlyph kQuestionIcon = solidIcon(0xF128);

QString detailsCompanyPhoto() {
    const auto& company = session::signedIn().currentCompany;
    if (!company || !company->photoURL) return {};
    return company->photoURL->trimmed();
}

bool arabicDetails() {
    return l10n::currentLocaleName() != QLatin1String("en");
}

} // namespace

// ---- StoreLogo

StoreLogo::StoreLogo(QString address, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_address(std::move(address))
    , m_size(size) {
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every page has a frame of its own and each frame shows the logo again: the loader keeps it.
    QCoro::connect(net::remotePicture(m_address), this, [this](const QImage& picture) {
        if (picture.isNull()) return;
        m_picture = QPixmap::fromImage(picture);
        update();
    });
}

void StoreLogo::setShadow(qreal opacity, qreal blur) {
    m_shadowOpacity = opacity;
    m_shadowBlur = blur;
    update();
}

void StoreLogo::setPictureInsets(QMargins insets) {
    m_insets = insets;
    update();
}

QRect StoreLogo::pictureRect() const {
    if (m_picture.isNull()) return {};
    const QRect room = rect().marginsRemoved(m_insets);
    const QSize shown = m_picture.size().scaled(room.size(), Qt::KeepAspectRatio);
    return {QPoint(room.left() + (room.width() - shown.width()) / 2,
                   room.top() + (room.height() - shown.height()) / 2),
            shown};
}

void StoreLogo::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatioF();
    const QRect target = pictureRect();
    QPixmap scaled = m_picture.scaled(target.size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    if (m_shadowOpacity > 0)
        paintImageShadow(p, scaled, target, m_shadowOpacity, m_shadowBlur);
    else
        p.drawPixmap(target.topLeft(), scaled);
}

// ---- StoreLogoLink

StoreLogoLink::StoreLogoLink(QWidget* logo, QWidget* parent)
    : QWidget(parent)
    , m_link(session::AppConfiguration::enabledServices().contains(QStringLiteral("ecommerce"))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(logo, 0, Qt::AlignCenter);
    if (m_link) {
        setToolTip(S::current().MAIN_PAGE_openStoreWebsite());
        setCursor(Qt::PointingHandCursor);
    }
}

void StoreLogoLink::mouseReleaseEvent(QMouseEvent* event) {
    if (m_link && event->button() == Qt::LeftButton) {
        (void)session::openStoreWebsite();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- UserDetails

bool UserDetails::onMessagingTab() {
    if (TabCatalogue::instance().allAppTabsModels().isEmpty())
        return session::AppConfiguration::isMessagingOnly();
    const DashboardTabModel* group = selectedTabGroup();
    return group && group->index == kMessagingGroup;
}

QString UserDetails::subscriptionPageId() {
    return onMessagingTab() || session::AppConfiguration::isMessagingOnly()
               ? QStringLiteral("messaging_subscription")
               : QStringLiteral("subscriptions");
}

bool UserDetails::canOpenSubscription() {
    return canOpenPage(subscriptionPageId());
}

void UserDetails::openSubscriptionPage() {
    const QString pageId = subscriptionPageId();
    if (!canOpenPage(pageId)) return;
    const bool messaging = onMessagingTab() || session::AppConfiguration::isMessagingOnly();
    (void)selectGroupOfPage(pageId);
    (void)leaveAllFor(messaging ? QStringLiteral("/whatsapp/subscription")
                                : QStringLiteral("/subscriptions"));
}

UserDetails::UserDetails(bool wide, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::userCardPaddingX, look::userCardPaddingY, look::userCardPaddingX,
                            look::userCardPaddingY);
    row->setSpacing(look::userCardGap);
    const int logoSide = look::userCardLogoSide;
    if (wide) {
        row->addWidget(new IconView(kAccountIcon, look::userCardAccountIconSize, look::white, this), 0,
                       Qt::AlignVCenter);
    } else if (const QString photo = detailsCompanyPhoto(); !photo.isEmpty()) {
        row->addWidget(new StoreLogo(photo, {logoSide, logoSide}, this), 0, Qt::AlignVCenter);
    } else {
        // No logo: a grey ring with a question mark.
        auto* ring = new QWidget(this);
        ring->setFixedSize(logoSide, logoSide);
        ring->setAttribute(Qt::WA_TransparentForMouseEvents);
        ring->setObjectName(QStringLiteral("logoRing"));
        row->addWidget(ring, 0, Qt::AlignVCenter);
    }
    auto* lines = new QVBoxLayout;
    lines->setSpacing(look::userCardLineGap);
    lines->setContentsMargins(0, 0, 0, 0);
    const auto& admin = session::signedIn().adminDetails;
    m_email = new FitTextLabel(admin && admin->email ? *admin->email : QString(), this);
    m_email->setFont(look::userCardEmailFont());
    m_email->setMinimumFontSize(look::userCardEmailMinSize);
    m_email->setMaxLines(1);
    m_email->setColor(look::white);
    // The whole address at its smallest size at least: a narrow bar is laid out wider and scaled down to
    // the window rather than cutting it (a short plan line left it no more room than its own).
    m_email->setMinimumWidth(m_email->smallestWidth());
    lines->addWidget(m_email);
    auto* planRow = new QHBoxLayout;
    planRow->setSpacing(look::userCardPlanGap);
    m_plan = new QLabel(this);
    m_state = new QLabel(this);
    planRow->addWidget(m_plan);
    planRow->addWidget(m_state);
    planRow->addStretch(1);
    lines->addLayout(planRow);
    row->addLayout(lines, 1);

    connect(&MainPageSlots::instance(), &MainPageSlots::clickedTabIndexChanged, this,
            [this] { refreshPlan(); });
    connect(&session::dashboardSlots(), &session::DashboardSlots::planBadgeChanged, this,
            [this] { refreshPlan(); });
    refreshPlan();
}

QString UserDetails::planText() const {
    return m_plan->text();
}

QString UserDetails::stateText() const {
    return m_state->text();
}

QColor UserDetails::stateColor() const {
    return m_state->palette().color(QPalette::WindowText);
}

void UserDetails::refreshPlan() {
    const S s = S::current();
    QString plan;
    QString state;
    QColor planColor = look::white;
    QColor stateColor = look::userCardActive;
    const auto& signedIn = session::signedIn();
    const bool anyGroup = !TabCatalogue::instance().allAppTabsModels().isEmpty();
    const DashboardTabModel* group = selectedTabGroup();
    if (anyGroup && group && group->index == kMessagingGroup) {
        if (const auto& messaging = signedIn.currentMessagingPlan) {
            if (messaging->isSubscription.value_or(false)) {
                plan = s.SUBSCRIPTIONS_monthly();
                planColor = look::userCardMonthly;
                const bool blocked = messaging->isWhatsappBlocked.value_or(false);
                state = blocked ? s.SUBSCRIPTION_expired() : s.SUBSCRIPTION_active();
                stateColor = blocked ? look::userCardExpired : look::userCardActive;
            } else {
                plan = s.SUBSCRIPTION_payAsYouGo();
                planColor = look::userCardPayAsYouGo;
            }
        }
    } else if (const auto& subscription = signedIn.currentStoreSubscription) {
        const auto& current = subscription->currentSubscriptionPlan;
        if (current) {
            plan = (arabicDetails() ? current->nameAr : current->nameEn).value_or(QString());
            planColor = getSubscriptionColor(current->colorHex, current->id);
        }
        if (!current || current->id != 1) {
            const bool valid = session::isSubscriptionValid();
            state = valid ? s.SUBSCRIPTION_active() : s.SUBSCRIPTION_expired();
            stateColor = valid ? look::userCardActive : look::userCardExpired;
        }
    }
    m_plan->setText(plan);
    // Without a plan name the state word stands at the start of the line.
    m_plan->setVisible(!plan.isEmpty());
    m_plan->setFont(look::userCardPlanFont());
    m_plan->setStyleSheet(QStringLiteral("color: %1;").arg(planColor.name(QColor::HexArgb)));
    m_state->setText(state);
    m_state->setFont(look::userCardStateFont());
    QPalette palette = m_state->palette();
    palette.setColor(QPalette::WindowText, stateColor);
    m_state->setPalette(palette);
    m_state->setStyleSheet(QStringLiteral("color: %1;").arg(stateColor.name(QColor::HexArgb)));
    m_state->setVisible(!state.isEmpty());
    setCursor(canOpenSubscription() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void UserDetails::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton && canOpenSubscription());
}

void UserDetails::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && canOpenSubscription()) {
        openSubscriptionPage();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void UserDetails::paintEvent(QPaintEvent*) {
    if (QWidget* ring = findChild<QWidget*>(QStringLiteral("logoRing"))) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(look::userCardNoLogo, look::userCardNoLogoRing));
        const QRectF box = QRectF(ring->geometry()).adjusted(1, 1, -1, -1);
        p.drawEllipse(box);
        paintIcon(p, box, kQuestionIcon, look::userCardNoLogoIconSize, look::userCardNoLogo);
    }
}

} // namespace velmora

#include "moc_user_details.cpp"
