# The package's install rules.
include(CMakePackageConfigHelpers)

set(PYX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/PyxIdCardModel)

install(TARGETS QelFramework PyxIdCardModel
  EXPORT PyxIdCardModelTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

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

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The DLLs import the compiler's C++ runtime (libstdc++, which imports
# winpthread), which no Windows machine has: the package ships it in bin/,
# beside them. It is not linked statically, as the libraries' classes cross
# the DLL boundary and the client must share one C++ runtime with them.
if(MINGW AND CMAKE_CROSSCOMPILING)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    # The compiler echoes a bare name when it has no such file.
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
    endif()
    install(FILES ${path} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endforeach()
endif()
