# The layers of src/ and the folders each may include. A file in src/<folder>
# may include "<other>/..." only when <other> is listed for <folder>; the SDL
# backend (engine/sdl) only from the app, and SDL headers only inside it.
#
#   base      JSON records and vectors, under everything
#   model     the rules and records, on the base
#   engine    beside the model, on the base
#   runtime, services, lumoras   on the engine
#   uikit     the screens' palette and pieces, on the engine
#   table     on the model, the engine and the runtime
#   session   on the table (and the exact solver)
#   daily, themes, screens   above the session (screens may show the other two)
#   server, exact   on the model
#   tools     the maintainer's tool: the solvers, the bundle builder and the
#             service cipher on their libraries; its scene inside the game
#             (tools/scene) also on the table and the screens
#   app       on everything, and the only folder that knows the SDL backend

set(LAYER_base base)
set(LAYER_model model base)
set(LAYER_engine engine base)
set(LAYER_runtime runtime engine base)
set(LAYER_services services runtime engine base)
set(LAYER_lumoras lumoras engine base)
set(LAYER_uikit uikit engine base)
set(LAYER_table table model runtime engine base)
set(LAYER_session session table services exact model runtime engine base)
set(LAYER_daily daily uikit session table services exact model runtime engine base)
set(LAYER_themes themes uikit session table lumoras services exact model runtime engine base)
set(LAYER_screens screens uikit daily themes session table lumoras services exact model runtime engine base)
set(LAYER_exact exact model base)
# The server uses the deal solver library of src/tools (solver: the rules
# model only) for replaying wins and reading its options.
set(LAYER_server server tools model base)
set(LAYER_tools tools exact lumoras services model runtime engine base)
# The tool's scene inside the game (solitaire --tool) shows the table with the screens' pieces.
set(LAYER_tools/scene tools uikit screens daily themes session table exact lumoras services model runtime engine base)
set(LAYER_app app uikit tools screens daily themes session table lumoras services exact model runtime engine base)

# Appends to out_var one line per include under source_dir/src that its layer may not see.
function(layer_violations source_dir out_var)
  set(found)
  file(GLOB_RECURSE files RELATIVE ${source_dir} ${source_dir}/src/*.h ${source_dir}/src/*.cpp)
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^src/([^/]+)/.*" "\\1" layer ${file})
    if(file MATCHES "^src/tools/scene/")
      set(layer tools/scene)
    endif()
    if(NOT DEFINED LAYER_${layer})
      list(APPEND found "${file}: src/${layer} has no layer rule in scripts/layers.cmake")
      continue()
    endif()
    file(STRINGS ${source_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
      if(path MATCHES "^SDL" AND NOT file MATCHES "^src/engine/sdl/")
        list(APPEND found "${file}: includes <${path}>, but only src/engine/sdl includes SDL headers")
      elseif(path MATCHES "^engine/sdl/" AND NOT layer STREQUAL "app" AND NOT file MATCHES "^src/engine/sdl/")
        list(APPEND found "${file}: includes ${path}, but only src/app knows the SDL backend")
      elseif(line MATCHES "\"" AND path MATCHES "^([a-z_]+)/")
        string(REGEX REPLACE "^([a-z_]+)/.*" "\\1" folder ${path})
        if(NOT folder IN_LIST LAYER_${layer})
          list(JOIN LAYER_${layer} " " allowed)
          list(APPEND found "${file}: includes ${path}, but src/${layer} may include only ${allowed}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
