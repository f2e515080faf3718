#pragma once
// Whether the working set holds JAMs read with another game palette than the
// one the program has now (one chosen in the options meanwhile). Such a JAM
// keeps its palette, so it goes back into the game as read, and pictures
// taken into it are reduced to its palette until it is read again.

namespace pitwall {

class Palette;
struct WorkingSet;

bool HoldsJamsOfAnotherPalette(const WorkingSet& workingSet, const Palette& palette);

} // namespace pitwall
