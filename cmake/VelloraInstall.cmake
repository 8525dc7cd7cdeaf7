# The installed package: the four shared libraries, their public headers under
# include/vellora (keeping the core/..., draw/..., vcl/..., fmx/... include paths), the QML
# module "Vellora" under lib/qml, and the package files that
# find_package(Vellora COMPONENTS Core Draw Widgets Quick) reads.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELLORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vellora)

# Headers only the libraries' own sources include: the MCP server's HTTP engine. Private headers
# (a name ending in "_p.h") and the interfaces through which core/document's own classes ask
# their document (its "*Host.h") are never installed either: they are no part of the API
# (scripts/check-layers checks that no installed header includes one).
set(VELLORA_PRIVATE_HEADERS core/mcp/MCPHttpServer.h)
set(VELLORA_PRIVATE_HEADER_PATTERN "(_p\\.h$|^core/document/.*Host\\.h$)")

function(vellora_install_package library component folder)
  set_target_properties(${library} PROPERTIES EXPORT_NAME ${component})
  # The headers are C++20 (std::span, std::erase_if, defaulted comparisons): a program that
  # links a target is compiled as C++20 at least, whether or not it sets a standard itself.
  target_compile_features(${library} INTERFACE cxx_std_20)
  install(TARGETS ${library} EXPORT Vellora${component}Targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header IN LISTS headers)
    if(header MATCHES "^${folder}/tests/" OR header IN_LIST VELLORA_PRIVATE_HEADERS
       OR header MATCHES "${VELLORA_PRIVATE_HEADER_PATTERN}")
      continue()
    endif()
    get_filename_component(dir ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${header}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vellora/${dir})
  endforeach()
  install(EXPORT Vellora${component}Targets NAMESPACE Vellora::
          DESTINATION ${VELLORA_INSTALL_CMAKEDIR})
endfunction()

vellora_install_package(vellora-core Core core)
vellora_install_package(vellora-draw Draw draw)
vellora_install_package(vellora-vcl Widgets vcl)
vellora_install_package(vellora-fmx Quick fmx)

# The QML module: its plugin finds the package library two folders up.
set(VELLORA_QML_INSTALL_ROOT ${CMAKE_INSTALL_LIBDIR}/qml)
set(VELLORA_QML_INSTALL_DIR ${VELLORA_QML_INSTALL_ROOT}/Vellora)
set_target_properties(vellora-fmx-plugin PROPERTIES INSTALL_RPATH "$ORIGIN/../..")
install(TARGETS vellora-fmx-plugin LIBRARY DESTINATION ${VELLORA_QML_INSTALL_DIR})
install(FILES ${VELLORA_QML_IMPORT_DIR}/Vellora/qmldir
              ${VELLORA_QML_IMPORT_DIR}/Vellora/vellora-fmx.qmltypes
        DESTINATION ${VELLORA_QML_INSTALL_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VelloraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VelloraConfig.cmake INSTALL_DESTINATION ${VELLORA_INSTALL_CMAKEDIR}
  PATH_VARS VELLORA_QML_INSTALL_ROOT)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelloraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelloraConfig.cmake
              ${PROJECT_BINARY_DIR}/VelloraConfigVersion.cmake
        DESTINATION ${VELLORA_INSTALL_CMAKEDIR})
