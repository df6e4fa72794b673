# lektavia_add_test(<name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <seconds>]
#                   [SECONDS <seconds>])
# Builds one GoogleTest executable and registers it with CTest. Every test runs
# on the offscreen platform so no display is needed. SECONDS, for a test that
# runs long, is about how long it runs: CTest starts the long tests first, so
# that none of them is left to end the run alone while the other processors
# wait (once CTest has timed a run, it orders by its own figures).
option(LEKTAVIA_TESTS_UNOPTIMISED "Compile the test programs' own code without optimisation" ON)
function(lektavia_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lektavia_testsupport GTest::gtest Qt6::Test)
  # All its files compiled as one (cmake/Unity.cmake).
  lektavia_unity(${name} 0)
  # GCC warns about a test fixture in an anonymous namespace, and the tests
  # derived from it, only outside the file being compiled, which every file
  # of a batch is.
  if(LEKTAVIA_UNITY)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # The test's own code is compiled without optimisation, which takes about
  # 40 % less compile time; the libraries it tests, and the programs the lab
  # tests start, are compiled as the program is.
  if(LEKTAVIA_TESTS_UNOPTIMISED)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # The first test program compiles the tests' precompiled headers; every
  # other one reuses them (cmake/Precompiled.cmake).
  get_property(pch GLOBAL PROPERTY LEKTAVIA_TEST_PCH)
  if(pch)
    lektavia_reuse_precompiled(${name} ${pch})
  else()
    target_precompile_headers(${name} PRIVATE ${LEKTAVIA_PCH_TESTS})
    set_property(GLOBAL PROPERTY LEKTAVIA_TEST_PCH ${name})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8")
  if(T_SECONDS)
    set_tests_properties(${name} PROPERTIES COST ${T_SECONDS})
  endif()
endfunction()
