# Installs the Designer component into PREFIX and runs the plugin tests against it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component Designer
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "installing the Designer component failed")
endif()
# The package's headers beside it: the plugin's include files are checked where a form's
# program finds them.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component Unspecified
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "installing the package's headers failed")
endif()
if(NOT INCLUDE_DIR)
  set(INCLUDE_DIR include)
endif()
if(NOT EXISTS ${PREFIX}/${INCLUDE_DIR}/vellora/vcl/editor/Editor.h)
  message(FATAL_ERROR "no headers in ${PREFIX}/${INCLUDE_DIR}/vellora")
endif()
file(GLOB plugin ${PREFIX}/${PLUGIN_DIR}/*vellora-designer-plugin*)
if(NOT plugin)
  message(FATAL_ERROR "no plugin in ${PREFIX}/${PLUGIN_DIR}")
endif()
set(ENV{VELLORA_DESIGNER_PLUGIN_DIR} ${PREFIX}/${PLUGIN_DIR})
set(ENV{VELLORA_INCLUDE_ROOT} ${PREFIX}/${INCLUDE_DIR}/vellora)
execute_process(COMMAND ${PROGRAM} --gtest_filter=PluginTest.* RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the installed plugin failed its tests")
endif()
