/*
 * On waking, makes Config the library's active configuration, base paths included.
 */
#include "lumoras/LumoraConfig.h"

#include "lumoras/Lumoras.h"

void LumoraConfig::Awake() {
    if (Lumoras* api = Lumoras::Api()) api->SetConfig(Config, true);
}
