// The screen signals are declared in their header only; their meta-object code compiles here.
#include "navigation/screen_signals.h"

#include "moc_screen_signals.cpp"
