cmake_minimum_required(VERSION 3.25)
# Fails when a file under SOURCE_DIR/src includes a folder its layer may not
# see (scripts/layers.cmake). Run by ctest; by hand:
#   cmake -DSOURCE_DIR=. -P scripts/check-layers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
layer_violations(${SOURCE_DIR} violations)
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that break the layers:\n  ${text}")
endif()
message(STATUS "Layers hold")
