#include "app/application.h"
#include "models/registry.h"

int main(int argc, char** argv) {
    velmora::models::installRecords();
    return velmora::app::run(argc, argv);
}
