#include "features/inbox/picture_page.h"

#include "features/inbox/inbox_look.h"
#include "features/media/full_window_page.h"
#include "features/media/image_viewer.h"
#include "frame/desktop_window_buttons.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::inbox {

namespace picture_page {
constexpr IconGlyph backGlyph = solidIcon(0xF060);     // arrow-left
constexpr IconGlyph forwardGlyph = solidIcon(0xF061);  // arrow-right
constexpr IconGlyph downloadGlyph = solidIcon(0xF019); // download
constexpr l10n::InlineText unavailable{.en = "Media unavailable", .ar = "الوسائط غير متوفرة"};

QToolButton* barButton(IconGlyph glyph, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(iconPixmap(glyph, look::composerIcon, look::white)));
    button->setIconSize(QSize(look::composerIcon, look::composerIcon));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace picture_page

PicturePage::PicturePage(QImage picture, std::function<void()> onSave, QWidget* parent)
    : QWidget(parent) {
    using namespace picture_page;
    setObjectName(QStringLiteral("picturePage"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DesktopWindowButtons(false, this));
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pictureBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#pictureBar { background: %1; }").arg(look::css(look::viewerBar)));
    bar->setFixedHeight(look::viewerBarHeight);
    auto* row = new QHBoxLayout(bar);
    m_back = barButton(layoutDirection() == Qt::RightToLeft ? forwardGlyph : backGlyph, bar);
    m_back->setObjectName(QStringLiteral("pictureBack"));
    connect(m_back, &QToolButton::clicked, this, [this] { media::closeFullWindowPage(this); });
    row->addWidget(m_back);
    row->addStretch();
    if (onSave) {
        m_save = barButton(downloadGlyph, bar);
        m_save->setObjectName(QStringLiteral("pictureSave"));
        m_save->setToolTip(S::current().save());
        connect(m_save, &QToolButton::clicked, this, [onSave] { onSave(); });
        row->addWidget(m_save);
    }
    column->addWidget(bar);
    if (picture.isNull()) {
        auto* none = new QLabel(unavailable.text(), this);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::white)));
        column->addWidget(none, 1);
        return;
    }
    m_view = new media::ZoomableImage(this);
    m_view->setImage(picture);
    column->addWidget(m_view, 1);
}

void PicturePage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), look::black);
}

void PicturePage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        media::closeFullWindowPage(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

PicturePage* openPicturePage(const QImage& picture, std::function<void()> onSave) {
    auto* page = new PicturePage(picture, std::move(onSave));
    media::pushFullWindowPage(page);
    return page;
}

} // namespace velmora::inbox

#include "moc_picture_page.cpp"
