#pragma once
// SwipingPlane: a horizontal pager over its "Item"-tagged children.
//
// A swipe longer than an eighth of the screen turns one page, one longer than
// three quarters turns four; anything shorter snaps back. Arrow keys, a stick
// or a remote turn pages too, and up/down move the focus between the pages
// and the back button. A pager with no pages does nothing; with one it stays
// on it.

#include "engine/core/ref.h"
#include "ui/pass_through_plane.h"

#include <vector>

namespace eng {
class SceneObject;
}

namespace starlane {

class ButtonController;
class GenericButton;

class SwipingPlane : public PassThroughPlane {
  STARLANE_COMPONENT(SwipingPlane, PassThroughPlane)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr float kDragThreshold = 0.5f;
  static constexpr float kPageSwipe = 0.125f;  // of the screen width
  static constexpr float kLongSwipe = 0.75f;
  static constexpr int kLongSwipeExtraPages = 3;
  static constexpr float kTweenSeconds = 1.2f;

  float previousXAxisValue = 0;
  float previousYAxisValue = 0;
  eng::Ref<GenericButton> backButton;
  bool isTouchDetected = false;
  bool isPageNavActive = false;
  eng::Ref<eng::SceneObject> nextButton;
  eng::Ref<eng::SceneObject> previousButton;
  int currentItemIndex = -1;
  int targetItemIndex = 0;
  float mousePosDiff = 0;
  std::vector<eng::Ref<eng::SceneObject>> gameObjectsArrayList;
  eng::Vec3 v3StartPos, v3LastPos, v3Delta;
  float fStartTime = 0;
  float halfScreenDistance = 0;  // the screen's width in world units, despite the name
  bool bTranslating = false;
  bool isDirectionalButtonHeldDown = false;
  bool isTweening = false;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  // The page at index i; null outside the pages.
  eng::SceneObject* GetItemAtIndex(int i) const;
  int itemCount() const { return static_cast<int>(gameObjectsArrayList.size()); }
  // Turns `pages` pages on (negative: back), clamped to the pages.
  void TurnPages(int pages);
  virtual void focusToItem(eng::SceneObject* target);

  void OnDoneTweening();
  void UnsetTweenFlag();

 protected:
  // The plane's x that centres `target`.
  float centringX(const eng::SceneObject& target) const;
  void updateArrows();
  void showHighlighters(const eng::SceneObject* target);
  // The index the target moves to for a step of `by` pages from the current
  // one, kept inside the pages; -1 with no pages.
  int steppedIndex(int by) const;

  // The arrows, the stick and Return, each frame before a swipe is settled.
  virtual void handleKeys();

 private:
  void setBackButtonFocus(bool focused);
};

// The world-select pager: the focus look of its level buttons follows the
// page, and pages slide linearly so a held stick can repeat quickly.
//
// When the scene's focus list holds the level buttons (they are the plane's
// own children, each nearest the page marker it belongs to), the arrows move
// that focus from level to level and the pager follows it onto its page; a
// swipe or the page buttons bring the focus along to the new page. Without a
// focus list the pager takes the keys itself, page by page.
class WorldSelectSwipingPlane : public SwipingPlane {
  STARLANE_COMPONENT(WorldSelectSwipingPlane, SwipingPlane)
  STARLANE_MESSAGE_TABLE()
 public:
  void focusToItem(eng::SceneObject* target) override;
  void SetTweenFlagToFalse() { isTweening = false; }

  // The page a button of the plane lies on; -1 for any other button.
  int PageOf(const GenericButton& button) const;

 protected:
  void handleKeys() override;

 private:
  ButtonController* focusList() const;
  void bringFocusTo(int page);

  const GenericButton* lastFocus_ = nullptr;
  bool keysWaiting_ = false;  // the pointer has the screen; the keys will take over
};

}  // namespace starlane
