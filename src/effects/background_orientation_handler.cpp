/*
 * Polls the screen size every frame and, when either side differs from the stored pair, reruns
 * onCreate to store the new one.
 */
#include "effects/background_orientation_handler.h"

#include "engine/render/screen.h"

namespace starlane {

void BackgroundOrientationHandler::onCreate() {
  screenWidth = eng::Screen::width();
  screenHeight = eng::Screen::height();
}

void BackgroundOrientationHandler::onUpdate() {
  if (eng::Screen::width() != screenWidth || eng::Screen::height() != screenHeight) onCreate();
}

}  // namespace starlane
