# Native Linux build of the portable cores: tests under AddressSanitizer and UBSan, libFuzzer
# targets. Built with clang.
set(FK_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_compile_options(-Wall -Wextra -g ${FK_SANITIZE})
add_link_options(${FK_SANITIZE})

# fk_add_native_test(name SOURCES ... [LIBS ...])
function(fk_add_native_test name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${P_LIBS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120 LABELS native)
endfunction()

# fk_add_fuzzer(name SOURCES ... [LIBS ...] [SECONDS n]): a libFuzzer target, run for a short
# while by the tests on its seed corpus.
function(fk_add_fuzzer name)
  cmake_parse_arguments(P "" "SECONDS;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT P_SECONDS)
    set(P_SECONDS 20)
  endif()
  add_executable(${name} ${P_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set(corpus_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  set(seed_args "")
  if(P_CORPUS)
    set(seed_args ${P_CORPUS})
  endif()
  add_test(NAME ${name}.smoke
    COMMAND ${CMAKE_COMMAND} -E env sh -c "mkdir -p '${corpus_dir}' && exec '$<TARGET_FILE:${name}>' -max_total_time=${P_SECONDS} -print_final_stats=1 '${corpus_dir}' ${seed_args}")
  set_tests_properties(${name}.smoke PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

include(GoogleTestFromSource)
include(GoogleTest)
