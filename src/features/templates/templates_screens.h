#pragma once

namespace velmora::templates {

// Registers the message template screens with the screen catalogue.
void registerTemplateScreens();

} // namespace velmora::templates
