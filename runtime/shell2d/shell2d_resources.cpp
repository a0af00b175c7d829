// The resources the 2D shell gives every program (menu 109, accelerators 109,
// about box 103, strings 103 and 109) and the program's whole run.
#include <string>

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

plat::DialogTemplate g_AboutBox;
plat::ProgramResources g_Resources;

}  // namespace

plat::ProgramResources MakeShell2DResources(const Game2D& program) {
    g_AboutBox.caption = "ﾊﾞｰｼﾞｮﾝ情報";
    g_AboutBox.lines = {program.versionLine ? program.versionLine : "",
                        program.rightsLine ? std::string(program.rightsLine)
                                           : std::string("(C) The ") + program.name + " team. All rights reserved."};
    g_AboutBox.button = "OK";
    g_AboutBox.buttonId = plat::ID_OK;

    plat::ProgramResources res;
    res.strings = {{IDS_TITLE, program.name}, {IDS_CLASSNAME, program.name}};
    res.menu = &kMenu;
    res.accelerators = &kAccelerators;
    res.aboutBox = &g_AboutBox;
    res.iconRgba = program.icon;
    if (program.sheet && program.sheetSize > 0) res.bitmaps.push_back({"GAMEBMP", program.sheet, program.sheetSize});
    return res;
}

int Shell2DMain(const Game2D& game, int argc, char** argv) {
    g_pGame2D = &game;
    g_Resources = MakeShell2DResources(game);
    plat::Instance* instance = plat::StartProgram(g_Resources, argc, argv);
    return WinMain(instance, nullptr, argc > 1 ? argv[1] : "", plat::SHOW_DEFAULT);
}
