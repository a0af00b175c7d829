// The brumbly program: its resources (only the icon) and the game the shell runs.
#include "program.h"

#include "brumbly_icon.h"

namespace {

plat::ProgramResources Resources() {
    plat::ProgramResources resources;
    resources.iconRgba = BrumblyIcon();
    return resources;
}

}  // namespace

const BrumblyGame& BrumblyProgram() {
    static const plat::ProgramResources resources = Resources();
    static const BrumblyGame game{InitGameData, GameFrame, &resources};
    return game;
}
