/*
 * Claims the class-wide instance for this controller when it is created.
 */
#include "ads/ads_controller.h"

#include "core/run_singleton.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace starlane {

void AdsController::onCreate() { claimRunSingleton(instance, *this); }

}  // namespace starlane
