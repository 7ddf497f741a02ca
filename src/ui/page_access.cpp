#include "ui/page_access.h"

namespace velmora {
namespace {
std::function<bool()>& provider() {
    static std::function<bool()> value;
    return value;
}
} // namespace

bool PageAccess::currentPageIsReadOnly() {
    return provider() && provider()();
}

void PageAccess::setReadOnlyProvider(std::function<bool()> value) {
    provider() = std::move(value);
}

} // namespace velmora
