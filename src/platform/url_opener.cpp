#include "platform/url_opener.h"

#include <QDesktopServices>

namespace velmora::platform {
namespace {

class DesktopOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override { return isWebAddress(url) && QDesktopServices::openUrl(url); }
};

UrlOpener* g_currentOpener = nullptr;

} // namespace

bool UrlOpener::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

UrlOpener& UrlOpener::current() {
    static DesktopOpener real;
    return g_currentOpener ? *g_currentOpener : real;
}

void UrlOpener::setCurrent(UrlOpener* opener) {
    g_currentOpener = opener;
}

} // namespace velmora::platform
