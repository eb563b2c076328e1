#pragma once
// The home page "anasayfa": three big category cards (picture and name), the settings button in
// the top right corner, and the settings and credits panels it opens.
namespace yapboz {

void BuildHomePage();

}  // namespace yapboz
