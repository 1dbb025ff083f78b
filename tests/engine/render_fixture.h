#pragma once
// A headless engine with the render system installed and helpers to place cameras and sprites.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <string>

namespace eng::test {

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    render = &installRender(engine());
    emptyScene();
  }

  // An orthographic camera at (x, y, -10), tagged "MainCamera" unless told otherwise.
  Camera* addCamera(Vec3 position = {0, 0, -10}, float size = 1.2f, const std::string& tag = "MainCamera",
                    const std::string& name = "Camera") {
    SceneObject* o = World::createObject(name);
    o->setTag(tag);
    o->transform().setPosition(position);
    Camera* c = o->addComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }

  SpriteRenderer* addSprite(const std::string& sprite, Vec3 position, int layer = 0, const std::string& name = "Sprite") {
    SceneObject* o = World::createObject(name);
    o->setLayer(layer);
    o->transform().setPosition(position);
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = SpriteRef::named(sprite);
    return r;
  }

  RenderSystem* render = nullptr;
};

}  // namespace eng::test
