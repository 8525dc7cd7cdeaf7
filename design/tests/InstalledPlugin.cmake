# Installs the Designer component into PREFIX and runs the plugin tests against it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component Designer
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "installing the Designer component failed")
endif()
file(GLOB plugin ${PREFIX}/${PLUGIN_DIR}/*vellora-designer-plugin*)
if(NOT plugin)
  message(FATAL_ERROR "no plugin in ${PREFIX}/${PLUGIN_DIR}")
endif()
set(ENV{VELLORA_DESIGNER_PLUGIN_DIR} ${PREFIX}/${PLUGIN_DIR})
execute_process(COMMAND ${PROGRAM} --gtest_filter=PluginTest.* RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the installed plugin failed its tests")
endif()
