#pragma once
// The loading screen of the whole run, built into the start-up scene: a full-screen cover over
// every page with a pulsing puzzle piece and the caption "Yükleniyor..." in the current language.
namespace yapboz {

void CreateLoadingScreen();

}  // namespace yapboz
