#pragma once
// The ship's headless level with what the pickups need around it: the shared
// message text "UI_Text", an upgrade pool, the score display on "ScoreStat",
// and item-type templates that name the ship's pickup messages. Pickups are made in code and placed next to the
// ship, which sits still while the camera holds (no scrolling, no input).

#include "core/object_pooler_script.h"
#include "core/screen_bounds.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "items/item_type_script.h"
#include "items/item_upgrade_script.h"
#include "items/ui_score_script.h"
#include "player/ship_level.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace starlane::test {

class ItemLevelTest : public ShipLevelTest {
 protected:
  void SetUp() override {
    ShipLevelTest::SetUp();
    makeItemTemplates();
    engine().registerScene("Level1", [this](eng::Scene& s) {
      buildLevel(s);
      auto text = named("UI_Text");
      text->addComponent<eng::TextMesh>();
      s.addRoot(std::move(text));
      addPool(s, "ObjectPool ItemUpgrades", pooledItem, 2);
      auto stat = named("ScoreStat");
      stat->addChildQuiet(named("Value"))->addComponent<eng::TextMesh>();
      s.addRoot(std::move(stat));
      s.addRoot(named("ScoreDisplay"))->addComponent<UiScoreScript>();
      if (addToLevel) addToLevel(s);
    });
  }

  // More of the level, set before it starts.
  std::function<void(eng::Scene&)> addToLevel;

  // A box tagged "Ground", centred at `centre`: floor or, high in the view, a ceiling.
  static void addGround(eng::Scene& s, const std::string& name, Vec3 centre, Vec2 size) {
    auto ground = named(name);
    ground->setTag("Ground");
    ground->transform().setPosition(centre);
    ground->addComponent<eng::BoxCollider2D>()->setSize(size);
    s.addRoot(std::move(ground));
  }

  // An item type: its own sprite, a child emitter, and the message it sends.
  ItemTypeScript* addItemType(const std::string& name, const std::string& message, const char* sprite) {
    auto o = named(name);
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named(sprite);
    auto* type = o->addComponent<ItemTypeScript>();
    type->description = name + " UP";
    type->messageToSendPlayer = message;
    auto sparkle = named("Sparkle");
    sparkle->addComponent<eng::ParticleSystem>()->playOnAwake = false;
    o->addChildQuiet(std::move(sparkle));
    engine().templates().add(name, std::move(o));
    return type;
  }

  // The capsule of a pickup: sprite, animator with the grab parameters, trigger.
  static void makeCapsule(SceneObject& o) {
    o.setTag("Item");
    o.addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("item_bonus");
    std::vector<std::string> errors;
    const nlohmann::json j = {
        {"parameters", {{{"name", "Item_Grabbed_Bool"}, {"type", "bool"}}, {{"name", "Item_Type_Int"}, {"type", "int"}}}},
        {"states", {{{"name", "Float"}, {"clip", nullptr}}}}};
    o.addComponent<eng::Animator>()->controller =
        std::shared_ptr<const eng::AnimationSet>(eng::AnimationSet::parse(j, "Pickup", errors));
    auto* box = o.addComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.2f, 0.2f});
  }

  void makeItemTemplates() {
    lifeType = addItemType("Life", "AddLifeItemUpgrade", "item_life");
    healthType = addItemType("Health", "AddHealthItemUpgrade", "item_health");
    bombType = addItemType("Bomb", "DropBombItemUpgrade", "item_bomb");
    shieldType = addItemType("Shield", "EnableShield", "item_shield");
    bonusType = addItemType("Bonus", "BonusScoreUpgrade", "item_bonus");

    auto o = named("ItemUpgrade");
    makeCapsule(*o);
    auto* item = o->addComponent<ItemUpgradeScript>();
    item->itemTypes = {lifeType};
    item->itemChances = {100};
    pooledItem = engine().templates().add("ItemUpgrade", std::move(o));
  }

  // A sleeping pickup in the level at `position`, with no item types unless given.
  ItemUpgradeScript* placeItem(Vec3 position, std::vector<ItemTypeScript*> types = {}, std::vector<int> chances = {}) {
    SceneObject* o = eng::World::createObject("Pickup");
    makeCapsule(*o);
    auto* item = o->addComponent<ItemUpgradeScript>();
    for (ItemTypeScript* t : types) item->itemTypes.emplace_back(t);
    item->itemChances = std::move(chances);
    o->transform().setPosition(position);
    return item;
  }

  // Starts level 1 with the camera held, so the screen and the ship stay put.
  PlayerScript* startHeldLevel() {
    PlayerScript* s = startLevel();
    s->AddCameraScrollHolder(&s->object());
    tick();
    return s;
  }

  std::string shownScore() const { return eng::World::find("ScoreStat/Value")->getComponent<eng::TextMesh>()->text; }
  Vec3 shipPosition() const { return ship()->transform().position(); }
  std::string sharedText() const { return eng::World::find("UI_Text")->getComponent<eng::TextMesh>()->text; }
  SceneObject* itemTypeChild(const ItemUpgradeScript& item) const {
    ItemTypeScript* t = item.currentItemType.get();
    return t ? &t->object() : nullptr;
  }

  SceneObject* pooledItem = nullptr;
  ItemTypeScript* lifeType = nullptr;
  ItemTypeScript* healthType = nullptr;
  ItemTypeScript* bombType = nullptr;
  ItemTypeScript* shieldType = nullptr;
  ItemTypeScript* bonusType = nullptr;
};

}  // namespace starlane::test
