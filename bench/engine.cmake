# One engine frame of a card-table-sized scene (layout, tweens, routines, draw).
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/bench_engine.cpp)
target_link_libraries(bench_engine PRIVATE engine engine_sdl benchmark::benchmark)
