// State shared between the core and input sources of the headless backend.
#pragma once

namespace plat::headless::detail {

void ResetCore();
void ResetInput();

}  // namespace plat::headless::detail
