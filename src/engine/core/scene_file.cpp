/*
 * Turns scene and template JSON into object trees in two passes. The first builds objects and
 * components and queues the references their fields ask for; the second runs once includes,
 * objects and overrides are in place, looks each reference up and hands the result to the field's
 * callback. One FileContext carries the queue, the error list and the current file name through
 * the recursion. Bad entries are reported and skipped, while an unusable scene file or an include
 * cycle makes the result Failed. Templates are built on first request through the same object code
 * and then cached.
 */
#include "engine/core/scene_file.h"

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {
namespace {

using json = nlohmann::json;
// The file asked for has depth 0, so up to eight levels of includes are read below it. A file at
// the eighth level still loads its objects, but its own include list is reported and skipped.
constexpr int kMaxIncludeDepth = 8;

// A reference waiting for the second pass. The JSON value is a copy because the parsed document is
// a local of loadInto and is gone by then; the owner must still be alive when resolveAll runs.
struct PendingRef {
  json value;
  SceneObject* owner;
  std::string where;
  std::function<void(SceneObject*)> assign;
};

// State shared by every object of one file (and the files it includes).
struct FileContext {
  Engine& engine;
  // The file being read now, used as the prefix of errors; loadInto switches it for an include and
  // puts it back.
  std::string file;
  // Borrowed pointers to the roots built in this load, included files' roots too, so a path can
  // reach across files.
  std::vector<SceneObject*>* roots = nullptr;
  std::vector<PendingRef> refs;
  std::vector<std::string>* errors = nullptr;
  // Files being read, outermost first: an include of one of them is a cycle.
  std::vector<std::string> chain;
  // A file of the scene could not be used at all; what loaded is not the scene that was asked for.
  bool failed = false;

  void error(const std::string& where, const std::string& message) {
    errors->push_back(file + ": " + where + ": " + message);
  }
};

class ComponentContext final : public LoadContext {
 public:
  ComponentContext(FileContext& f, SceneObject* owner, std::string where)
      : f_(f), owner_(owner), where_(std::move(where)) {}
  SceneObject* owner() const override { return owner_; }
  void resolveLater(const json& value, std::function<void(SceneObject*)> assign) override {
    // The file name and place are turned into text now, since both will have moved on by the time
    // resolveAll reports a problem.
    f_.refs.push_back({value, owner_, f_.file + ": " + where_, std::move(assign)});
  }
  void error(const std::string& message) override { f_.error(where_, message); }
  void setWhere(std::string where) { where_ = std::move(where); }

 private:
  FileContext& f_;
  SceneObject* owner_;
  std::string where_;
};

// The first part of the path names a root and the rest is looked up below it. For
// "Canvas/Menu/Play", a root "Canvas" without "Menu/Play" does not end the search: the next root
// named "Canvas" is tried too. Among full matches the earliest loaded root wins.
SceneObject* findFromRoots(const std::vector<SceneObject*>& roots, std::string_view path) {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (SceneObject* r : roots)
    if (r->name() == first) {
      if (slash == std::string_view::npos) return r;
      if (SceneObject* o = r->find(path.substr(slash + 1)); o) return o;
    }
  return nullptr;
}

// Null comes back both for a JSON null, which is a valid "no target", and for a failed lookup;
// only the failure fills in the problem text.
SceneObject* resolve(FileContext& f, const PendingRef& ref, std::string& problem) {
  const json& v = ref.value;
  if (v.is_null()) return nullptr;
  if (v.is_object() && v.contains("template") && v["template"].is_string()) {
    // Gives the library's own object, not a copy. This may load the template in the middle of
    // resolveAll, which is fine for the queue being walked because buildObject works with a
    // FileContext of its own.
    SceneObject* t = f.engine.templates().get(v["template"].get<std::string>());
    if (!t) problem = "no template \"" + v["template"].get<std::string>() + "\"";
    return t;
  }
  if (!v.is_string()) {
    problem = "a reference is a path text, {\"template\": name} or null";
    return nullptr;
  }
  std::string path = v.get<std::string>();
  SceneObject* o = nullptr;
  // "." is the object holding the component, "./Arm/Hand" is searched below that object, and any
  // other text starts at a root.
  if (path == ".")
    o = ref.owner;
  else if (path.rfind("./", 0) == 0)
    o = ref.owner->find(std::string_view(path).substr(2));
  else
    o = findFromRoots(*f.roots, path);
  if (!o) problem = "no object at \"" + path + "\"";
  return o;
}

void resolveAll(FileContext& f) {
  for (auto& ref : f.refs) {
    std::string problem;
    SceneObject* o = resolve(f, ref, problem);
    if (!problem.empty()) f.errors->push_back(ref.where + ": " + problem);
    // Called even when the lookup failed, with null, so each queued callback gets exactly one
    // answer.
    ref.assign(o);
  }
  f.refs.clear();
}

// A lone number means different things by caller: 2 as a scale gives (2, 2, 2), while 90 as a
// rotation changes only z and keeps x and y from the fallback. An array of two keeps the
// fallback's z, so [3, 4] over z = 5 gives (3, 4, 5). Anything else is reported and yields the
// fallback unchanged.
Vec3 readVec3(const json& v, Vec3 fallback, bool scalarIsUniform, FileContext& f, const std::string& where) {
  if (v.is_number()) {
    float s = v.get<float>();
    return scalarIsUniform ? Vec3{s, s, s} : Vec3{fallback.x, fallback.y, s};
  }
  if (v.is_array() && v.size() >= 2 && v.size() <= 3) {
    bool ok = true;
    for (const auto& e : v) ok = ok && e.is_number();
    if (ok) return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z};
  }
  f.error(where, "expected a number or [x, y(, z)]");
  return fallback;
}

// Counts from 0. The decrement sits behind the type test, so only components of this type use up
// n: with n = 1 the first match lowers it to 0 and the second is returned.
Component* nthComponentOfType(SceneObject& o, std::string_view type, int n) {
  for (std::size_t i = 0; i < o.componentCount(); ++i)
    if (o.component(i)->typeName() == type && n-- == 0) return o.component(i);
  return nullptr;
}

// A component entry names its class with "component" when it has that key,
// so that every other key, "type" too, is a field; files written before that
// name it with "type".
const char* componentClassKey(const json& entry) {
  return entry.is_object() && entry.contains("component") ? "component" : "type";
}

void loadComponentFields(Component& c, const json& entry, const char* classKey, FileContext& f,
                         const std::string& where) {
  ComponentContext ctx(f, &c.object(), where);
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == classKey) continue;
    // Handled before the field list, so a class's own field called "enabled" would not be reached
    // from a file.
    if (key == "enabled") {
      if (it->is_boolean())
        c.setEnabledQuiet(it->get<bool>());
      else
        f.error(where + " field 'enabled'", "expected true or false");
      continue;
    }
    const FieldList::Field* field = c.type().fields.find(key);
    if (!field) {
      f.error(where, "unknown field '" + key + "'");
      continue;
    }
    ctx.setWhere(where + " field '" + key + "'");
    field->load(c, *it, ctx);
  }
}

