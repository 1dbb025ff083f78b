#pragma once
// Message names the ad classes send to objects they do not know.

#include <string_view>

namespace starlane::msg {

// InterstitialAdListener -> its handler (the end-of-level dialogs): the interstitial is gone.
inline constexpr std::string_view OnInterstitialClosedSignalFromListener = "OnInterstitialClosedSignalFromListener";

}  // namespace starlane::msg
