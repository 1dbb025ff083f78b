/*
 * Slides a row of pages along x so that one page is centred. Swipes, TurnPages and keys all choose
 * targetItemIndex first and then call focusToItem, which compares it with currentItemIndex to
 * decide whether a slide is needed. A release only records the travel; the next onUpdate turns it
 * into pages. The world select plane replaces the key handling and the focusing, to keep the slide
 * and a ButtonController's active button on the same page.
 */
#include "ui/swiping_plane.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/generic_dialog_controller.h"
#include "ui/util.h"
#include "ui/world_button.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace starlane {

STARLANE_MESSAGES(SwipingPlane, STARLANE_MSG(OnDoneTweening), STARLANE_MSG(UnsetTweenFlag))
STARLANE_MESSAGES(WorldSelectSwipingPlane, STARLANE_MSG(SetTweenFlagToFalse))

namespace {

// The board's own object of that name first, so two pagers in one scene keep
// their own arrows; else anywhere in the scene.
eng::SceneObject* findNear(const eng::SceneObject& plane, std::string_view name) {
  // Climbing one parent at a time makes the closest match win. The scene-wide search is the last
  // resort.
  for (const eng::SceneObject* o = plane.parent(); o; o = o->parent())
    if (eng::SceneObject* found = Util::FindInChildren(const_cast<eng::SceneObject*>(o), name)) return found;
  return eng::World::find(name);
}

void playNavSound() {
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(fx->joystickNavSound);
}

int sign(float v) { return (v > 0) - (v < 0); }

}  // namespace

void SwipingPlane::onCreate() {
  previousButton = findNear(object(), "PrevButton");
  nextButton = findNear(object(), "NextButton");
  gameObjectsArrayList.clear();
  // Children without the "Item" tag are not pages. They are still in child order here; onStart
  // sorts them.
  for (eng::SceneObject* child : object().children())
    if (child->tag() == "Item") gameObjectsArrayList.emplace_back(child);
}

void SwipingPlane::onStart() {
  PassThroughPlane::onStart();
  if (eng::SceneObject* home = findNear(object(), "HomeButton")) backButton = home->getComponent<GenericButton>();
  // Index order must match the order on screen, since a step of +1 means the page to the right.
  // Pages at the same x keep their child order.
  std::stable_sort(gameObjectsArrayList.begin(), gameObjectsArrayList.end(), [](const auto& a, const auto& b) {
    return a->transform().position().x < b->transform().position().x;
  });
  if (eng::Camera* cam = eng::Camera::main()) {
    const float left = cam->screenToWorldPoint({0, 0, 0}).x;
    const float right = cam->screenToWorldPoint({static_cast<float>(eng::Screen::width()), 0, 0}).x;
    // The distance from the left edge of the screen to the right one, in world units; swipes are
    // measured as shares of it.
    halfScreenDistance = std::abs(right - left);
  }
  for (const auto& item : gameObjectsArrayList)
    if (eng::SceneObject* h = item->findChild("Highlighter")) h->setActive(false);
  updateArrows();
}

eng::SceneObject* SwipingPlane::GetItemAtIndex(int i) const {
  if (i < 0 || i >= itemCount()) return nullptr;
  return gameObjectsArrayList[static_cast<std::size_t>(i)].get();
}

void SwipingPlane::onPointerDown() {
  bTranslating = false;
  v3StartPos = v3LastPos = GetHitPoint();
  fStartTime = eng::Time::time();
  // A slide still running would pull the plane away from the pointer.
  eng::Tween::stopAll(&object());
}

void SwipingPlane::onPointerDrag() {
  const eng::Vec3 hit = GetHitPoint();
  if (std::abs(hit.x - v3StartPos.x) > kDragThreshold) {
    v3Delta = {hit.x - v3LastPos.x, 0, 0};
    transform().translate(v3Delta);
  }
  // Updated below the threshold too, so the plane doesn't jump by the travel so far when the drag
  // begins to count.
  v3LastPos.x = hit.x;
}

void SwipingPlane::onPointerUp() {
  // The whole travel since the press, with its sign. Even a short one goes to onUpdate, which
  // re-centres the page.
  mousePosDiff = v3LastPos.x - v3StartPos.x;
  if (mousePosDiff != 0) bTranslating = true;
}

int SwipingPlane::steppedIndex(int by) const {
  if (itemCount() == 0) return -1;
  // No page yet (-1) counts as the first. With 5 pages, 4 steps from index 3 stop at 4, and an
  // empty plane gives -1.
  const int from = std::max(currentItemIndex, 0);
  return std::clamp(from + by, 0, itemCount() - 1);
}

void SwipingPlane::TurnPages(int pages) {
  if (itemCount() == 0) return;
  targetItemIndex = steppedIndex(pages);
  focusToItem(GetItemAtIndex(targetItemIndex));
}

