# The libraries, their public headers, the command, and the package for find_package(morvat).

include(CMakePackageConfigHelpers)

set(siblings dibrel varno dorvu zontak recogniser)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/morvat)

set_target_properties(morvat ${siblings} PROPERTIES INSTALL_RPATH $ORIGIN)
file(RELATIVE_PATH libraries_from_command ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(morvat_cli PROPERTIES INSTALL_RPATH $ORIGIN/${libraries_from_command})

install(TARGETS morvat ${siblings} EXPORT morvat INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS morvat_cli)

install(DIRECTORY include/morvat TYPE INCLUDE)
list(TRANSFORM siblings PREPEND platform/ OUTPUT_VARIABLE sibling_folders)
install(DIRECTORY ${sibling_folders} TYPE INCLUDE FILES_MATCHING PATTERN *.h
        REGEX "/dorvu/(core|file|records)$" EXCLUDE
        REGEX "/(SettingsTable|HocrElement|HocrEncoding|Raster|TextBlock)\\.h$" EXCLUDE)

install(EXPORT morvat NAMESPACE morvat:: FILE morvat-targets.cmake DESTINATION ${package_dir})
write_basic_package_version_file(morvat-config-version.cmake COMPATIBILITY SameMinorVersion)
install(FILES cmake/morvat-config.cmake ${PROJECT_BINARY_DIR}/morvat-config-version.cmake DESTINATION ${package_dir})
