// Ending a modal dialog; both backends run the dialog's loop until it has ended.
#include "common/core_internal.h"

namespace plat {

bool EndDialog(Dialog* dialog, std::intptr_t result) {
    if (dialog == nullptr || dialog->ended) return false;
    dialog->ended = true;
    dialog->result = result;
    return true;
}

}  // namespace plat
