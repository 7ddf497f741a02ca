// This layer's sources arrive with their features; the library exists so that the layer graph is whole.
namespace velmora::session_layer {
int placeholder() {
    return 0;
}
} // namespace velmora::session_layer
