#pragma once
// Moving a choice over a grid of cells with the arrow keys.

namespace pitwall::gui {

// How far the arrow key moves the choice in a grid `columns` cells wide:
// a cell left or right, a row up or down; 0 for any other key.
int GridStepForKey(int key, int columns);

} // namespace pitwall::gui
