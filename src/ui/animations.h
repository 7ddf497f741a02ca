#pragma once

// Every animation of the shared components takes its length from here: the production length in
// program milliseconds, scaled with the clock seam, or nothing at all once tests switch animations
// to instant. A zero-length Qt animation jumps to its end value as soon as it starts.

namespace velmora {

class Animations {
public:
    // The real length of an animation of `ms` program milliseconds.
    [[nodiscard]] static int duration(int ms);

    [[nodiscard]] static bool instant();
    static void setInstant(bool instant);
};

// Makes animations instant (or, given false, lets them run) while it lives (tests).
class ScopedInstantAnimations {
public:
    explicit ScopedInstantAnimations(bool instant = true)
        : m_previous(Animations::instant()) {
        Animations::setInstant(instant);
    }
    ~ScopedInstantAnimations() { Animations::setInstant(m_previous); }
    ScopedInstantAnimations(const ScopedInstantAnimations&) = delete;
    ScopedInstantAnimations& operator=(const ScopedInstantAnimations&) = delete;

private:
    bool m_previous;
};

} // namespace velmora
