#include "session/HeldJamPalettes.h"

#include "session/WorkingSet.h"

namespace pitwall {

namespace {

bool Other(const TJAMFile& jam, const Palette& palette)
{
    return jam.is8Bit() && jam.palette().pixels() != palette.pixels();
}

bool AnyOther(const JamSlots& slots, const Palette& palette)
{
    for (const auto& slot : slots)
        if (slot && Other(*slot, palette))
            return true;
    return false;
}

} // namespace

bool HoldsJamsOfAnotherPalette(const WorkingSet& workingSet, const Palette& palette)
{
    const GraphicsSet& g = workingSet.graphics;
    for (const JamVariants* v : {&g.cars, &g.cockpits, &g.jacks, &g.helmets})
        if (AnyOther(v->soft, palette) || AnyOther(v->hard, palette))
            return true;
    if (AnyOther(g.pitCrewTextures, palette) || AnyOther(g.flagFrames, palette))
        return true;
    for (const auto& tyres : g.tyres)
        if (tyres && (Other(tyres->wheelJam0, palette) || Other(tyres->wheelJam1, palette)))
            return true;
    for (const CockpitGraphicsSet& set : workingSet.cockpit.graphics)
        for (const TJAMFile& jam : set.jams)
            if (Other(jam, palette))
                return true;
    return false;
}

} // namespace pitwall
