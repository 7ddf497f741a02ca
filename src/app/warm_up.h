#pragma once

// What the start-up needs a little later and can be made beside it, on a thread of its own, while the
// main thread makes the application and the window and signs in: the font configuration (the system's
// fonts listed once, before the first font is matched), the image format plug-ins (the first picture
// read loads all of them), the TLS backend and OpenSSL (the hub's web socket asks for them) and both
// message catalogs (the interface's, and the other language's for the search's page titles). Each is
// made once under its own lock, so the main thread takes what is ready or waits for what is being made;
// nothing the program shows depends on the order.

#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace velmora::app {

class StartupWarmUp {
public:
    // Starts the thread with what needs no application object.
    StartupWarmUp();
    // Waits for the thread: a start that ends early does not leave it loading behind the exit.
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // The application object exists: the rest may load. `language` is the stored one, whose catalog is
    // read before the other's.
    void applicationMade(const QString& language);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_made;
    std::optional<QString> m_language; // set once the application exists, or empty on a start that ends first
    bool m_ended = false;
    std::thread m_thread;
};

} // namespace velmora::app
