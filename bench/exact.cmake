# The exact solver: the share of seeded deals it answers within the game's
# budget (2 s, 64 MB, one core per solve), its times, speed and memory; with
# --catalogue, every deal of the shipped catalogues must come out won; with
# --check, its answers against the reference search of the tests.
if(NOT TARGET exact_reference)
  include(${PROJECT_SOURCE_DIR}/tests/exact/Reference.cmake)
endif()
add_executable(bench_exact ${CMAKE_CURRENT_LIST_DIR}/bench_exact.cpp)
target_link_libraries(bench_exact PRIVATE exact_solver exact_reference Threads::Threads)
target_compile_definitions(bench_exact PRIVATE EXACT_BENCH_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
