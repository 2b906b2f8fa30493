# CPU cost of one frame of the table while a deal animates and while moves,
# stock turns and undos animate: headless (layout, tweens, routines, no
# drawing) and with the accelerated renderer offscreen.
add_executable(bench_table ${CMAKE_CURRENT_LIST_DIR}/bench_table.cpp)
target_link_libraries(bench_table PRIVATE table engine_sdl benchmark::benchmark)
target_compile_definitions(bench_table PRIVATE TABLE_RESOURCES_DIR="${SOLITAIRE_RESOURCES_DIR}")
if(TARGET resources)
  add_dependencies(bench_table resources)
endif()
