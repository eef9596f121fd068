# Warnings are errors in our own code only; third-party headers come in as SYSTEM.
function(vizo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt,
# so a new test or benchmark area needs no edit of its parent.
function(vizo_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(NOT child STREQUAL "support" AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Every test runs through this launcher, which gives the test process a home and XDG folders of
# its own below the build tree (see tests/support/private-home.sh.in).
set(VIZO_TEST_HOMES ${PROJECT_BINARY_DIR}/test-homes)
set(VIZO_TEST_LAUNCHER ${PROJECT_BINARY_DIR}/tests/private-home)
configure_file(${PROJECT_SOURCE_DIR}/tests/support/private-home.sh.in ${VIZO_TEST_LAUNCHER} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# vizo_add_test(NAME COMMAND cmd args... [LABELS x])
# A test that is a command of its own (a script, the program), run through the launcher.
function(vizo_add_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND;LABELS" ${ARGN})
  add_test(NAME ${name} COMMAND ${VIZO_TEST_LAUNCHER} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# vizo_add_gtest(NAME SOURCES a.cpp b.cpp LIBS vizo_core [LABELS x] [XVFB])
# One GoogleTest executable; each test case becomes a CTest test.
function(vizo_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main vizo_testsupport)
  vizo_warnings(${name})
  # The test discovery runs every case through the target's emulator: here, the launcher.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${VIZO_TEST_LAUNCHER})
  # NO_PRETTY_VALUES: CTest names a parameterised case as the suite's name generator does, not
  # by the printed bytes of its parameter.
  gtest_discover_tests(${name} NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# vizo_add_qtest(NAME SOURCES a.cpp LIBS vizo_ui [XVFB] [WEB])
# One Qt Test executable; offscreen unless XVFB asks for a real X server. An XVFB test runs
# twice, as two CTest tests: NAME on the bare X server and NAME_wm with the openbox window
# manager on it, since windows behave differently under a manager (frames, placement, focus,
# the moment they are first drawn). Both read what they check back from the X server
# (tests/support/ScreenPixels.h). WEB: the test shows the embedded browser.
function(vizo_add_qtest name)
  cmake_parse_arguments(ARG "XVFB;WEB" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test vizo_testsupport)
  vizo_warnings(${name})
  set(tests ${name})
  if(ARG_XVFB)
    target_link_libraries(${name} PRIVATE vizo_screen_testsupport)
    set(xvfb xvfb-run -a -s "-screen 0 1280x800x24")
    add_test(NAME ${name} COMMAND ${VIZO_TEST_LAUNCHER} ${xvfb} $<TARGET_FILE:${name}>)
    add_test(NAME ${name}_wm COMMAND ${VIZO_TEST_LAUNCHER} ${xvfb}
      ${PROJECT_SOURCE_DIR}/tests/support/with-window-manager.sh $<TARGET_FILE:${name}>)
    list(APPEND tests ${name}_wm)
  else()
    add_test(NAME ${name} COMMAND ${VIZO_TEST_LAUNCHER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ARG_WEB)
    # As root (in containers) Chromium's sandbox cannot start. Chromium inside the system's
    # library frees some objects with a mismatched size, which AddressSanitizer builds would stop
    # on; that is none of ours.
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "VIZO_WEBENGINE_NO_SANDBOX=1"
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_prepend:new_delete_type_mismatch=0:")
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}" WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# vizo_add_fuzzers(LIBRARY name SOURCES a.cpp b.cpp FUZZERS x_fuzzer y_fuzzer [EXTRA h.h])
# libFuzzer targets x_fuzzer.cpp ... over the given sources, which are compiled into a static
# library of their own with coverage instrumentation, AddressSanitizer and UBSan. Nothing is
# built unless VIZO_FUZZ is on and the compiler is clang.
function(vizo_add_fuzzers)
  cmake_parse_arguments(ARG "" "LIBRARY" "SOURCES;FUZZERS;EXTRA" ${ARGN})
  if(NOT VIZO_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "VIZO_FUZZ needs clang; ${ARG_FUZZERS} are not built")
    return()
  endif()
  add_library(${ARG_LIBRARY} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_LIBRARY} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_compile_options(${ARG_LIBRARY} PUBLIC -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${ARG_LIBRARY} PUBLIC -fsanitize=address,undefined)
  vizo_warnings(${ARG_LIBRARY})
  foreach(fuzzer IN LISTS ARG_FUZZERS)
    add_executable(${fuzzer} ${fuzzer}.cpp ${ARG_EXTRA})
    target_link_libraries(${fuzzer} PRIVATE ${ARG_LIBRARY})
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    vizo_warnings(${fuzzer})
  endforeach()
endfunction()
