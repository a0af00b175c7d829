// The resources of a 2D program: the menu 109 and accelerators 109 the shell
// gives every program, with the program's strings 103 and 109, about box 103,
// sheet and icon; and the program's whole run.
#include "platform/input.h"
#include "shell2d.h"

namespace {

const plat::Menu kMenu{{
    {"ﾌｧｲﾙ(&F)", {{IDM_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
    {"ﾍﾙﾌﾟ(&H)", {{IDM_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."}}},
    {"画面(&S)", {{IDM_SCREENMODE, "画面モードの変更 Alt+S(&F)"}}},
}};

const plat::AcceleratorTable kAccelerators{{
    {plat::ACCEL_ALT, '/', IDM_ABOUT},
    {plat::ACCEL_ALT, '?', IDM_ABOUT},
    {plat::ACCEL_VIRTKEY, plat::VK_ESCAPE, IDM_EXIT},
    {plat::ACCEL_ALT, 's', IDM_SCREENMODE},
}};

}  // namespace

plat::DialogTemplate Shell2DAboutBox(const char* versionLine, const char* rightsLine) {
    return plat::DialogTemplate{"ﾊﾞｰｼﾞｮﾝ情報", {versionLine, rightsLine}, "OK", plat::ID_OK};
}

plat::ProgramResources Shell2DResources(const char* name, const plat::DialogTemplate* aboutBox,
                                        const unsigned char* sheet, std::size_t sheetSize, const unsigned char* icon) {
    plat::ProgramResources res;
    res.strings = {{IDS_TITLE, name}, {IDS_CLASSNAME, name}};
    res.menu = &kMenu;
    res.accelerators = &kAccelerators;
    res.aboutBox = aboutBox;
    res.iconRgba = icon;
    if (sheet && sheetSize > 0) res.bitmaps.push_back({"GAMEBMP", sheet, sheetSize});
    return res;
}

int Shell2DMain(const Game2D& game, int argc, char** argv) {
    g_pGame2D = &game;
    plat::Instance* instance = plat::StartProgram(*game.resources, argc, argv);
    return WinMain(instance, nullptr, argc > 1 ? argv[1] : "", plat::SHOW_DEFAULT);
}
