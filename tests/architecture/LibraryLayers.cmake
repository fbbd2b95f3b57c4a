# Checks that every library of src/ includes only itself and the libraries below it, and names no class of a
# library above or beside it either: no forward declaration in a higher library's namespace and no name
# qualified with one, which an include check alone cannot see.
#   cmake -DROOT=<folder holding src/> -P LibraryLayers.cmake
# Exits with an error that lists every include and every name that points up or sideways.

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

# The namespaces each library owns. A namespace that several libraries open (ScrollItem, the InfoBean alias)
# belongs to none and is not checked.
set(namespaces
  "engine:engine"
  "data:data"
  "formations:formations"
  "crowd:Crowd" "crowd:RVOMath"
  "campaign:campaign"
  "ui:ui"
  "battle:WarScene" "battle:battle"
  "skills:skills"
  "map:MapScene" "map:CityMenu"
  "prepare:ToWarScene" "prepare:prepare" "prepare:PrepareScene"
  "scenes:IaScene" "scenes:SurrenderScene" "scenes:SoloScene" "scenes:VictoryScene"
  "saves:saves"
  "frontend:frontend" "frontend:TimeScene" "frontend:StartScene" "frontend:ContinueScene"
  "mod:ModScene"
  "main:game")
# Namespaces nested in a library's own, which its sources name without the outer part: inside namespace
# engine, ui::Widgets is engine::ui::Widgets.
set(nested "engine:ui" "formations:data")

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

function(owner_of name out)
  foreach(entry ${namespaces})
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 lib)
    list(GET pair 1 ns)
    if(ns STREQUAL name)
      set(${out} "${lib}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The names of namespaces a source opens (forward declarations among them) or qualifies a name with,
# comments and string literals left out. Of a qualified name only its first part counts: engine::ui::Image
# is the engine's.
function(namespaces_named file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  set(names "")
  string(REGEX MATCHALL "namespace[ \t]+[A-Za-z_][A-Za-z_0-9]*" opened "${text}")
  foreach(item ${opened})
    string(REGEX REPLACE "^namespace[ \t]+" "" item "${item}")
    list(APPEND names "${item}")
  endforeach()
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*(::[A-Za-z_][A-Za-z_0-9]*)*::" qualified "${text}")
  foreach(item ${qualified})
    string(REGEX REPLACE "::.*" "" item "${item}")
    list(APPEND names "${item}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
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
  namespaces_named("${ROOT}/src/${source}" names)
  foreach(name ${names})
    owner_of("${name}" to)
    list(FIND nested "${from}:${name}" own)
    if(to STREQUAL "" OR to STREQUAL from OR own GREATER -1)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    layer_of("${to}" toLayer)
    if(NOT toLayer LESS fromLayer)
      string(APPEND problems "\n  ${source}: ${from} (layer ${fromLayer}) names ${name}:: of ${to} (layer ${toLayer})")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "includes and names that point up or sideways:${problems}")
endif()
message(STATUS "library layers: ${checked} includes and names checked, none points up or sideways")
