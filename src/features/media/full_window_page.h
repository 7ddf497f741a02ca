#pragma once

// Full-window pages that are not routes: the viewers and editors pushed as built pages of the navigator
// (Router::pushBuilt) over the screen that opened them, which stays as it was under them.

class QWidget;

namespace velmora::media {

// Shows the page over the whole navigator and takes ownership of it.
void pushFullWindowPage(QWidget* page);
// Closes the page (or the full-window page that holds it) and shows what lies under it again.
void closeFullWindowPage(QWidget* pageOrChild);

} // namespace velmora::media
