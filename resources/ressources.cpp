/*
 * Registers the embedded sound, icon and picture resources, once per process.
 */
#include "resources/ressources.h"

#include <QtGlobal>

static void Init() {
    Q_INIT_RESOURCE(sons);
    Q_INIT_RESOURCE(icones);
    Q_INIT_RESOURCE(images);
}

void InitRessources() {
    static bool fait = false;
    if (!fait) Init();
    fait = true;
}
