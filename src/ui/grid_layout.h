#pragma once
// The level grids' bars and plane, placed against the view: the top bar at
// the view's top edge, the plane right under it, the bottom bar resting on
// the bottom edge. Both the title's level board and the world-select scene
// use it, so the grids line up the same way at any window shape.
//
// The bottom bar's "TV" child (key hints) shows while the keys drive the
// screen, its "NonTV" child (touch hints) once a pointer or finger has.

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace starlane {

// The objects are "WorldScrollingPlaneTopBar", "WorldScrollingPlane" and
// "WorldScrollingPlaneBottomBar" of a scene; a null one is skipped. Only y
// changes. The pointers are borrowed for the call.
void ApplyGridLayout(eng::SceneObject* topBar, eng::SceneObject* plane, eng::SceneObject* bottomBar,
                     const eng::Camera& camera);

// The full height of an object's 2D box collider in world units; 0 without one.
float ColliderHeight(const eng::SceneObject& object);

// Moves a (borrowed, possibly null) object to world height y, keeping its x and depth.
void PlaceY(eng::SceneObject* object, float y);

}  // namespace starlane
