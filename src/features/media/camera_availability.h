#pragma once

// Whether the camera barcode scanner may be offered: one answer for the life of the program, asked at
// most once. This desktop build has no camera capture, so the answer is no: no scan button is shown and
// typed or keyboard-scanner input is the only way to enter a code.

#include <QCoroTask>

#include <optional>

namespace velmora::media {

class CameraAvailability {
public:
    // The answer, asked on the first call; every call gives the same answer.
    [[nodiscard]] static QCoro::Task<bool> resolve();
    // The answer, asked now when it was not yet.
    [[nodiscard]] static bool known();
    // Tests: the answer to give from now on (nothing: ask again as the program does).
    static void setAnswerForTests(std::optional<bool> answer);

private:
    [[nodiscard]] static bool ask();
};

} // namespace velmora::media
