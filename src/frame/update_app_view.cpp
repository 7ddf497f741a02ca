#include "frame/update_app_view.h"

#include "frame/frame_look.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/busy_ring.h"
#include "ui/custom_loading.h"
#include "ui/loading_overlay.h"
#include "ui/segmented_progress_bar.h"
#include "ui/title_widget.h"

#include <QCoroTask>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace velmora {

namespace {
QString buttonStyle() {
    const QColor color = AppTheme::palette().color1;
    QColor disabled = color;
    disabled.setAlpha(look::updateButtonDisabledAlpha);
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; }"
                          "QPushButton:disabled { background: %4; color: %5; }")
        .arg(look::css(color), look::css(look::white))
        .arg(look::updateButtonRadius)
        .arg(look::css(disabled), look::css(look::updateButtonDisabledText));
}
} // namespace

QString UpdateAppView::percentText(double progress) {
    return QString::number(qRound(progress * 100)) + u'%';
}

UpdateAppView::UpdateAppView(bool inDashboard, bool showBack, QWidget* parent, QString installerFolder)
    : QWidget(parent)
    , m_inDashboard(inDashboard)
    , m_showBack(showBack)
    , m_flow(new session::UpdateFlow(std::move(installerFolder), this)) {
    const S s = S::current();

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::updateRowGap);

    m_installed = new QLabel(s.UPDATEPAGE_installedVersion() + u' ' + m_flow->state().installedVersion);
    m_installed->setFont(look::updateTextFont());
    column->addWidget(m_installed);

    auto* availableRow = new QHBoxLayout;
    availableRow->setSpacing(look::updateAvailableGap);
    m_availableTitle = new QLabel(s.UPDATEPAGE_availableVersion());
    m_available = new QLabel;
    m_availableTitle->setFont(look::updateTextFont());
    m_available->setFont(look::updateTextFont());
    m_checkingSpinner = new ProgressRing(look::updateCheckingSpinner, look::updateSpinnerStroke, body);
    m_checkingSpinner->setFixedSize(look::updateCheckingSpinnerSide, look::updateCheckingSpinnerSide);
    availableRow->addWidget(m_availableTitle);
    availableRow->addWidget(m_checkingSpinner);
    availableRow->addWidget(m_available);
    availableRow->addStretch();
    column->addLayout(availableRow);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedWidth(look::updateDividerWidth);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyGlow)));
    column->addWidget(divider);

    m_download = new QPushButton(s.UPDATEPAGE_downloadUpdate());
    m_download->setFixedSize(look::updateButtonWidth, look::updateButtonHeight);
    m_download->setFont(look::updateButtonFont());
    m_download->setStyleSheet(buttonStyle());
    connect(m_download, &QPushButton::clicked, this,
            [this] { QCoro::connect(m_flow->downloadUpdate(), this, [] {}); });
    column->addWidget(m_download);

    column->addStretch(1);
    m_percent = new QLabel;
    m_percent->setFont(look::updatePercentFont());
    column->addWidget(m_percent);
    m_bar = new SegmentedProgressBar;
    column->addWidget(m_bar);

    m_installRow = new QWidget;
    auto* installLayout = new QHBoxLayout(m_installRow);
    installLayout->setContentsMargins(0, 0, 0, 0);
    m_install = new QPushButton(s.UPDATEPAGE_installUpdate());
    m_install->setStyleSheet(buttonStyle());
    m_install->setFont(look::updateButtonFont());
    m_installSpinner = attachBusyRing(
        m_install,
        {.side = look::updateInstallSpinnerSide, .stroke = look::updateSpinnerStroke, .colour = look::white});
    connect(m_install, &QPushButton::clicked, this,
            [this] { QCoro::connect(m_flow->installUpdate(), this, [] {}); });
    installLayout->addStretch();
    installLayout->addWidget(m_install);
    column->addWidget(m_installRow);

    auto* outer = new QVBoxLayout(this);
    if (m_inDashboard) {
        outer->setContentsMargins(0, 0, 0, 0);
        m_frame = new TitleWidget(body, m_showBack, s.UPDATEPAGE_updateSoftware());
        connect(m_frame, &TitleWidget::backRequested, this, [this] { emit backRequested(); });
        outer->addWidget(m_frame);
    } else {
        outer->setContentsMargins(look::updatePanelMargin, look::updatePanelMargin, look::updatePanelMargin,
                                  look::updatePanelMargin);
        m_panel = new QWidget;
        auto* panelColumn = new QVBoxLayout(m_panel);
        panelColumn->setContentsMargins(look::updatePanelPaddingX, look::updatePanelPaddingY,
                                        look::updatePanelPaddingX, look::updatePanelPaddingY);
        auto* header = new QHBoxLayout;
        if (m_showBack) {
            m_back = new QPushButton(QString(QChar(layoutDirection() == Qt::RightToLeft ? 0x2192 : 0x2190)));
            m_back->setFlat(true);
            m_back->setFixedSize(look::updateBackSide, look::updateBackSide);
            m_back->setFont(look::updateTitleFont());
            m_back->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; }")
                                      .arg(look::css(look::pageBackArrow)));
            connect(m_back, &QPushButton::clicked, this, [this] { emit backRequested(); });
            header->addWidget(m_back);
        }
        auto* title = new QLabel(s.UPDATEPAGE_updateSoftware());
        title->setFont(look::updateTitleFont());
        header->addWidget(title);
        header->addStretch();
        panelColumn->addLayout(header);
        panelColumn->addWidget(body, 1);
        outer->addWidget(m_panel);
    }

    connect(m_flow, &session::UpdateFlow::changed, this, &UpdateAppView::redraw);
    connect(m_flow, &session::UpdateFlow::failed, this,
            [](const QString& text) { LoadingOverlay::instance().showError(text); });
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, m_flow,
                &session::UpdateFlow::didChangeAppLifecycleState);
    connect(&AppTheme::instance(), &AppTheme::paletteChanged, this, [this] {
        m_download->setStyleSheet(buttonStyle());
        m_install->setStyleSheet(buttonStyle());
    });

    redraw();
    QCoro::connect(m_flow->checkForUpdate(), this, [] {});
}

