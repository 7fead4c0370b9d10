# Library quenvik_batch: the "Generate" run over the file list (no widget code).
# quenvik_engine is resolved when the project is generated, wherever it is defined.
add_library(quenvik_batch STATIC ${CMAKE_CURRENT_LIST_DIR}/batch_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_failures.cpp)
target_link_libraries(quenvik_batch PUBLIC quenvik_base)
target_link_libraries(quenvik_batch PUBLIC quenvik_engine)