std::unique_ptr<SceneObject> buildObjectIn(const json& j, FileContext& f, const std::string& parentPath);

// Applies an object entry's properties to an existing object (new, copied or overridden).
void applyObject(SceneObject& o, const json& j, FileContext& f, const std::string& path) {
  if (!j.is_object()) {
    f.error("object '" + path + "'", "expected an object");
    return;
  }
  // The JSON library keeps object keys sorted, so properties are applied in alphabetical order and
  // not as written: "children" are built before this object's "components". Nothing here may rely
  // on the order in the file.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = *it;
    const std::string where = "object '" + path + "'";
    // buildObjectIn has already used these two for a new object; in an override entry they have no
    // effect.
    if (key == "name" || key == "template") continue;
    if (key == "tag") {
      if (v.is_string()) o.setTag(v.get<std::string>());
      else f.error(where, "'tag' must be a text");
    } else if (key == "layer") {
      if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) o.setLayer(v.get<int>());
      else f.error(where, "'layer' must be an integer from 0 to 31");
    } else if (key == "active") {
      if (v.is_boolean()) o.setActiveSelfQuiet(v.get<bool>());
      else f.error(where, "'active' must be true or false");
    } else if (key == "position") {
      // The current position is the fallback, so a template copy or overridden object keeps the
      // coordinates the entry leaves out, and a malformed value leaves it where it was.
      o.transform().setLocalPosition(readVec3(v, o.transform().localPosition(), false, f, where + " 'position'"));
    } else if (key == "rotation") {
      o.transform().setLocalEulerAngles(
          readVec3(v, o.transform().localEulerAngles(), false, f, where + " 'rotation'"));
    } else if (key == "scale") {
      o.transform().setLocalScale(readVec3(v, o.transform().localScale(), true, f, where + " 'scale'"));
    } else if (key == "components") {
      if (!v.is_array()) {
        f.error(where, "'components' must be an array");
        continue;
      }
      for (const auto& entry : v) {
        const char* classKey = componentClassKey(entry);
        if (!entry.is_object() || !entry.contains(classKey) || !entry[classKey].is_string()) {
          f.error(where, "a component needs a \"type\" (or \"component\")");
          continue;
        }
        std::string type = entry[classKey].get<std::string>();
        int nth = 0;
        // A suffix picks one of several components of the same class: "Sprite#1" becomes type
        // "Sprite" with nth 1, the second one. Without a suffix nth stays 0.
        if (auto hash = type.find('#'); hash != std::string::npos) {
          nth = std::atoi(type.c_str() + hash + 1);
          type.resize(hash);
        }
        const std::string cwhere = where + " component '" + type + "'";
        // An existing component is updated in place, so a template copy keeps the field values the
        // entry does not mention. For the same reason two plain entries of one type both go to the
        // first component; a second one has to be written with "#1".
        Component* c = nthComponentOfType(o, type, nth);
        if (!c) {
          const ComponentType* t = f.engine.registry().find(type);
          if (!t) {
            f.error(where, "unknown component type '" + type + "'");
            continue;
          }
          c = o.addComponent(*t);
        }
        loadComponentFields(*c, entry, classKey, f, cwhere);
      }
    } else if (key == "children") {
      if (!v.is_array()) {
        f.error(where, "'children' must be an array");
        continue;
      }
      // New children join those a template copy already has and are not matched by name. An entry
      // that is not an object yields null and is left out.
      for (const auto& child : v)
        if (auto ch = buildObjectIn(child, f, path)) o.addChildQuiet(std::move(ch));
    } else {
      f.error(where, "unknown key '" + key + "'");
    }
  }
}

