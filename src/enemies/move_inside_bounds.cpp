/*
 * Adds speed to the position on each physics step, then works out the wrap limits again from the
 * bounds object, so the limits follow it if it moves or is scaled. The renderer's size is measured
 * just once, in onStart. With no box collider to wrap around, the object simply keeps scrolling.
 */
#include "enemies/move_inside_bounds.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"

namespace starlane {

void MoveInsideBounds::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &MoveInsideBounds::speed).add("bounds", &MoveInsideBounds::bounds);
}

void MoveInsideBounds::onStart() {
  if (!bounds) bounds = eng::World::find("GameBgrBounds");
  if (const eng::Renderer* r = getComponent<eng::Renderer>()) rendererBounds = r->bounds();
  eng::Log::info("MoveInsideBounds::Start {} renderer size {} x {}", name(), rendererBounds.size().x,
                 rendererBounds.size().y);
  if (eng::SceneObject* b = bounds.get()) boundsCollider = b->getComponent<eng::BoxCollider2D>();
}

void MoveInsideBounds::onPhysicsStep() {
  eng::Vec3 p = transform().position() + speed;
  if (const eng::BoxCollider2D* box = boundsCollider.get()) {
    const eng::Transform& area = box->object().transform();
    const eng::Vec3 centre = area.position();
    const eng::Vec3 scale = area.lossyScale();
    const float halfWidth = box->size().x * scale.x * 0.5f;
    const float halfRenderer = rendererBounds.size().x * 0.5f;
    // Half the renderer's width is added outside the box, so a wrap happens out of sight of it. A
    // box 10 wide at scale 2, centred on 0, with a renderer 4 wide gives limits of -12 and 12.
    minX = centre.x - halfWidth - halfRenderer;
    maxX = centre.x + halfWidth + halfRenderer;
    minY = centre.y - box->size().y * scale.y * 0.5f;
    maxY = centre.y + box->size().y * scale.y * 0.5f;
    // The sign of speed is tested too, so an object placed beyond an edge but drifting inwards is
    // not thrown across to the other side.
    if (p.x < minX && speed.x < 0)
      p.x = maxX;
    else if (p.x > maxX && speed.x > 0)
      p.x = minX;
  }
  transform().setPosition(p);
}

}  // namespace starlane
