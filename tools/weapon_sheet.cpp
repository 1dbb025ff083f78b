// Draws the arsenal into one contact sheet: level 1 in a real window, the ship
// firing each weapon of the level base's catalogues (and the blast) at a few
// turrets, one frame per weapon, then every weapon's ground impact in a row,
// tiled four across. Each frame is also kept beside the sheet (sheet_0.png, ...).
//
//   xvfb-run -a build/release/tools/weapon_sheet /tmp/sheet.png

#include "app/app.h"
#include "core/object_pooler_script.h"
#include "enemies/enemy_script.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/sdl/sdl_platform.h"
#include "player/player_script.h"
#include "progress/pref_keys.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/impact_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace starlane;

struct Shot {
  const char* name;
  int main = 0, accessory = -1, rear = -1, side = -1;
  bool blast = false;
  bool impacts = false;
};

constexpr float kFrame = 1.0f / 60.0f;

void frames(eng::Engine& engine, eng::sdl::SdlPlatform& platform, int n) {
  for (int i = 0; i < n; ++i) {
    platform.pumpEvents();
    engine.tick(kFrame);
    engine.render();
    platform.present();
  }
}

template <class T>
T* entry(const std::vector<eng::Ref<T>>& catalogue, int i) {
  return i >= 0 && i < static_cast<int>(catalogue.size()) ? catalogue[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "weapon_sheet.png";
  const std::vector<Shot> shots = {
      {"blaster", 0},           {"twin", 1},
      {"spread", 2},            {"lance", 3},
      {"missiles", 0, 0},       {"spread pod", 0, 1},
      {"seekers", 0, 2},        {"rear gun", 0, -1, 0},
      {"napalm", 0, -1, 1},     {"side orbs", 0, -1, -1, 0},
      {"side blades", 0, -1, -1, 1}, {"barrier", 0, -1, -1, 2},
      {"blast", 0, -1, -1, -1, true},
      {"flak", 4},
      {"impacts", 0, -1, -1, -1, false, true},
  };

  eng::EngineConfig cfg;
  cfg.headless = false;
  // Beside the sheet, so the player's own save is never touched.
  const std::string stem = out.substr(0, out.rfind('.'));
  cfg.prefsPath = stem + "_prefs.json";
  eng::Engine engine(cfg);
  AppOptions options;
  setUpEngine(engine, options);
  // A pilot who has flown before: the first flight's controls page would cover the first frame.
  eng::Prefs::setInt(std::string(pref_keys::kHasSeenTutorialPrefix) + "Controls", 1);
  eng::sdl::SdlPlatform platform;
  eng::sdl::PlatformOptions po;
  po.fixedStep = kFrame;
  if (!platform.open(engine, po)) return 1;

  std::vector<std::string> files;
  auto snap = [&](std::size_t k) {
    const std::string file = stem + "_" + std::to_string(k) + ".png";
    engine.render();
    if (!platform.saveScreenshot(file)) return false;
    std::printf("%2zu %s -> %s\n", k, shots[k].name, file.c_str());
    files.push_back(file);
    return true;
  };
  for (std::size_t k = 0; k < shots.size(); ++k) {
    const Shot& s = shots[k];
    if (!engine.loadSceneNow("Level1")) return 1;
    frames(engine, platform, 150);  // the level start
    auto* ship = eng::World::findWithTag("Player")->getComponent<PlayerScript>();
    ship->invincible = true;
    // Nearer the middle than where the level starts it, so the rear guns show
    // too; with no pointer to follow it stays there.
    ship->pointerInputAllowed = false;
    ship->transform().setLocalPosition({-0.5f, 0, 0});
    if (auto* w = entry(ship->weaponUpgradeScripts, s.main)) ship->SetCurrentWeaponUpgrade(w);
    ship->SetCurrentAccesoryWeaponUpgrade(entry(ship->accesoryWeaponUpgradeScripts, s.accessory));
    ship->SetCurrentRearWeaponUpgrade(entry(ship->rearWeaponUpgradeScripts, s.rear));
    ship->SetCurrentSideWeaponUpgrade(entry(ship->sideWeaponUpgradeScripts, s.side));
    const eng::Vec3 at = ship->transform().position();
    if (s.impacts) {
      // Each weapon's impact on the ground strip, left to right in catalogue
      // order, caught in its second frame.
      ship->canShoot = false;
      float x = at.x - 0.9f;
      for (const char* name : {"ObjectPool Impacts", "ObjectPool ImpactTwin", "ObjectPool ImpactSpread",
                               "ObjectPool ImpactLance", "ObjectPool ImpactFlak", "ObjectPool ImpactMissile",
                               "ObjectPool ImpactPod", "ObjectPool ImpactSeeker", "ObjectPool ImpactRear",
                               "ObjectPool ImpactNapalm", "ObjectPool ImpactOrb", "ObjectPool ImpactBlade",
                               "ObjectPool ImpactBarrier"}) {
        eng::SceneObject* o = eng::World::find(name);
        auto* pool = o ? o->getComponent<ObjectPoolerScript>() : nullptr;
        eng::SceneObject* impact = pool ? pool->Spawn() : nullptr;
        if (!impact) {
          std::fprintf(stderr, "no impact from %s\n", name);
          return 1;
        }
        impact->transform().setPosition({x, -0.9f, 0});
        if (std::string(name) == "ObjectPool ImpactNapalm")
          if (auto* script = impact->getComponent<ImpactScript>()) script->bombImpact = true;
        x += 0.26f;
      }
      frames(engine, platform, 4);
      if (!snap(k)) return 1;
      continue;
    }
    for (eng::Vec3 d : {eng::Vec3(1.3f, 0.45f, 0), eng::Vec3(1.9f, -0.15f, 0), eng::Vec3(1.0f, -0.6f, 0)}) {
      eng::SceneObject* t = eng::World::instantiate(*engine.templates().get("EnemyTurret"), at + d, {});
      t->getComponent<EnemyScript>()->Activate();
    }
    auto& input = engine.system<eng::InputSystem>()->state();
    input.keyEvent("space", true);
    if (s.blast) ship->object().sendMessage("DropBombItemUpgrade");
    // The rear gun's shots leave the view fast: catch its first ones.
    frames(engine, platform, s.blast ? 10 : s.rear == 0 ? 8 : 40);
    input.keyEvent("space", false);
    if (!snap(k)) return 1;
  }
  platform.close();

  // Four across, each frame at a third of its size.
  const int cols = 4, tw = 1280 / 3, th = 720 / 3, gap = 6;
  const int rows = static_cast<int>((files.size() + cols - 1) / cols);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (tw + gap) + gap, rows * (th + gap) + gap, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 60, 255));
  for (std::size_t k = 0; k < files.size(); ++k) {
    SDL_Surface* img = IMG_Load(files[k].c_str());
    if (!img) return 1;
    SDL_Rect dst{gap + static_cast<int>(k % cols) * (tw + gap), gap + static_cast<int>(k / cols) * (th + gap), tw, th};
    SDL_BlitScaled(img, nullptr, sheet, &dst);
    SDL_FreeSurface(img);
  }
  const int rc = IMG_SavePNG(sheet, out.c_str()) == 0 ? 0 : 1;
  SDL_FreeSurface(sheet);
  std::printf("sheet -> %s\n", out.c_str());
  return rc;
}
