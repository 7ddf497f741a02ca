// The definitions of a style table's font roles, written into the namespace that includes this file
// (with ui/fonts.h included before): look.cpp before ui/look.def, an area's `<area>_look.cpp` before its
// own table. It has no include guard; the table undefines the macro at its end.

#define VELMORA_LOOK_FONT(name, face, size, weight, spacing)                                                 \
    QFont name() {                                                                                           \
        return faceFont(Face::face, size, weight, spacing);                                                  \
    }
