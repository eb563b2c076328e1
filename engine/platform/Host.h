#pragma once
// Where the game runs as a program: a desktop process that owns its loop, or a browser page that
// calls the game once per display frame and keeps files only when told to.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// True inside a browser page.
bool RunsInBrowser();

// Calls frame() until Application::Quit() is asked. In a browser the page calls it once per
// display frame instead and this never returns; a quit stops the frames and tells the page.
void RunMainLoop(std::function<void()> frame);

// A file the player must keep was written: in a browser the page copies the data folder to its
// lasting storage (the desktop's file system needs nothing).
void StorageWritten();

// A frame was shown: the page counts them (first-frame time, frames per second).
void FrameShown();

// True while some of these resources are still on their way: a page fetches its pictures and
// sounds after the first frame, and this asks for these first. A path is a resource path without
// its extension, or a folder ending in '/'. Never true on the desktop, nor for a path the page
// cannot fetch (it is missing then, as a file missing on the desktop is).
bool ResourcesArriving(const std::vector<std::string>& paths);

}  // namespace engine
