# Helpers for the 32-bit Windows build: deliverables, test DLLs run inside the host simulator.
set(FK_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${FK_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${FK_BIN_DIR})

add_compile_options(-Wall -Wextra -msse2 -mfpmath=sse)
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# fk_add_plugin(name SOURCES ... [SUFFIX .asi] [LIBS ...])
# A DLL whose exports are exactly the symbols it marks with FK_EXPORT.
function(fk_add_plugin name)
  cmake_parse_arguments(P "" "SUFFIX" "SOURCES;LIBS" ${ARGN})
  if(NOT P_SUFFIX)
    set(P_SUFFIX .asi)
  endif()
  add_library(${name} SHARED ${P_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ${P_SUFFIX})
  target_link_libraries(${name} PRIVATE fk_common ${P_LIBS})
  target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols)
  install(TARGETS ${name} RUNTIME DESTINATION . LIBRARY DESTINATION .)
  set_property(GLOBAL APPEND PROPERTY FK_DELIVERABLES ${name})
endfunction()

# fk_add_program(name SOURCES ... [LIBS ...] [GUI])
function(fk_add_program name)
  cmake_parse_arguments(P "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(P_GUI)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION .)
  set_property(GLOBAL APPEND PROPERTY FK_DELIVERABLES ${name})
endfunction()

# Seconds a Windows test may run before CTest stops it, where the test does not give its own: a
# host test program takes one to two minutes where Wine runs under emulation; a test that starts
# many Windows programs gives its own, longer limit.
set(FK_WINE_TEST_TIMEOUT 600)

# fk_add_host_test(name SOURCES ... [LIBS ...] [DEPENDS targets...] [TIMEOUT seconds])
# A test DLL loaded by the host-range launcher under Wine; one CTest entry runs all its tests in
# one process (each test's fixture lays the host image out afresh).
function(fk_add_host_test name)
  cmake_parse_arguments(P "" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT P_TIMEOUT)
    set(P_TIMEOUT ${FK_WINE_TEST_TIMEOUT})
  endif()
  add_library(${name} SHARED ${P_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".dll")
  target_link_libraries(${name} PRIVATE hostsim fk_common GTest::gtest ${P_LIBS})
  add_dependencies(${name} hostsim_launcher)
  if(P_DEPENDS)
    add_dependencies(${name} ${P_DEPENDS})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-in-host.sh ${FK_BIN_DIR}/hostsim_launcher.exe $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${P_TIMEOUT} LABELS host)
endfunction()

# fk_add_wine_test(name SOURCES ... [LIBS ...] [TIMEOUT seconds]): a plain Windows test program
# under Wine.
function(fk_add_wine_test name)
  cmake_parse_arguments(P "" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT P_TIMEOUT)
    set(P_TIMEOUT ${FK_WINE_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${P_LIBS})
  if(P_DEPENDS)
    add_dependencies(${name} ${P_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND wine $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${P_TIMEOUT} LABELS wine)
endfunction()

include(GoogleTestFromSource)
include(GoogleTest)
