#pragma once

// The editor's web view, from the library that holds it (webview/rich_editor_surface.h), opened the first
// time an editor opens. One view is kept warm once its editor closes and shows the next editor's page, so
// that only the first editor of a run waits for the browser engine to start and no open costs a new one.

namespace velmora::platform {
class EditorSurface;
}

class QWidget;

namespace velmora::richeditor {

// A web surface under `parent`: the kept one if there is one, else a new one; a surface that shows
// nothing when the library cannot be opened (said once on the log).
[[nodiscard]] platform::EditorSurface* takeWebSurface(QWidget* parent);

// Gives back a surface of takeWebSurface once its editor goes: it is kept hidden for the next editor, or
// deleted when one is kept already. The kept one goes when the application quits.
void giveBackWebSurface(platform::EditorSurface* surface);

} // namespace velmora::richeditor
