#include "platform/editor_surface.h"

namespace velmora::platform {

namespace {
EditorSurfaceFactory& factoryInUse() {
    static EditorSurfaceFactory factory;
    return factory;
}
} // namespace

const EditorSurfaceFactory& editorSurfaceFactory() {
    return factoryInUse();
}

void setEditorSurfaceFactory(EditorSurfaceFactory factory) {
    factoryInUse() = std::move(factory);
}

} // namespace velmora::platform
