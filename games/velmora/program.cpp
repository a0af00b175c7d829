// What velmora hands its shell: the game's entry points and its compiled-in
// resources (strings, menu, accelerators, about box and icon).
#include "game.h"
#include "velmora_icon.h"

namespace {

// Collects the entry points and the resources into two objects, each built on first use and handed
// out by reference, so that main can pass the whole game to the shell.
const plat::Menu kMenu{{
    {"ﾌｧｲﾙ(&F)", {{IDM_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
    {"ﾍﾙﾌﾟ(&H)", {{IDM_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."}}},
}};

const plat::AcceleratorTable kAccelerators{{
    {plat::ACCEL_ALT, '/', IDM_ABOUT},
    {plat::ACCEL_ALT, '?', IDM_ABOUT},
    {plat::ACCEL_VIRTKEY | plat::ACCEL_CONTROL, 'S', IDM_SCREENMODE},
}};

const plat::DialogTemplate kAboutBox{
    "ﾊﾞｰｼﾞｮﾝ情報",
    {"Velmora Version 1.0", "(C) The Velmora team. All rights reserved."},
    "OK",
    plat::ID_OK,
};

}  // namespace

const plat::ProgramResources& VelmoraResources() {
    // The lambda fills the object once. It stores pointers to the constants above, which last as
    // long as the program, so the pointers stay valid.
    static const plat::ProgramResources resources = [] {
        plat::ProgramResources r;
        r.strings = {{IDS_APP_TITLE, "Velmora"}, {IDC_PROGRAM, "Velmora"}};
        r.menu = &kMenu;
        r.accelerators = &kAccelerators;
        r.aboutBox = &kAboutBox;
        r.iconRgba = VelmoraIcon();
        return r;
    }();
    return resources;
}

const Game3D& VelmoraGame() {
    static const Game3D game{StartUp, GameFrame, GameOnDeviceLost, GameOnDeviceReset, &VelmoraResources()};
    return game;
}
