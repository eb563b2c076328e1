#pragma once
// The objects that live for the whole run, created in the start-up scene. Each guards itself as a
// single instance, so loading the home page again neither duplicates nor resets them.
namespace yapboz {

void CreateRunLongObjects();

}  // namespace yapboz
