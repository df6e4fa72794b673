# Unity builds: the sources of each library and each test program are compiled
# a batch at a time, as one file that includes them, instead of one by one.
# Most of a file's compile time is the Qt, GoogleTest and standard headers and
# the inline code they bring, which a batch parses and compiles once.
#
# Files of one batch share one translation unit, so two of them cannot each
# define a file-local name (an anonymous namespace, a static function) of the
# same name: give one a more specific name. A file that cannot join keeps its
# own compile with
#   set_source_files_properties(File.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Configure with -DLEKTAVIA_UNITY=OFF to compile every file on its own (a
# file that forgets an include its batch happens to provide shows up there).
option(LEKTAVIA_UNITY "Compile each library's and test program's sources in batches (unity build)" ON)

# lektavia_unity(<target> <batch size>): files per batch, 0 for all in one.
function(lektavia_unity target batch)
  if(LEKTAVIA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
