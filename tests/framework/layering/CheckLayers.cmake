# Checks that the framework's includes run downhill:
#   geom -> core -> events -> display, text, media -> render, assets -> app -> backend
# A file may include headers of its own layer, of a sibling at its level and of the layers
# below it, never of a layer above. Files at the top of fw/ (Error.h, Trace.h) count as core.
# Run: cmake -DFRAMEWORK=<framework folder> -P CheckLayers.cmake
if(NOT FRAMEWORK)
  message(FATAL_ERROR "set FRAMEWORK to the framework folder")
endif()

set(level_geom 0)
set(level_core 1)
set(level_events 2)
set(level_display 3)
set(level_text 3)
set(level_media 3)
set(level_render 4)
set(level_assets 4)
set(level_app 5)
set(level_backend 6)

# Known exceptions, "file -> included header", each with the reason it still stands.
# display/BitmapData.cpp composites with the renderer's pixel helpers.
set(allowed
  "src/display/BitmapData.cpp -> render/Compositor.h"
  "src/display/BitmapData.cpp -> render/Premultiplied.h")

file(GLOB_RECURSE files RELATIVE ${FRAMEWORK} ${FRAMEWORK}/src/*.h ${FRAMEWORK}/src/*.cpp
     ${FRAMEWORK}/include/fw/*.h)
set(checked 0)
set(faults "")
foreach(file ${files})
  if(file MATCHES "^(src|include/fw)/([a-z]+)/")
    set(from ${CMAKE_MATCH_2})
  else()
    set(from core)
  endif()
  if(NOT DEFINED level_${from})
    list(APPEND faults "${file}: in no known layer (${from})")
    continue()
  endif()
  file(STRINGS ${FRAMEWORK}/${file} includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "^(fw/)?([a-z]+)/")
      continue()
    endif()
    set(to ${CMAKE_MATCH_2})
    if(NOT DEFINED level_${to})
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    if(level_${to} GREATER level_${from})
      list(FIND allowed "${file} -> ${header}" known)
      if(known EQUAL -1)
        list(APPEND faults "${file} (${from}) includes ${header} (${to}, a layer above)")
      endif()
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no framework include found under ${FRAMEWORK}")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that run uphill:\n  ${text}")
endif()
message(STATUS "${checked} framework includes run downhill")
