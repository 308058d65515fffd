# Fails when a source file includes a header of a layer above its own or of a
# sibling on its level, and when the libraries' code of one folder calls a
# function (or takes a variable) that only a folder above it or a sibling
# defines. Run by ctest as
#   cmake -DSOURCE_DIR=<the repository> -DOBJECTS=<file naming the libraries'
#         objects, one a line> -DNM=<nm> -P tests/Layers.cmake
# Without OBJECTS only the includes are read.
# The layers, bottom first; folders on one line are siblings. tests/, bench/
# and the program's main may include and call anything.
cmake_minimum_required(VERSION 3.20)

set(LAYERS
  "pictureio fileio"
  "base decoder"
  "raster"
  "pictures"
  "model"
  "evaluation"
  "script"
  "render"
  "interaction"
  "commands"
  "app")
# Folders of programs apart from this one: they include what lies below
# them, and no other folder includes or calls them.
set(APART decoder)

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
list(JOIN ALL_FOLDERS "|" FOLDER_ALTERNATIVES)

set(faults 0)

# Sets ${out} to why a file of folder may not reach target, or to nothing
# when it may.
function(layer_fault folder target out)
  set(why "")
  if(NOT target STREQUAL folder)
    if(target IN_LIST APART)
      set(why "${target}/ is a program apart")
    elseif(LEVEL_${target} EQUAL LEVEL_${folder})
      set(why "${target}/ is a sibling of ${folder}/")
    elseif(LEVEL_${target} GREATER LEVEL_${folder})
      set(why "${target}/ is above ${folder}/")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# Includes, in either form: "x" is looked for beside the including file
# first, then from the source root, as the compiler does; <x> from the root.
set(checked 0)
foreach(folder IN LISTS ALL_FOLDERS)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    get_filename_component(here "${SOURCE_DIR}/${source}" DIRECTORY)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]+[>\"]).*" "\\1" written "${line}")
      string(REGEX REPLACE "^.(.*).$" "\\1" header "${written}")
      if(written MATCHES "^\"" AND EXISTS "${here}/${header}")
        get_filename_component(found "${here}/${header}" ABSOLUTE)
      else()
        get_filename_component(found "${SOURCE_DIR}/${header}" ABSOLUTE)
      endif()
      file(RELATIVE_PATH found "${SOURCE_DIR}" "${found}")
      string(REGEX MATCH "^[^/]+" target "${found}")
      if(NOT DEFINED LEVEL_${target})
        continue()
      endif()
      layer_fault(${folder} ${target} why)
      if(why)
        message(SEND_ERROR "${source} includes ${written}: ${why}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
set(summary "${checked} files' includes")

# Calls: every symbol an object leaves undefined that another object of the
# libraries defines (strongly: inline functions and templates, defined weakly
# wherever they are used, belong to no folder) must be defined in the
# object's own folder or one below it.
if(DEFINED OBJECTS)
  if(NOT EXISTS "${OBJECTS}")
    message(FATAL_ERROR "${OBJECTS}: no list of the libraries' objects")
  endif()
  file(STRINGS "${OBJECTS}" objects)
  if(NOT objects)
    message(FATAL_ERROR "${OBJECTS} names no object")
  endif()
  if(NOT NM)
    find_program(NM nm)
  endif()
  foreach(object IN LISTS objects)
    if(NOT EXISTS "${object}")
      message(FATAL_ERROR "${object} is missing: build the libraries first")
    endif()
  endforeach()
  execute_process(COMMAND "${NM}" -A -g ${objects}
                  OUTPUT_VARIABLE symbols ERROR_VARIABLE nm_errors RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "${NM} failed: ${nm_errors}")
  endif()
  string(REPLACE ";" "\\;" symbols "${symbols}")
  string(REPLACE "\n" ";" symbols "${symbols}")

  # Each object's source, as "folder/File.cpp", from the end of its path.
  set(object_regex "^(.*/(${FOLDER_ALTERNATIVES})/([^/:]+))\\.o(bj)?:")
  set(undefined "")
  foreach(line IN LISTS symbols)
    if(NOT line MATCHES "${object_regex}[0-9a-f ]* ([A-Za-z]) ([^ ]+)$")
      continue()
    endif()
    set(source "${CMAKE_MATCH_2}/${CMAKE_MATCH_3}")
    set(type "${CMAKE_MATCH_5}")
    set(symbol "${CMAKE_MATCH_6}")
    if(type STREQUAL "U")
      list(APPEND undefined "${source} ${symbol}")
    elseif(type MATCHES "^[TDBRGS]$")
      set("DEFINED_IN_${symbol}" "${source}")
    endif()
  endforeach()

  set(called 0)
  set(wrong "")
  foreach(entry IN LISTS undefined)
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 0 source)
    list(GET entry 1 symbol)
    if(NOT DEFINED "DEFINED_IN_${symbol}")
      continue()
    endif()
    math(EXPR called "${called} + 1")
    set(definer "${DEFINED_IN_${symbol}}")
    string(REGEX MATCH "^[^/]+" folder "${source}")
    string(REGEX MATCH "^[^/]+" target "${definer}")
    layer_fault(${folder} ${target} why)
    if(why)
      list(APPEND wrong "${source}|${symbol}|${definer}|${why}")
    endif()
  endforeach()

  if(wrong)
    find_program(CXXFILT c++filt)
    foreach(fault IN LISTS wrong)
      string(REPLACE "|" ";" fault "${fault}")
      list(GET fault 0 source)
      list(GET fault 1 symbol)
      list(GET fault 2 definer)
      list(GET fault 3 why)
      if(CXXFILT)
        execute_process(COMMAND "${CXXFILT}" "${symbol}" OUTPUT_VARIABLE symbol OUTPUT_STRIP_TRAILING_WHITESPACE)
      endif()
      message(SEND_ERROR "${source} calls ${symbol}, defined in ${definer}: ${why}")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endif()
  list(LENGTH objects count)
  string(APPEND summary " and ${count} objects' ${called} calls into the libraries")
endif()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) or call(s) against the layers (${order}); "
                      "each layer includes and calls only those below it")
endif()
message(STATUS "${summary} keep to the layers (${order})")
