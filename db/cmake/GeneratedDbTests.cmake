# The tests of the generated classes (tests/db/generated) and the classes of the test asset, added to
# db_tests. Called at the end of the top-level CMakeLists.txt (deferred from db/CMakeLists.txt), once
# db_tests and the GoogleTest targets exist.
function(hotel_add_generated_db_tests)
  if(NOT TARGET db_tests)
    return()
  endif()
  cmake_path(SET root NORMALIZE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../..)
  set(asset ${root}/tests/db/data/TestDatabase.json)
  if(NOT EXISTS ${asset})
    message(WARNING "dbgen: no test asset ${asset}; the generated-class tests are left out")
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${root}/tests/db/generated/*.cpp)
  add_library(db_generated_tests OBJECT ${sources})
  hotel_generate_tables(db_generated_tests ${asset} ${CMAKE_BINARY_DIR}/generated/db_tests)
  target_link_libraries(db_generated_tests PUBLIC db dbgen_model GTest::gtest GTest::gmock PRIVATE hotel_warnings)
  target_link_libraries(db_tests PRIVATE db_generated_tests)
endfunction()
