#include "features/storefront/homepage/homepage_editors.h"

#include "features/storefront/homepage/advertise_editor.h"
#include "features/storefront/homepage/faq_editor.h"
#include "features/storefront/homepage/homepage_look.h"
#include "features/storefront/homepage/menu_list_editor.h"
#include "navigation/page_result.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/icon_font.h"
#include "ui/title_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace velmora::look {

ButtonLook addRowButtonLook() {
    ButtonLook add = flatButtonLook(AppTheme::palette().color1);
    add.radius = 6;
    add.paddingX = 8;
    add.paddingY = 4;
    add.hoverFill = blockAddHover;
    add.focusBorder = AppTheme::palette().color1;
    add.focusBorderWidth = 1;
    add.disabledText = greyText;
    add.icon = icons::plus;
    add.iconSize = 14;
    add.font = QFont();
    add.font->setWeight(QFont::DemiBold);
    return add;
}

} // namespace velmora::look

namespace velmora::storefront::homepage {

// Escape leaves a block's editor as its back arrow does (asking first about typed work). It reaches the
// page from any of its fields that leave the key alone; the page takes the keyboard when it opens, so the
// key works before anything is clicked.
class EscapeLeaves final : public QObject {
public:
    explicit EscapeLeaves(QWidget* screen)
        : QObject(screen)
        , m_screen(screen) {
        screen->installEventFilter(this);
        QPointer<QWidget> shown(screen);
        QTimer::singleShot(0, screen, [shown] {
            QWidget* focused = QApplication::focusWidget();
            if (shown && (!focused || !shown->isAncestorOf(focused))) shown->setFocus();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_screen || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        Router* router = Router::root();
        if (!router || !router->currentPage() || !router->currentPage()->isAncestorOf(m_screen)) return false;
        auto* frame = m_screen->findChild<TitleWidget*>();
        auto* back = frame ? qobject_cast<QAbstractButton*>(frame->backArrow()) : nullptr;
        if (!back) return false;
        back->click();
        return true;
    }

private:
    QWidget* m_screen;
};

QCoro::Task<std::optional<QString>> openFaqEditor(QWidget*, QString value) {
    Router* router = Router::root();
    if (!router) co_return std::nullopt;
    // Built inside the window it will show in, an editor takes that window's layout from the start.
    auto* editor = new AddEditHomeFaq(value, router);
    new EscapeLeaves(editor);
    RoutePage* page = router->pushBuilt(editor);
    if (!page) co_return std::nullopt;
    const QVariant result = co_await closeResultOf(page);
    if (result.metaType() != QMetaType::fromType<QString>()) co_return std::nullopt;
    co_return result.toString();
}

QCoro::Task<std::optional<MenuListEntity>> openMenuListEditor(QWidget*, std::optional<MenuListEntity> list) {
    Router* router = Router::root();
    if (!router) co_return std::nullopt;
    auto* editor = new AddEditMenuLists(std::move(list), router);
    new EscapeLeaves(editor);
    RoutePage* page = router->pushBuilt(editor);
    if (!page) co_return std::nullopt;
    const QVariant result = co_await closeResultOf(page);
    if (result.metaType() != QMetaType::fromType<MenuListEntity>()) co_return std::nullopt;
    co_return result.value<MenuListEntity>();
}

QCoro::Task<std::optional<AdvertiseEntity>> openAdvertiseEditor(QWidget*, qint64 typeID,
                                                                std::optional<AdvertiseEntity> advertise) {
    Router* router = Router::root();
    if (!router) co_return std::nullopt;
    auto* editor = new AddEditAdvertise(std::move(advertise), typeID, router);
    new EscapeLeaves(editor);
    RoutePage* page = router->pushBuilt(editor);
    if (!page) co_return std::nullopt;
    const QVariant result = co_await closeResultOf(page);
    if (result.metaType() != QMetaType::fromType<AdvertiseEntity>()) co_return std::nullopt;
    co_return result.value<AdvertiseEntity>();
}

} // namespace velmora::storefront::homepage
