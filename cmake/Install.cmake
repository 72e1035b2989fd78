include(CMakePackageConfigHelpers)

set(PYX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/PyxIdCardModel)

# Public headers: everything under platform/, model/ and manager/ except the
# headers that only the library's sources include, internal/ among them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/PyxIdCardModel
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h"
  PATTERN "ClassIdentity.h" EXCLUDE
  PATTERN "StringCopy.h" EXCLUDE
  PATTERN "ElementScalars.h" EXCLUDE
  PATTERN "internal" EXCLUDE)

install(TARGETS QelFramework PyxIdCardModel
  EXPORT PyxIdCardModelTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(EXPORT PyxIdCardModelTargets
  NAMESPACE PyxIdCardModel::
  DESTINATION ${PYX_CMAKE_DIR})

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/PyxIdCardModelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PyxIdCardModelConfig.cmake
  INSTALL_DESTINATION ${PYX_CMAKE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/PyxIdCardModelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/PyxIdCardModelConfig.cmake
  ${PROJECT_BINARY_DIR}/PyxIdCardModelConfigVersion.cmake
  DESTINATION ${PYX_CMAKE_DIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/PyxIdCardModel.pc.in
  ${PROJECT_BINARY_DIR}/PyxIdCardModel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/PyxIdCardModel.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
