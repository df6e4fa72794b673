# cmake -DLIBRARY=<name> -DINCLUDES=<dir|dir|...> -DALLOWED=<folder,folder,...> -P CheckLayering.cmake
# Fails unless the folders a library's compile line can include from (the
# folder links in its include directories, its own and those of everything it
# links) are exactly the allowed ones.
set(folders storage controls session board catalogue attachments quiz app)
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
set(visible)
foreach(dir IN LISTS INCLUDES)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${dir}/${folder}" AND EXISTS "${dir}/${folder}/CMakeLists.txt")
      list(APPEND visible ${folder})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES visible)
list(SORT visible)
list(SORT ALLOWED)
if(NOT visible STREQUAL ALLOWED)
  message(FATAL_ERROR "${LIBRARY} can include from [${visible}], expected [${ALLOWED}]")
endif()
message(STATUS "${LIBRARY} includes from [${visible}]")
