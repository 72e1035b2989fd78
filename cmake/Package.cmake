# The Debian package (cpack -G DEB, or cmake --workflow --preset deb): what
# cmake --install puts in place, the library and, in a build with the tools,
# idcard with its man page and completions. Its dependencies are those of
# the binaries it holds, as dpkg-shlibdeps reads them (Open CASCADE, TBB,
# pugixml, the C++ runtime).
set(CPACK_PACKAGE_NAME pyxidcardmodel)
set(CPACK_PACKAGE_VENDOR "PyxIdCardModel")
set(CPACK_PACKAGE_CONTACT "PyxIdCardModel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library the tool links is in the package itself, not in another's.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
include(CPack)
