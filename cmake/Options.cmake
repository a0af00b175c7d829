# Compiler flags shared by every target of the tree.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off)
if(ARCADE_WERROR)
  add_compile_options(-Werror)
endif()
if(ARCADE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
