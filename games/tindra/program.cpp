// The tindra program: its compiled-in resources (title and class name, the
// menu, the accelerators (loaded, never used), the about box and the icon)
// and the game the shell runs.
#include "program.h"

#include "scenes.h"
#include "tindra_icon.h"

namespace {

const plat::Menu kMenu{{
    {"ﾌｧｲﾙ(&F)", {{IDM_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
    {"ﾍﾙﾌﾟ(&H)", {{IDM_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."}}},
}};

const plat::AcceleratorTable kAccelerators{{
    {plat::ACCEL_ALT, '?', IDM_ABOUT},
    {plat::ACCEL_ALT, '/', IDM_ABOUT},
}};

const plat::DialogTemplate kAboutBox{
    "ﾊﾞｰｼﾞｮﾝ情報",
    {"Tindra Pompom Version 1.20", "(C) The Tindra team. All rights reserved."},
    "OK",
    plat::ID_OK,
};

plat::ProgramResources Resources() {
    plat::ProgramResources r;
    r.strings = {{IDS_APP_TITLE, "Tindra Pompom"}, {IDC_PROGRAM, "Tindra Pompom"}};
    r.menu = &kMenu;
    r.accelerators = &kAccelerators;
    r.aboutBox = &kAboutBox;
    r.iconRgba = TindraIcon();
    return r;
}

}  // namespace

const TindraGame& TindraProgram() {
    static const plat::ProgramResources resources = Resources();
    static const TindraGame game{GameFrame, &resources};
    return game;
}
