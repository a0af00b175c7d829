// The about box's dialog procedure.
#include "about_box.h"

// Answers the initial message with true and ends the dialog on OK or Cancel; anything else returns
// false. A command's id is the low word of wParam.
bool AboutDlgProc(plat::Dialog* dialog, std::uint32_t message, plat::WParam wParam, plat::LParam /*lParam*/) {
    switch (message) {
        case plat::MSG_INITDIALOG: return true;
        case plat::MSG_COMMAND: {
            const int id = plat::LowWord(wParam);
            if (id == plat::ID_OK || id == plat::ID_CANCEL) {
                plat::EndDialog(dialog, id);
                return true;
            }
            return false;
        }
        default: return false;
    }
}
