#pragma once

// The dashboard coming back to the foreground, for the pages that send the person to the browser and
// read their data again when the person returns (connecting a WhatsApp number, a Facebook Page).
//
//     m_handOff = new BrowserHandOff(this, [this] { reload(); });
//     m_handOff->arm();                 // just before the browser opens
//     if (!opened) m_handOff->disarm(); // the browser refused: nothing to wait for
//
// ForegroundReturn is the one watcher over QGuiApplication::applicationStateChanged; tests call
// notifyReturned() in place of the window system.

#include <QObject>
#include <QPointer>

#include <functional>

class QGuiApplication;

namespace velmora::media {

class ForegroundReturn : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static ForegroundReturn& instance();
    // What the window system reports when the application becomes active again after it was not.
    void notifyReturned() { emit returned(); }

signals:
    void returned();

private:
    ForegroundReturn() = default;
    void watch();

    QPointer<QGuiApplication> m_watched;
    bool m_wasActive = true;
};

// A page's wait for the person to come back from the browser: armed before the browser opens, the next
// return to the foreground disarms it and runs `onReturn` once; later returns do nothing until it is
// armed again. It lives as long as its page.
class BrowserHandOff : public QObject {
    Q_OBJECT
public:
    BrowserHandOff(QObject* page, std::function<void()> onReturn);

    void arm() { m_armed = true; }
    void disarm() { m_armed = false; }
    [[nodiscard]] bool armed() const { return m_armed; }

private:
    std::function<void()> m_onReturn;
    bool m_armed = false;
};

} // namespace velmora::media
