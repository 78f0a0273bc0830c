# Refuses an include that reaches around the layers' include folders: "../…" climbs out of
# a folder, "src/…" starts at the project's root. Either would let a file use a layer its
# library does not link.
file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
set(faults "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(\\.\\./|src/)")
  foreach(line ${lines})
    string(APPEND faults "${source}: ${line}\n")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that reach around the layers:\n${faults}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: every include goes through the layers")
