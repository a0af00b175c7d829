// tindra's compiled-in resources: title and class name, the menu, the
// accelerators (loaded, never used), the about box and the icon.
#include "shell.h"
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

}  // namespace

const plat::ProgramResources& TindraResources() {
    static const plat::ProgramResources resources = [] {
        plat::ProgramResources r;
        r.strings = {{IDS_APP_TITLE, "Tindra Pompom"}, {IDC_PROGRAM, "Tindra Pompom"}};
        r.menu = &kMenu;
        r.accelerators = &kAccelerators;
        r.aboutBox = &kAboutBox;
        r.iconRgba = TindraIcon();
        return r;
    }();
    return resources;
}