void SwipingPlane::onUpdate() {
  handleKeys();
  if (!bTranslating) return;
  // Cleared at once, so that each release is handled a single time.
  bTranslating = false;
  if (itemCount() == 0) return;
  const float d = mousePosDiff;
  const float w = halfScreenDistance;
  int step = 0;
  if (std::abs(d) > kPageSwipe * w) step = 1;
  // A swipe past both limits turns 1 + kLongSwipeExtraPages pages, before the clamp to the first
  // or last page.
  if (std::abs(d) > kLongSwipe * w) step += kLongSwipeExtraPages;
  if (d > 0) step = -step;  // dragging right brings the earlier pages in
  targetItemIndex = std::clamp(std::max(currentItemIndex, 0) + step, 0, itemCount() - 1);
  currentItemIndex = -1;  // re-centre even on the same page: the drag moved the plane
  focusToItem(GetItemAtIndex(targetItemIndex));
}

// The plane's local x that brings the target to its parent's origin. The offset is divided by the
// page's own scale: a page at 3 with scale 0.5 gives -6. A scale of 0 is taken as 1.
float SwipingPlane::centringX(const eng::SceneObject& target) const {
  const float scale = target.transform().localScale().x;
  return -(target.transform().localPosition().x / (scale != 0 ? scale : 1));
}

void SwipingPlane::updateArrows() {
  // The next arrow goes by the current page and the previous arrow by the target, so callers bring
  // both up to date first.
  if (nextButton) nextButton->setActive(currentItemIndex < itemCount() - 1);
  if (previousButton) previousButton->setActive(targetItemIndex > 0);
}

void SwipingPlane::showHighlighters(const eng::SceneObject* target) {
  for (int i = 0; i < itemCount(); ++i) {
    eng::SceneObject* item = GetItemAtIndex(i);
    const bool isTarget = item == target;
    // Also makes the target the current page. A null target turns every highlighter off and leaves
    // the index alone.
    if (isTarget) currentItemIndex = i;
    if (eng::SceneObject* h = item->findChild("Highlighter")) h->setActive(isTarget);
  }
}

void SwipingPlane::focusToItem(eng::SceneObject* target) {
  if (!target) return;
  // Already on this page, so no slide. onUpdate sets the current index to -1 to get past this test
  // after a drag.
  if (currentItemIndex == targetItemIndex) {
    updateArrows();
    return;
  }
  eng::Tween::stopAll(&object());
  isTweening = true;
  eng::Tween::moveToX(&object(), centringX(*target), kTweenSeconds)
      .local()
      .ease(eng::Ease::OutBack)
      .onComplete(&object(), "OnDoneTweening");
  // Must come before updateArrows, which reads the current index set here.
  showHighlighters(target);
  updateArrows();
  // Ends the sliding state even if a press stops the tween early; otherwise the keys could stay
  // locked out.
  invoke("UnsetTweenFlag", 0.8f);
}

void SwipingPlane::OnDoneTweening() {
  isTweening = false;
  currentItemIndex = targetItemIndex;
}

void SwipingPlane::UnsetTweenFlag() { OnDoneTweening(); }

void SwipingPlane::setBackButtonFocus(bool focused) {
  if (!backButton) return;
  if (focused)
    backButton->Highlight();
  else
    backButton->Unhighlight();
}

void SwipingPlane::handleKeys() {
  const float h = eng::Input::getAxisRaw("Horizontal");
  const float v = eng::Input::getAxisRaw("Vertical");
  // Directional input hands the pager back to the keys at once, whoever's
  // frame step sees it first.
  if (h != 0 || v != 0 || eng::Input::getKeyDown("left") || eng::Input::getKeyDown("right") ||
      eng::Input::getKeyDown("up") || eng::Input::getKeyDown("down"))
    Util::isTouchDetected = false;
  if (Util::isTouchDetected) {
    isTouchDetected = true;
    return;
  }
  if (isTouchDetected) {  // keys have just taken over from the pointer
    isTouchDetected = false;
    showHighlighters(nullptr);
    // A drag may have left the current index at -1, and the keys need a real page to step from.
    currentItemIndex = std::clamp(targetItemIndex, 0, std::max(itemCount() - 1, 0));
  }
  // Compared with the last frame's axis, so this and both pushes must be worked out before the
  // previous values are overwritten. Axis values of 0, 1, 1 read as nothing, a push, then held:
  // one push turns one page.
  isDirectionalButtonHeldDown = h != 0 && sign(h) == sign(previousXAxisValue);
  const bool verticalPush = (v != 0 && sign(v) != sign(previousYAxisValue)) || eng::Input::getKeyDown("up") ||
                            eng::Input::getKeyDown("down");
  const bool horizontalPush = h != 0 && sign(h) != sign(previousXAxisValue);
  previousXAxisValue = h;
  previousYAxisValue = v;
  // Up and down do the same: each push switches between the pages and the back button.
  if (verticalPush && backButton) {
    isPageNavActive = !isPageNavActive;
    setBackButtonFocus(isPageNavActive);
    playNavSound();
  }
  // A push made during a slide is dropped, as its axis value has already been stored.
  if (!isTweening && itemCount() > 0) {
    const bool left = (horizontalPush && h < 0) || eng::Input::getKeyDown("left");
    const bool right = (horizontalPush && h > 0) || eng::Input::getKeyDown("right");
    if (left || right) {
      if (left) {
        targetItemIndex = std::max(currentItemIndex - 1, 0);
      } else {
        // From no page yet, the first step lands on the second page; one page stays on it.
        const int last = itemCount() - 1;
        // From -1 with 4 pages, 0 is raised to 1. With one page both bounds are 0.
        targetItemIndex = std::clamp(currentItemIndex + 1, std::min(1, last), last);
      }
      isPageNavActive = false;
      setBackButtonFocus(false);
      focusToItem(GetItemAtIndex(targetItemIndex));
      playNavSound();
    }
  }
  const bool enter = eng::Input::getKeyDown("return") || eng::Input::getKeyDown("enter") ||
                     eng::Input::getKeyDown("joystick button 0");
  // While a dialog is visible the key is left to it. Otherwise it presses the back button if that
  // has the focus, else the current page's button.
  if (enter && !GenericDialogController::isDialogVisible) {
    if (isPageNavActive) {
      if (backButton) backButton->HandleKeyDownFromNonTouch();
    } else if (eng::SceneObject* item = GetItemAtIndex(currentItemIndex)) {
      if (auto* level = item->getComponent<WorldButton>()) level->HandleKeyDownFromNonTouch();
    }
  }
}

