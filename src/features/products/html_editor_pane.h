#pragma once

// The product editor's names for the rich-text pieces it uses: the HTML editor pane, the description
// field and the full-page top bar of the rich text editor, and the shared SEO dialog.

#include "features/richeditor/html_editor_pane.h"
#include "features/storefront/seo/seo_editor_dialog.h"

namespace velmora::products {

using richeditor::FullPageEditorTopBar;
using richeditor::HtmlContentField;
using richeditor::HtmlEditorPane;
using seo::showSeoEditorDialog;

} // namespace velmora::products