// The flow, and with it the install timer, goes with the screen; the lifecycle connection ends with it.
UpdateAppView::~UpdateAppView() = default;

QWidget* UpdateAppView::backControl() const {
    return m_frame ? m_frame->backArrow() : m_back;
}

bool UpdateAppView::installSpinnerShown() const {
    return !m_installSpinner->isHidden();
}

void UpdateAppView::redraw() {
    const session::UpdateState& state = m_flow->state();
    m_checkingSpinner->setVisible(state.checking);
    m_available->setVisible(!state.checking);
    m_available->setText(state.availableVersion.value_or(QString()));
    m_download->setEnabled(state.canDownload);
    m_percent->setText(percentText(state.progress));
    m_bar->setProgress(state.progress);
    m_install->setEnabled(state.readyToInstall && !state.installing);
    m_install->setText(state.installing ? QString() : S::current().UPDATEPAGE_installUpdate());
    m_installSpinner->setVisible(state.installing);
    const bool idle = state.progress == 0;
    if (m_frame) {
        if (QWidget* back = m_frame->backArrow()) back->setVisible(m_showBack && idle);
    } else if (m_back) {
        m_back->setEnabled(idle);
    }
    placeInstallButton();
}

void UpdateAppView::placeInstallButton() {
    if (windowWidth(this) < look::updateInstallFullRowBelow) {
        m_install->setMinimumSize(0, look::updateButtonHeight);
        m_install->setMaximumSize(QWIDGETSIZE_MAX, look::updateButtonHeight);
        m_install->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        m_install->setFixedSize(look::updateButtonWidth, look::updateButtonHeight);
    }
}

void UpdateAppView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeInstallButton();
    m_bar->update();
}

void UpdateAppView::paintEvent(QPaintEvent*) {
    if (!m_panel) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::windowBackground);
    painter.drawRoundedRect(QRectF(m_panel->geometry()), look::updatePanelRadius, look::updatePanelRadius);
}

} // namespace velmora

#include "moc_update_app_view.cpp"
