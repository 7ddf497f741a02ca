#include "app/ui_feedback.h"

#include "net/user_feedback.h"
#include "ui/loading_overlay.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

namespace velmora::app {
namespace {

class UiFeedback : public net::UserFeedback {
public:
    void showError(const QString& text) override { toastErrorShow(text); }
    void showSuccess(const QString& text) override { toastSuccessShow(text); }
    void showInfo(const QString& text) override { toastInfoShow(text); }
    void showLoading(bool canInteract) override { showMyLoading(canInteract); }
    void hideLoading() override { LoadingOverlay::instance().dismiss(); }
};

} // namespace

void installUiFeedback(QWidget& window) {
    OverlayHost::setWindow(&window);
    static UiFeedback feedback;
    net::UserFeedback::setCurrent(&feedback);
}

} // namespace velmora::app
