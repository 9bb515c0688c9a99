# hotel_generate_tables(<target> <asset.json> <output folder>)
#
# Runs dbgen on a database asset at build time and adds what it writes to <target>: per table
# DB_<T>.h/.cpp and MB_<T>.h/.cpp, per view DB_<V>.h, per enum <E>.h, and GeneratedTables.h/.cpp.
# The output folder (keep it in the build tree) becomes a public include folder of <target>, and <target>
# links the db library, which the generated code uses. Call GeneratedTables::RegisterRowFactories() before
# the database loads, so that its rows are made as the DB_ classes.
#
# The file names follow from the table, view and enum names of the asset, which are read here when CMake
# configures; the asset is therefore a configure dependency, and CMake runs again when it changes. dbgen
# rewrites only files whose content changed, so editing one table recompiles that table's files (and
# GeneratedTables.cpp) only.
function(hotel_generate_tables target asset out_dir)
  cmake_path(ABSOLUTE_PATH asset BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
  cmake_path(ABSOLUTE_PATH out_dir BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NORMALIZE)
  # The asset and the parts it includes (an "include" list of .json files beside it).
  file(READ ${asset} root_json)
  set(parts ${asset})
  string(JSON include_count ERROR_VARIABLE no_include LENGTH "${root_json}" include)
  if(NOT no_include AND include_count GREATER 0)
    cmake_path(GET asset PARENT_PATH asset_dir)
    math(EXPR last_include "${include_count} - 1")
    foreach(i RANGE ${last_include})
      string(JSON part GET "${root_json}" include ${i})
      list(APPEND parts ${asset_dir}/${part})
    endforeach()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${parts})

  set(headers ${out_dir}/GeneratedTables.h)
  set(sources ${out_dir}/GeneratedTables.cpp)
  foreach(part IN LISTS parts)
    file(READ ${part} json)
    foreach(section IN ITEMS tables views enums)
      string(JSON count ERROR_VARIABLE missing LENGTH "${json}" ${section})
      if(missing OR count EQUAL 0)
        continue()
      endif()
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON name GET "${json}" ${section} ${i} name)
        if(section STREQUAL "tables")
          list(APPEND headers ${out_dir}/DB_${name}.h ${out_dir}/MB_${name}.h)
          list(APPEND sources ${out_dir}/DB_${name}.cpp ${out_dir}/MB_${name}.cpp)
        elseif(section STREQUAL "views")
          list(APPEND headers ${out_dir}/DB_${name}.h)
        else()
          list(APPEND headers ${out_dir}/${name}.h)
        endif()
      endforeach()
    endforeach()
  endforeach()

  cmake_path(GET asset FILENAME asset_name)
  add_custom_command(
    OUTPUT ${headers} ${sources}
    COMMAND dbgen ${asset} ${out_dir}
    DEPENDS dbgen ${parts}
    COMMENT "Generating the row classes of ${asset_name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${out_dir})
  target_link_libraries(${target} PUBLIC db)
endfunction()
