# Gives the target morvat::morvat, and morvat::recogniser for hosts that read images.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
include(${CMAKE_CURRENT_LIST_DIR}/morvat-targets.cmake)
