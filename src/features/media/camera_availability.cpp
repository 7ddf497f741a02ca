#include "features/media/camera_availability.h"

namespace velmora::media {
namespace camera_availability_detail {

std::optional<bool> g_known;

} // namespace camera_availability_detail

bool CameraAvailability::ask() {
    // No camera capture on the desktop.
    return false;
}

bool CameraAvailability::known() {
    if (!camera_availability_detail::g_known) camera_availability_detail::g_known = ask();
    return *camera_availability_detail::g_known;
}

QCoro::Task<bool> CameraAvailability::resolve() {
    co_return known();
}

void CameraAvailability::setAnswerForTests(std::optional<bool> answer) {
    camera_availability_detail::g_known = answer;
}

} // namespace velmora::media
