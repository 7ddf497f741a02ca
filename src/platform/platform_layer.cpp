// This layer's sources arrive with their features; the library exists so that the layer graph is whole.
namespace velmora::platform_layer {
int placeholder() {
    return 0;
}
} // namespace velmora::platform_layer
