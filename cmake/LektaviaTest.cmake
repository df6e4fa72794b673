# lektavia_add_test(<name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <seconds>])
# Builds one GoogleTest executable and registers it with CTest. Every test runs
# on the offscreen platform so no display is needed.
function(lektavia_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lektavia_testsupport GTest::gtest Qt6::Test)
  # All its files compiled as one (cmake/Unity.cmake); a test program has no
  # QObject of its own to give its moc step anything to compile.
  lektavia_unity(${name} 0)
  # GCC warns about a test fixture in an anonymous namespace, and the tests
  # derived from it, only outside the file being compiled, which every file
  # of a batch is.
  if(LEKTAVIA_UNITY)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  lektavia_moc_without_pch(${name})
  # The first test program of a folder compiles the tests' precompiled
  # headers; the others of the folder reuse them (cmake/Precompiled.cmake).
  # QtTest names each folder's build directory in a definition of its own,
  # so a folder cannot use another folder's.
  get_property(pch DIRECTORY PROPERTY LEKTAVIA_TEST_PCH)
  if(pch)
    lektavia_reuse_precompiled(${name} ${pch})
  else()
    target_precompile_headers(${name} PRIVATE ${LEKTAVIA_PCH_TESTS})
    set_property(DIRECTORY PROPERTY LEKTAVIA_TEST_PCH ${name})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8")
endfunction()