std::unique_ptr<SceneObject> buildObjectIn(const json& j, FileContext& f, const std::string& parentPath) {
  if (!j.is_object()) {
    f.error("object under '" + parentPath + "'", "expected an object");
    return nullptr;
  }
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
  std::unique_ptr<SceneObject> o;
  if (j.contains("template")) {
    const json& t = j["template"];
    SceneObject* tpl = t.is_string() ? f.engine.templates().get(t.get<std::string>()) : nullptr;
    if (!tpl) {
      f.error("object '" + (parentPath.empty() ? name : parentPath + "/" + name) + "'",
              "no template " + t.dump());
      // A plain object stands in for the missing template, so the entry's other properties and
      // children still load and paths through it can still be found.
      o = std::make_unique<SceneObject>(name.empty() ? "GameObject" : name);
    } else {
      // Works on a duplicate, so what this entry changes does not reach the template or its later
      // copies.
      o = Engine::duplicate(*tpl);
      if (!name.empty()) o->setName(name);
    }
  } else {
    o = std::make_unique<SceneObject>(name.empty() ? "GameObject" : name);
  }
  // Read back from the object because the name may come from the template: an unnamed copy of a
  // template whose root is "Door", under "Level", is reported as "Level/Door".
  const std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
  applyObject(*o, j, f, path);
  return o;
}

// On failure adds one error naming the path and leaves the output as it was.
bool readJson(const std::string& path, json& out, std::vector<std::string>& errors) {
  std::string text, problem;
  if (readRegularFile(path, kMaxDataFileBytes, text, problem) != ReadStatus::Ok) {
    errors.push_back(path + ": cannot be read" + (problem.empty() ? "" : ": " + problem));
    return false;
  }
  try {
    out = json::parse(text);
  } catch (const json::exception& e) {
    errors.push_back(path + ": not valid JSON: " + e.what());
    return false;
  }
  return true;
}

