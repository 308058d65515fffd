# Fails when a source file includes a header of a layer above its own, or of
# a sibling on its level. Run by ctest as
#   cmake -DSOURCE_DIR=<the repository> -P tests/Layers.cmake
# The layers, bottom first; folders on one line are siblings. tests/, bench/
# and the program's main may include anything.
cmake_minimum_required(VERSION 3.16)

set(LAYERS
  "base"
  "raster"
  "pictures"
  "model"
  "evaluation script"
  "render"
  "interaction commands"
  "app")

set(level 0)
set(order "")
foreach(line IN LISTS LAYERS)
  string(REPLACE " " ";" folders "${line}")
  foreach(folder IN LISTS folders)
    set(LEVEL_${folder} ${level})
    list(APPEND ALL_FOLDERS ${folder})
  endforeach()
  if(order)
    string(APPEND order " < ")
  endif()
  string(REPLACE " " "|" shown "${line}")
  string(APPEND order "${shown}")
  math(EXPR level "${level} + 1")
endforeach()

set(faults 0)
set(checked 0)
foreach(folder IN LISTS ALL_FOLDERS)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" target "${header}")
      if(NOT DEFINED LEVEL_${target} OR target STREQUAL folder)
        continue()
      endif()
      if(LEVEL_${target} LESS LEVEL_${folder})
        continue()
      endif()
      if(LEVEL_${target} EQUAL LEVEL_${folder})
        set(why "${target}/ is a sibling of ${folder}/")
      else()
        set(why "${target}/ is above ${folder}/")
      endif()
      message(SEND_ERROR "${source} includes \"${header}\": ${why}")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layers (${order}); each layer includes only those below it")
endif()
message(STATUS "${checked} files checked: every include keeps to the layers (${order})")
