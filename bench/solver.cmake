# The deal solver's play-out loop and generation across workers.
add_executable(bench_solver ${CMAKE_CURRENT_LIST_DIR}/bench_solver.cpp)
target_link_libraries(bench_solver PRIVATE solver benchmark::benchmark)