// The order is fixed: included files first, then this file's objects, then its overrides, which
// can therefore change what the includes brought in. An included file finishes its own overrides
// before the including file applies its own, so the outer file has the last word.
void loadInto(const std::string& path, Scene& scene, FileContext& f, std::vector<SceneObject*>& roots, int depth) {
  json j;
  if (!readJson(path, j, *f.errors)) {
    f.failed = true;
    return;
  }
  if (!j.is_object()) {
    // Written with the path directly, since f.file still names the including file at this point.
    f.errors->push_back(path + ": a scene file is a JSON object");
    f.failed = true;
    return;
  }
  // Pushed only after the early returns above, and popped at the end, so the chain holds just the
  // files still open.
  f.chain.push_back(path);
  std::string saved = f.file;
  f.file = path;
  if (j.contains("include")) {
    if (!j["include"].is_array()) {
      f.error("include", "expected an array of scene names");
    } else if (depth >= kMaxIncludeDepth) {
      f.error("include", "scenes include each other too deeply (a cycle?)");
    } else {
      for (const auto& inc : j["include"]) {
        if (!inc.is_string()) {
          f.error("include", "expected a scene name");
          continue;
        }
        const std::string included = f.engine.assetPath("scenes/" + inc.get<std::string>() + ".json");
        // Only open files count as a cycle. If A includes B and C, and both include D, D is read
        // twice and its objects are added twice.
        if (std::find(f.chain.begin(), f.chain.end(), included) != f.chain.end()) {
          f.error("include", "\"" + inc.get<std::string>() + "\" includes itself (through " +
                                 std::to_string(f.chain.size()) + " file(s))");
          f.failed = true;
          continue;
        }
        loadInto(included, scene, f, roots, depth + 1);
        f.file = path;
      }
    }
  }
  if (j.contains("objects")) {
    if (!j["objects"].is_array()) {
      f.error("objects", "expected an array");
    } else {
      // The scene takes ownership; the shared list keeps the raw pointer for path lookups and the
      // final refresh.
      for (const auto& oj : j["objects"])
        if (auto o = buildObjectIn(oj, f, "")) roots.push_back(scene.addRoot(std::move(o)));
    }
  }
  if (j.contains("override")) {
    if (!j["override"].is_object()) {
      f.error("override", "expected an object of paths");
    } else {
      // Paths come in sorted order, so "Canvas" is applied before "Canvas/Menu". The lookup covers
      // the roots this load has built so far, not others the scene already held.
      for (auto it = j["override"].begin(); it != j["override"].end(); ++it) {
        SceneObject* target = findFromRoots(roots, it.key());
        if (!target) {
          f.error("override", "no object at \"" + it.key() + "\"");
          continue;
        }
        applyObject(*target, *it, f, it.key());
      }
    }
  }
  // "name" is accepted but not used here; other unknown keys are reported, which catches misspelt
  // sections.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "include" && it.key() != "objects" && it.key() != "override" && it.key() != "name")
      f.error("file", "unknown key '" + it.key() + "'");
  f.file = saved;
  f.chain.pop_back();
}

void report(const std::vector<std::string>& errors) {
  for (const auto& e : errors) Log::error("Scene file: {}", e);
}

}  // namespace

SceneFile::Result SceneFile::read(const std::string& path, Scene& scene, Engine& engine) {
  std::vector<std::string> errors;
  std::vector<SceneObject*> roots;
  // Filled by position, so a member added to FileContext must be matched here and in buildObject.
  FileContext f{engine, path, &roots, {}, &errors, {}, false};
  loadInto(path, scene, f, roots, 0);
  // Must wait for the outermost loadInto to return: a reference may point to an object that a
  // later entry or file creates.
  resolveAll(f);
  // Comes after all overrides, since any of them may have changed "active" somewhere in a tree.
  for (SceneObject* r : roots) r->refreshActiveInHierarchy();
  report(errors);
  // Roots built before or after the failure stay in the scene; the caller decides what to do with
  // them.
  if (f.failed) return Result::Failed;
  return errors.empty() ? Result::Loaded : Result::LoadedWithErrors;
}

// With an error list the caller does the reporting; without one the errors are logged here.
// Returns null when the JSON is not an object.
std::unique_ptr<SceneObject> SceneFile::buildObject(const nlohmann::json& j, const std::string& file, Engine& engine,
                                                    std::vector<std::string>* errors) {
  std::vector<std::string> local;
  std::vector<SceneObject*> roots;
  FileContext f{engine, file, &roots, {}, errors ? errors : &local, {}, false};
  auto o = buildObjectIn(j, f, "");
  // The object is the only root, so a path not starting with "." must begin with its own name.
  if (o) roots.push_back(o.get());
  resolveAll(f);
  if (o) o->refreshActiveInHierarchy();
  if (!errors) report(local);
  return o;
}

TemplateLibrary::~TemplateLibrary() = default;

// Replaces a template already stored under the name, so a pointer from an earlier get() must not
// be used after this.
SceneObject* TemplateLibrary::add(const std::string& name, std::unique_ptr<SceneObject> root) {
  SceneObject* raw = root.get();
  templates_[name] = std::move(root);
  return raw;
}

// The library keeps ownership of what it returns. A null stored for a template that failed to load
// counts as found and is returned without another attempt.
SceneObject* TemplateLibrary::get(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    Log::error("Template \"{}\" contains itself", name);
    return nullptr;
  }
  std::string path = engine_.assetPath("templates/" + name + ".json");
  std::vector<std::string> errors;
  json j;
  if (!readJson(path, j, errors)) {
    report(errors);
    templates_[name] = nullptr;  // logged once; later lookups stay quiet
    return nullptr;
  }
  // The name stays listed while references are resolved as well, because building and resolving
  // can both ask for templates and lead back to this one.
  loading_.push_back(name);
  auto root = SceneFile::buildObject(j, path, engine_, &errors);
  loading_.pop_back();
  report(errors);
  SceneObject* raw = root.get();
  templates_[name] = std::move(root);
  return raw;
}

}  // namespace eng
