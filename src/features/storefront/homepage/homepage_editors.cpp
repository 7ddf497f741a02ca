#include "features/storefront/homepage/homepage_editors.h"

#include "features/storefront/homepage/advertise_editor.h"
#include "features/storefront/homepage/faq_editor.h"
#include "features/storefront/homepage/homepage_look.h"
#include "features/storefront/homepage/menu_list_editor.h"
#include "navigation/leave_guard.h"
#include "navigation/page_result.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/icon_font.h"
#include "ui/title_widget.h"

#include <QAbstractButton>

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

namespace homepage_editors {

// Escape leaves a block's editor as its page frame's back arrow does.
void escapeLeaves(QWidget* editor) {
    escapePressesBack(editor, [editor]() -> QAbstractButton* {
        auto* frame = editor->findChild<TitleWidget*>();
        return frame ? qobject_cast<QAbstractButton*>(frame->backArrow()) : nullptr;
    });
}

} // namespace homepage_editors

QCoro::Task<std::optional<QString>> openFaqEditor(QWidget*, QString value) {
    Router* router = Router::root();
    if (!router) co_return std::nullopt;
    // Built inside the window it will show in, an editor takes that window's layout from the start.
    auto* editor = new AddEditHomeFaq(value, router);
    homepage_editors::escapeLeaves(editor);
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
    homepage_editors::escapeLeaves(editor);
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
    homepage_editors::escapeLeaves(editor);
    RoutePage* page = router->pushBuilt(editor);
    if (!page) co_return std::nullopt;
    const QVariant result = co_await closeResultOf(page);
    if (result.metaType() != QMetaType::fromType<AdvertiseEntity>()) co_return std::nullopt;
    co_return result.value<AdvertiseEntity>();
}

} // namespace velmora::storefront::homepage
