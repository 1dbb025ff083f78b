/*
 * Holds the World and Prefs calls that need the template and preference headers, so that users of
 * world.h do not pull those in through it. Each call goes to whichever engine is current at that
 * moment.
 */
#include "engine/core/world.h"

#include "engine/core/prefs.h"
#include "engine/core/scene_file.h"

namespace eng {

SceneObject* World::templateNamed(const std::string& name) { return Engine::current().templates().get(name); }

int Prefs::getInt(const std::string& key, int def) { return Engine::current().prefs().getInt(key, def); }
float Prefs::getFloat(const std::string& key, float def) { return Engine::current().prefs().getFloat(key, def); }
std::string Prefs::getString(const std::string& key, const std::string& def) {
  return Engine::current().prefs().getString(key, def);
}
void Prefs::setInt(const std::string& key, int value) { Engine::current().prefs().setInt(key, value); }
void Prefs::setFloat(const std::string& key, float value) { Engine::current().prefs().setFloat(key, value); }
void Prefs::setString(const std::string& key, const std::string& value) {
  Engine::current().prefs().setString(key, value);
}
bool Prefs::hasKey(const std::string& key) { return Engine::current().prefs().hasKey(key); }
void Prefs::deleteAll() { Engine::current().prefs().deleteAll(); }
// Writes go through the setters above; this asks the store to flush them, and components call it
// when that matters.
void Prefs::save() { Engine::current().prefs().flush(); }

}  // namespace eng
