# Checks that every library of src/ includes only itself and the libraries below it.
#   cmake -DROOT=<folder holding src/> -P LibraryLayers.cmake
# Exits with an error that lists every include that points up or sideways.

# Each library with its layer; a library may include its own headers and those of lower layers. Libraries of
# one layer know nothing of each other. The composition root in main/ is on top of everything.
set(layers
  "engine:0"
  "data:1" "formations:1" "crowd:1"
  "campaign:2"
  "ui:3"
  "battle:4"
  "skills:5"
  "map:6"
  "prepare:7"
  "scenes:8"
  "saves:9"
  "frontend:10"
  "mod:10"
  "main:11")

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<folder holding src/> -P LibraryLayers.cmake")
endif()

# The library a path inside src/ belongs to: the longest library folder it starts with.
function(library_of path out)
  set(best "")
  foreach(entry ${layers})
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 lib)
    string(LENGTH "${lib}" len)
    string(LENGTH "${best}" bestLen)
    if((path STREQUAL lib OR path MATCHES "^${lib}/") AND len GREATER bestLen)
      set(best "${lib}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(layer_of lib out)
  foreach(entry ${layers})
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 layer)
    if(name STREQUAL lib)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}/src" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
set(problems "")
set(checked 0)
foreach(source ${sources})
  library_of("${source}" from)
  if(from STREQUAL "")
    string(APPEND problems "\n  ${source}: not inside any library folder")
    continue()
  endif()
  layer_of("${from}" fromLayer)
  file(STRINGS "${ROOT}/src/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    math(EXPR checked "${checked} + 1")
    if(NOT target MATCHES "/")
      continue()  # a header of the same folder
    endif()
    library_of("${target}" to)
    if(to STREQUAL "")
      string(APPEND problems "\n  ${source}: includes ${target}, which is in no library of src/")
      continue()
    endif()
    if(to STREQUAL from)
      continue()
    endif()
    layer_of("${to}" toLayer)
    if(NOT toLayer LESS fromLayer)
      string(APPEND problems "\n  ${source}: ${from} (layer ${fromLayer}) includes ${target} of ${to} (layer ${toLayer})")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "includes that point up or sideways:${problems}")
endif()
message(STATUS "library layers: ${checked} includes checked, none points up or sideways")
