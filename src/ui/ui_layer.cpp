// This layer's sources arrive with their features; the library exists so that the layer graph is whole.
namespace velmora::ui_layer {
int placeholder() {
    return 0;
}
} // namespace velmora::ui_layer
