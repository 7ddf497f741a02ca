// The declarations of a style table's values, written into the namespace that includes this file:
// sizes and counts `constexpr int`, fractions `constexpr qreal`, durations `constexpr int` milliseconds,
// colours `const QColor` and font roles functions returning a QFont. Included (it has no include guard)
// just before a table: ui/look.h before ui/look.def, an area's `<area>_look.h` before its own table.
// The table undefines the macros at its end.

#define VELMORA_LOOK_SIZE(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_REAL(name, value) inline constexpr qreal name = value;
#define VELMORA_LOOK_MS(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_COLOR(name, value) inline const QColor name = QColor::fromRgba(value);
#define VELMORA_LOOK_FONT(name, face, size, weight, spacing) [[nodiscard]] QFont name();
