# Language, warnings and tools for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# -fwrapv: the layout measures rely on 32-bit wrap-around.
# -ffp-contract=off: fused multiply-adds would make thresholds depend on the processor.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fwrapv -ffp-contract=off)
if(MORVAT_WERROR)
  add_compile_options(-Werror)
endif()

if(MORVAT_SANITIZERS)
  add_compile_options(-fsanitize=${MORVAT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${MORVAT_SANITIZERS})
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Lets ccache reuse what was compiled against an equal precompiled header.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

find_program(MORVAT_MOLD mold)
if(MORVAT_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
