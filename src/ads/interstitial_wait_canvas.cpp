/*
 * Keeps a please-wait overlay that is drawn afresh in each interface pass while its flag is up.
 * Show and Hide switch the flag, this object and the optional panel together, and the drawing
 * reads the flag and the two texts. Sizes scale with the screen height, so the layout keeps its
 * proportions.
 */
#include "ads/interstitial_wait_canvas.h"

#include "ads/house_ad_style.h"
#include "core/run_singleton.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/gui.h"
#include "engine/render/screen.h"

#include <algorithm>
#include <cmath>

namespace starlane {

void InterstitialWaitCanvas::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("messageTextField", &InterstitialWaitCanvas::messageTextField)
      .add("waitMessageTextField", &InterstitialWaitCanvas::waitMessageTextField)
      .add("panel", &InterstitialWaitCanvas::panel);
}

void InterstitialWaitCanvas::onCreate() {
  // The panel is hidden only when the claim succeeds; a copy that loses it leaves its panel as it
  // was.
  if (claimRunSingleton(instance, *this) && panel) panel->setActive(false);
}

void InterstitialWaitCanvas::Show() {
  shown_ = true;
  object().setActive(true);
  if (panel) panel->setActive(true);
}

void InterstitialWaitCanvas::Hide() {
  shown_ = false;
  if (panel) panel->setActive(false);
  object().setActive(false);
}

// The flag alone is not enough: the object can be inactive in the hierarchy after Show.
bool InterstitialWaitCanvas::IsShown() const { return shown_ && object().activeInHierarchy(); }

void InterstitialWaitCanvas::onGui() {
  if (!shown_) return;
  namespace hs = house_style;
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  const float k = h / 720.0f;
  eng::Gui::fill({0, 0, w, h}, hs::rgb(0x070b1a, 0.78f));
  // The unit is one pixel at height 720: a 1280 x 720 screen gives a 520 x 170 panel at (380,
  // 275). A screen 400 wide and 720 high takes the other limit, 320.
  const float pw = std::min(w * 0.8f, 520 * k), ph = 170 * k;
  const eng::Rect p{(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph};
  hs::panel(p, hs::kPanel, k);
  const float cx = p.center().x;
  if (!messageTextField.empty()) hs::text(messageTextField, {cx, p.y + 50 * k}, 30 * k, hs::kText, true);
  hs::text(waitMessageTextField, {cx, p.y + (messageTextField.empty() ? 70 : 100) * k}, 22 * k, hs::kAccent, false);
  // Three dots that light in turn, in real time, so they move while the game is paused.
  const int lit = static_cast<int>(std::fmod(eng::Time::realtimeSinceStartup() * 3, 3.0));
  for (int i = 0; i < 3; ++i) {
    const float d = 10 * k;
    // At k = 1 the left edges fall at cx - 27, cx - 5 and cx + 17, so the three 10-pixel dots are
    // centred on cx.
    eng::Gui::fill({cx + (static_cast<float>(i) - 1.5f) * 2.2f * d + 0.6f * d, p.y + ph - 38 * k, d, d},
                   i == lit ? hs::kHot : hs::kDisabled);
  }
}

}  // namespace starlane
