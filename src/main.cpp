#include "app/application.h"
#include "core/heap.h"
#include "core/local_zone.h"
#include "models/registry.h"

int main(int argc, char** argv) {
    velmora::keepFreedMemoryForReuse();
    velmora::readLocalZoneOnce();
    velmora::models::installRecords();
    return velmora::app::run(argc, argv);
}
