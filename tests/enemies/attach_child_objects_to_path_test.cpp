// A column on one path: at activation the children's drivers take the
// parent's path, and keep their own distance along it.

#include "enemies/attach_child_objects_to_path.h"

#include "enemy_level.h"
#include "engine/motion/path_driver.h"

namespace starlane::test {
namespace {

using AttachChildObjectsToPathTest = EnemyLevelTest;

TEST_F(AttachChildObjectsToPathTest, ChildrenTakeTheParentsPathAtActivation) {
  SceneObject* column = eng::World::createObject("Column");
  auto* own = column->addComponent<eng::PathDriver>();
  own->points = {{1, 0, 0}, {-1, 0, 0}};
  auto* attach = column->addComponent<AttachChildObjectsToPath>();
  std::vector<eng::PathDriver*> children;
  for (float distance : {0.2f, 0.6f}) {
    SceneObject* c = eng::World::createObject("Member", column);
    auto* d = c->addComponent<eng::PathDriver>();
    d->points = {{0, 1, 0}, {0, -1, 0}};  // its own path, until it is attached
    d->setDistance(distance);
    children.push_back(d);
  }
  // Made after the children, as a scene file makes them: collect again.
  attach->onCreate();
  ASSERT_EQ(attach->pathDrivers.size(), 3u);
  EXPECT_FALSE(attach->enabled());

  ASSERT_TRUE(attach->Activate());
  for (eng::PathDriver* d : children) {
    EXPECT_EQ(d->sharedPath(), own->sharedPath());
    d->place();
  }
  EXPECT_NEAR(children[0]->transform().position().x, 0.8f, 0.01f);
  EXPECT_NEAR(children[1]->transform().position().x, 0.4f, 0.01f);
  EXPECT_NEAR(children[1]->transform().position().y, 0, 0.01f);
}

}  // namespace
}  // namespace starlane::test
