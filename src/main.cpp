#include "app/application.h"

int main(int argc, char** argv) { return velmora::app::run(argc, argv); }
