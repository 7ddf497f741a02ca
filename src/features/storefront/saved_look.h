#pragma once

// The store's saved look as a design page shows it: asked for when the page opens and again after a save
// (or, while the last answer brought none, after a save refused for it: one still under way answers by
// itself). Only the newest answer counts; `shown` takes each one, once theme() holds it.

#include "models/store/merchant_theme_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace velmora::storefront {

class SavedLook {
public:
    SavedLook(QObject* page, std::function<void()> shown);
    void load();
    // After a save: loads again when it saved, or when the last answer brought no look. True when it does.
    bool reloadAfterSave(bool saved);
    [[nodiscard]] const std::optional<MerchantThemeEntity>& theme() const { return m_theme; }
    [[nodiscard]] bool answered() const { return m_answered; }
    // The last answer brought no look: nothing can be saved over it.
    [[nodiscard]] bool missing() const { return m_answered && !m_theme; }

private:
    QCoro::Task<> fetch();

    QPointer<QObject> m_page;
    std::function<void()> m_shown;
    std::optional<MerchantThemeEntity> m_theme;
    bool m_answered = false;
    int m_loads = 0;
};

} // namespace velmora::storefront
