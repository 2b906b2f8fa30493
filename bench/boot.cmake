add_executable(bench_boot ${CMAKE_CURRENT_LIST_DIR}/bench_boot.cpp)
target_link_libraries(bench_boot PRIVATE game_app benchmark::benchmark)
target_compile_definitions(bench_boot PRIVATE SOLITAIRE_BENCH_RESOURCES="${SOLITAIRE_RESOURCES_DIR}")
add_dependencies(bench_boot resources bundles)
