cmake_minimum_required(VERSION 3.25)
# The layer check on small trees written under WORK_DIR: each break is
# reported with its file and include, and a tree that keeps to its layers
# passes.
include(${CMAKE_CURRENT_LIST_DIR}/../../scripts/layers.cmake)

# Writes a tree of one-include files: each entry is "path|include".
function(write_tree dir)
  file(REMOVE_RECURSE ${dir})
  foreach(entry IN LISTS ARGN)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 include)
    file(WRITE ${dir}/${path} "#pragma once\n#include ${include}\n")
  endforeach()
endfunction()

set(breaks
  "src/model/Desk.h|\"engine/core/Vector3.h\"|src/model/Desk.h: includes engine/core/Vector3.h"
  "src/table/TableSession.h|\"session/CurrentGameState.h\"|src/table/TableSession.h: includes session/CurrentGameState.h"
  "src/session/BootGame.cpp|\"themes/LoadAssetBundles.h\"|src/session/BootGame.cpp: includes themes/LoadAssetBundles.h"
  "src/screens/Art.cpp|\"engine/sdl/ImageFile.h\"|src/screens/Art.cpp: includes engine/sdl/ImageFile.h, but only src/app"
  "src/table/View.cpp|<SDL.h>|src/table/View.cpp: includes <SDL.h>"
  "src/server/Routes.cpp|\"engine/core/Log.h\"|src/server/Routes.cpp: includes engine/core/Log.h"
  "src/exact/Solver.cpp|\"table/GameManager.h\"|src/exact/Solver.cpp: includes table/GameManager.h"
  "src/services/Ads.cpp|\"screens/UIManager.h\"|src/services/Ads.cpp: includes screens/UIManager.h"
  "src/gadgets/Widget.h|\"engine/core/Log.h\"|src/gadgets/Widget.h: src/gadgets has no layer rule"
)
set(failures)
set(n 0)
foreach(case IN LISTS breaks)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 path)
  list(GET parts 1 include)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  write_tree(${WORK_DIR}/break${n} "${path}|${include}")
  layer_violations(${WORK_DIR}/break${n} found)
  string(FIND "${found}" "${expected}" at)
  if(at LESS 0)
    list(APPEND failures "${path} including ${include}: expected \"${expected}\", got \"${found}\"")
  endif()
endforeach()

write_tree(${WORK_DIR}/clean
  "src/themes/ThemesManager.cpp|\"session/PlayerStat.h\""
  "src/app/GameMain.cpp|\"engine/sdl/SdlPlatform.h\""
  "src/engine/sdl/SdlPlatform.cpp|<SDL.h>"
  "src/model/DeskData.h|\"base/JsonRecord.h\""
  "src/table/GameManager.h|<vector>"
)
layer_violations(${WORK_DIR}/clean found)
if(found)
  list(APPEND failures "a tree that keeps to its layers was refused: ${found}")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The layer check missed:\n  ${text}")
endif()
message(STATUS "The layer check finds every break")
