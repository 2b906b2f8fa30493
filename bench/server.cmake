# The game's server under load: verified submissions and leaderboard reads
# per second, with p99, over SQLite and over a PostgreSQL the bench starts.
if(TARGET solitaire-server)
  add_executable(bench_server ${CMAKE_CURRENT_LIST_DIR}/bench_server.cpp
                              ${PROJECT_SOURCE_DIR}/tests/server/ChildProcess.cpp
                              ${PROJECT_SOURCE_DIR}/tests/server/PostgresInstance.cpp)
  target_link_libraries(bench_server PRIVATE server_core)
  target_include_directories(bench_server PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(bench_server PRIVATE SOLITAIRE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
                                                  SOLITAIRE_SERVER_PROGRAM="$<TARGET_FILE:solitaire-server>")
  add_dependencies(bench_server solitaire-server)
endif()
