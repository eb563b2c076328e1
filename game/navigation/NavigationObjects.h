#pragma once
// The navigation room's run-long objects of the start-up scene, and its process-wide state
// between runs.
namespace yapboz {

// The back key's object (GeriButton).
void CreateBackKey();
// The one player of the buttons' click.
void CreateButtonClick();

// Forgets the history, the panels, the loading screen, the dialog and the current category.
void ResetNavigationState();

}  // namespace yapboz
