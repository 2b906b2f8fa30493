# The reference search the exact solver is checked against, and the desks it
# is checked on: used by the exact solver's tests and by bench_exact --check.
add_library(exact_reference STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceDesk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferencePositions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceSolver.cpp
)
target_link_libraries(exact_reference PUBLIC exact_solver)
target_include_directories(exact_reference PUBLIC ${PROJECT_SOURCE_DIR}/tests)
