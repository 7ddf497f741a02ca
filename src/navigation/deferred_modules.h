#pragma once

// The screens of the two service modules (e-commerce, messaging) open only once their module is
// available for the signed-in store and its route set, the screens it registered, is made available.
// Every module route therefore opens through DeferredModulePage, which waits for that and then shows the
// real screen. The post-login load warms both route sets, so the waiting page is normally seen only when
// a route opens before it, as a deep link does.

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace velmora {

class DeferredModules {
public:
    DeferredModules() = delete;

    // The route set of a module is available; once set, it stays set for the life of the process.
    [[nodiscard]] static bool ecommerceRoutesReady();
    [[nodiscard]] static bool whatsappRoutesReady();

    // May a route of the module build its real screen now.
    [[nodiscard]] static bool ecomReady();
    [[nodiscard]] static bool waReady();

    // Waits for the modules of the enabled services, then makes the route set of an available module
    // available. Running one twice has no further effect.
    static QCoro::Task<> loadEcommercePrefix();
    static QCoro::Task<> loadWhatsappPrefix();
    // Both, e-commerce first (the post-login load, and the routes either module serves).
    static QCoro::Task<> warmRoutePrefixes();

    // Tests only: in the dashboard the flags never turn off.
    static void resetForTests();
};

// The waiting page of a module route: the real screen when its module is ready, else a centred progress
// indicator while `load` runs; a module that never becomes ready leaves the indicator until the page is
// closed. Nothing is shown as a message.
class DeferredModulePage : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;
    DeferredModulePage(Builder builder, std::function<bool()> isReady, std::function<QCoro::Task<>()> load,
                       QWidget* parent = nullptr);

    [[nodiscard]] bool ready() const { return m_ready; }
    // The real screen once built.
    [[nodiscard]] QWidget* screen() const { return m_screen; }

private:
    QCoro::Task<> startLoading();
    void showScreen();

    Builder m_builder;
    std::function<bool()> m_isReady;
    std::function<QCoro::Task<>()> m_load;
    bool m_ready;
    QPointer<QWidget> m_screen;
    QWidget* m_spinner = nullptr;
};

} // namespace velmora