// The list that holds at least one button placed directly under this plane. Without one,
// handleKeys falls back to the plain pager's keys.
ButtonController* WorldSelectSwipingPlane::focusList() const {
  for (ButtonController* list : eng::World::findObjectsOfType<ButtonController>())
    for (const auto& b : list->listOfButtons)
      if (b && b->object().parent() == &object()) return list;
  return nullptr;
}

int WorldSelectSwipingPlane::PageOf(const GenericButton& button) const {
  if (button.object().parent() != &object()) return -1;
  const float x = button.transform().localPosition().x;
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < itemCount(); ++i) {
    const float d = std::abs(GetItemAtIndex(i)->transform().localPosition().x - x);
    // The nearest page by local x: with pages at 0 and 4, a button at 1.5 is on the first. A tie
    // goes to the lower index.
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

void WorldSelectSwipingPlane::bringFocusTo(int page) {
  ButtonController* list = focusList();
  // A focus already on the page stays put, so the level picked with the keys isn't swapped for the
  // page's first one.
  if (!list || (list->activeButton && PageOf(*list->activeButton) == page)) return;
  // The page's first level: the plane's children keep the levels in order.
  for (const auto& b : list->listOfButtons)
    if (b && PageOf(*b) == page) {
      list->SetActiveButton(b.get());
      // Recorded so that handleKeys doesn't take this move for a key press. Read back from the
      // list, since the list may have refused the button.
      lastFocus_ = list->activeButton.get();
      return;
    }
}

void WorldSelectSwipingPlane::handleKeys() {
  // With a list, the list moves the focus and the plane just follows it: a newly focused button on
  // another page slides that page in.
  ButtonController* list = focusList();
  if (!list) {
    SwipingPlane::handleKeys();
    return;
  }
  // Keys taking over from the pointer start on the page that shows.
  // (once the focus list itself has let go of the pointer, or it refuses the move).
  if (Util::isTouchDetected) {
    keysWaiting_ = true;
  } else if (keysWaiting_ && !list->isTouchDetected) {
    keysWaiting_ = false;
    bringFocusTo(targetItemIndex);
  }
  const GenericButton* focus = list->activeButton.get();
  if (focus == lastFocus_) return;
  lastFocus_ = focus;
  const int page = focus ? PageOf(*focus) : -1;
  // A button that isn't on the plane, or is on the target page, needs no slide.
  if (page < 0 || page == targetItemIndex) return;
  // Set before focusToItem, which then finds the focus already on this page and leaves it there.
  targetItemIndex = page;
  focusToItem(GetItemAtIndex(page));
}

void WorldSelectSwipingPlane::focusToItem(eng::SceneObject* target) {
  if (!target) return;
  // When a swipe or TurnPages chose the page, this brings the key focus along.
  for (int i = 0; i < itemCount(); ++i)
    if (GetItemAtIndex(i) == target) bringFocusTo(i);
  for (const auto& item : gameObjectsArrayList)
    if (auto* button = item->getComponent<WorldButton>()) {
      if (item.get() == target)
        button->Highlight();
      else
        button->Unhighlight();
    }
  // Taken before the current index is overwritten. That happens before the arrows are updated, as
  // they read it.
  const bool there = currentItemIndex == targetItemIndex;
  currentItemIndex = targetItemIndex;
  updateArrows();
  if (there) return;
  isTweening = true;
  eng::Tween::moveToX(&object(), centringX(*target), 0.5f).local().onComplete(&object(), "OnDoneTweening");
  const bool slideStillRunning = isDirectionalButtonHeldDown;
  // With a direction held the delay outlasts the 0.5 s slide; otherwise it ends 0.1 s before the
  // slide does.
  invoke("SetTweenFlagToFalse", slideStillRunning ? 0.6f : 0.4f);
}

}  // namespace starlane
