// World poses are cached: whatever moves, turns, scales or changes parent, the
// next query must give exactly what multiplying the local poses out gives.

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// The world matrix from scratch, multiplied from the object up as the engine does.
Affine uncached(const Transform& t) {
  Affine m = Affine::trs(t.localPosition(), t.localEulerAngles(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Affine::trs(p->localPosition(), p->localEulerAngles(), p->localScale()) * m;
  return m;
}

void expectSame(const Affine& got, const Affine& want, const std::string& what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(got.m[i][j], want.m[i][j]) << what << " m" << i << j;
  EXPECT_EQ(got.t.x, want.t.x) << what;
  EXPECT_EQ(got.t.y, want.t.y) << what;
  EXPECT_EQ(got.t.z, want.t.z) << what;
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, EveryChangeAnywhereUpTheChainReachesTheCachedWorldPose) {
  emptyScene();
  SceneObject* root = World::createObject("Root");
  SceneObject* mid = World::createObject("Mid");
  SceneObject* leaf = World::createObject("Leaf");
  SceneObject* other = World::createObject("Other");
  mid->setParent(root);
  leaf->setParent(mid);
  other->transform().setLocalPosition({-3, 2, 0});
  other->transform().setLocalEulerAngles({0, 0, 45});

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"root moves", [&] { root->transform().setLocalPosition({1.5f, -2, 0}); }},
      {"root translates", [&] { root->transform().translate({0.25f, 0.5f, 0}); }},
      {"mid turns", [&] { mid->transform().setLocalEulerAngles({0, 0, 30}); }},
      {"mid scales", [&] { mid->transform().setLocalScale({2, 0.5f, 1}); }},
      {"leaf set in world", [&] { leaf->transform().setPosition({4, 4, 0}); }},
      {"leaf turned in world", [&] { leaf->transform().setEulerAngles({0, 0, -10}); }},
      {"root turns", [&] { root->transform().setLocalEulerAngles({0, 0, 90}); }},
      {"mid moves under another parent", [&] { mid->setParent(other, false); }},
      {"the new parent moves", [&] { other->transform().setLocalPosition({7, 1, 0}); }},
      {"leaf to the scene root", [&] { leaf->setParent(nullptr); }},
      {"leaf back under mid", [&] { leaf->setParent(mid); }},
      {"old root moves (no longer above)", [&] { root->transform().setLocalPosition({-9, 9, 0}); }},
  };
  for (const Step& s : steps) {
    // Asked first, so a stale cache would be there to be found.
    (void)leaf->transform().localToWorld();
    (void)mid->transform().position();
    (void)mid->transform().worldToLocal();
    s.change();
    expectSame(leaf->transform().localToWorld(), uncached(leaf->transform()), s.what);
    expectSame(mid->transform().localToWorld(), uncached(mid->transform()), s.what);
    expectSame(mid->transform().worldToLocal(), uncached(mid->transform()).inverse(),
               std::string(s.what) + " (inverse)");
    // A position is the parent's world matrix applied to the local one.
    const Transform* parent = leaf->transform().parent();
    const Vec3 p = leaf->transform().position();
    const Vec3 want = parent ? uncached(*parent).apply(leaf->transform().localPosition())
                             : leaf->transform().localPosition();
    EXPECT_EQ(p.x, want.x) << s.what;
    EXPECT_EQ(p.y, want.y) << s.what;
  }
}

// A move marks everything below stale once; what was asked since the last move
// decides which marks are still there, so every mix of questions is tried.
TEST_F(TransformTest, RepeatedMovesReachEveryLevelWhateverWasAskedBetween) {
  emptyScene();
  for (int asked = 0; asked < 16; ++asked) {
    SceneObject* chain[4] = {World::createObject("A"), World::createObject("B"), World::createObject("C"),
                             World::createObject("D")};
    for (int i = 1; i < 4; ++i) {
      chain[i]->setParent(chain[i - 1]);
      chain[i]->transform().setLocalPosition({0.1f * static_cast<float>(i), 0.3f, 0});
      chain[i]->transform().setLocalEulerAngles({0, 0, 7.0f * static_cast<float>(i)});
    }
    SceneObject* late = World::createObject("Late");
    auto check = [&](SceneObject* o, const std::string& what) {
      expectSame(o->transform().localToWorld(), uncached(o->transform()), what);
    };
    for (int move = 0; move < 6; ++move) {
      // Moves alternate between the top and the middle of the chain.
      chain[move % 2]->transform().translate({0.37f, -0.21f, 0});
      if (move == 3) late->setParent(chain[2], false);  // joins below marks that may be set
      const std::string what = "asked " + std::to_string(asked) + ", move " + std::to_string(move);
      // Only these are asked, deepest first, before the next move.
      for (int i = 3; i >= 0; --i)
        if (asked & (1 << i)) check(chain[i], what);
      if (move >= 3 && (asked & 1)) check(late, what + " (late)");
    }
    for (SceneObject* o : chain) check(o, "asked " + std::to_string(asked) + ", at the end");
    check(late, "asked " + std::to_string(asked) + ", late at the end");
  }
}

}  // namespace
}  // namespace eng::test
