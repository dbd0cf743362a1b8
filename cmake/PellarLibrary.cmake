# One library of our own per folder of a layer:
#
#   pellar_library(engine_render DIR render [REGISTERS] [NO_UNITY] [EXCLUDE main.cpp ...]
#                  PUBLIC engine_assets PRIVATE PkgConfig::EGL ... [PRECOMPILE <CLI/CLI.hpp>])
#
# Every .cpp under DIR (relative to the calling CMakeLists.txt) belongs to it. PUBLIC names what its
# headers expose, PRIVATE what only its sources use; the layer check (CheckLayers.cmake) holds every
# #include of its sources to these lists.
#
# REGISTERS: its sources register component types, asset loaders or commands from static
# initialisers that nothing calls by name, so a program that links it keeps all of its objects
# (whole archive). The library says so once here; programs link it like any other. Libraries without
# registrations (math) link normally, so a program keeps only what it uses of them.
#
# Sources are compiled in unity batches (PELLAR_UNITY), so two sources of one library must not define
# the same name in their anonymous namespaces. NO_UNITY: a library whose sources do so by design
# compiles them one by one.
#
# PRECOMPILE: outside headers that cost seconds to parse and that many of its sources include;
# they are parsed once for the library (a precompiled header) instead of once per source.
function(pellar_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "REGISTERS;NO_UNITY" "DIR" "PUBLIC;PRIVATE;EXCLUDE;PRECOMPILE")
  get_filename_component(dir ${arg_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${dir}/${excluded})
    # Built by a program of its own (main.cpp), yet part of the folder's layer.
    set_property(GLOBAL APPEND PROPERTY PELLAR_PROGRAM_SOURCES ${dir}/${excluded})
  endforeach()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  if(NOT sources)
    # Headers only, so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
    string(REPLACE ";" "," public "${arg_PUBLIC}")
    set_property(GLOBAL APPEND PROPERTY PELLAR_LAYERS "${name}|${folder}|${public}|${public}")
    return()
  endif()

  set(archive ${name})
  if(arg_REGISTERS)
    set(archive ${name}_archive)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>")
  endif()
  add_library(${archive} STATIC ${sources})
  set_target_properties(${archive} PROPERTIES OUTPUT_NAME ${name})
  target_include_directories(${archive} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${archive} PUBLIC ${arg_PUBLIC} PRIVATE pellar_options ${arg_PRIVATE})
  if(PELLAR_UNITY AND NOT arg_NO_UNITY)
    set_target_properties(${archive} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PELLAR_UNITY_BATCH})
    # In a batch every source is an included file to GCC, which then takes a class of one source
    # that holds a type of its anonymous namespace (a coroutine's frame) for a header's mistake.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${archive} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(arg_PRECOMPILE)
    target_precompile_headers(${archive} PRIVATE ${arg_PRECOMPILE})
    pellar_precompile_only_where_read(${dir} "${sources}" "${arg_PRECOMPILE}")
  endif()

  string(REPLACE ";" "," uses "${arg_PUBLIC};${arg_PRIVATE}")
  string(REPLACE ";" "," public "${arg_PUBLIC}")
  set_property(GLOBAL APPEND PROPERTY PELLAR_LAYERS "${name}|${folder}|${public}|${uses}")
  set_property(GLOBAL APPEND PROPERTY PELLAR_LAYER_SOURCES ${sources})
endfunction()

# A precompiled header is loaded by every source of its target, and loading a large one costs about
# as much as compiling a small source: only the sources that read one of the headers, themselves or
# through a header of their folder, take it. (A source that starts reading one later builds correctly
# without it, only slower, until the next configure.)
function(pellar_precompile_only_where_read dir sources headers)
  set(pattern)
  foreach(header ${headers})
    string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header "${header}")
    string(REPLACE "." "\\." header "${header}")
    list(APPEND pattern "${header}")
  endforeach()
  list(JOIN pattern "|" pattern)
  set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](${pattern})[>\"]")
  # Headers of the folder that include one of them carry it to their includers.
  file(GLOB_RECURSE own_headers ${dir}/*.h)
  foreach(header ${own_headers})
    file(STRINGS ${header} hits REGEX "${pattern}")
    if(hits)
      file(RELATIVE_PATH carrier ${PROJECT_SOURCE_DIR} ${header})
      string(REPLACE "." "\\." carrier "${carrier}")
      set(pattern "${pattern}|^[ \t]*#[ \t]*include[ \t]*\"${carrier}\"")
    endif()
  endforeach()
  foreach(source ${sources})
    file(STRINGS ${source} hits REGEX "${pattern}")
    if(NOT hits)
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# The outside headers a library may include only when it links the named target:
#   pellar_third_party(PkgConfig::SDL2 SDL.h SDL2/)
# A prefix ending in "/" names a folder of headers, any other a header.
function(pellar_third_party target)
  foreach(prefix ${ARGN})
    set_property(GLOBAL APPEND PROPERTY PELLAR_THIRD_PARTY "${prefix}|${target}")
  endforeach()
endfunction()

# Writes the libraries and their uses for CheckLayers.cmake and checks every include of our libraries
# on each build in which a source or header changed; a violation fails the build.
function(pellar_check_layers)
  get_property(layers GLOBAL PROPERTY PELLAR_LAYERS)
  get_property(third GLOBAL PROPERTY PELLAR_THIRD_PARTY)
  get_property(sources GLOBAL PROPERTY PELLAR_LAYER_SOURCES)
  get_property(programSources GLOBAL PROPERTY PELLAR_PROGRAM_SOURCES)

  # A source in a layer's folder that no library builds is a new subsystem without its line: say so
  # when the build meets it (the glob is checked on every build), not as undefined symbols later.
  set(roots)
  foreach(layer ${layers})
    string(REPLACE "|" ";" fields "${layer}")
    list(GET fields 1 folder)
    string(REGEX REPLACE "/.*" "" root "${folder}")
    list(APPEND roots ${root})
  endforeach()
  list(REMOVE_DUPLICATES roots)
  foreach(root ${roots})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*.cpp)
    list(REMOVE_ITEM found ${sources} ${programSources})
    foreach(orphan ${found})
      file(RELATIVE_PATH orphan ${PROJECT_SOURCE_DIR} ${orphan})
      message(SEND_ERROR "${orphan} belongs to no library: give its folder a pellar_library line in "
                         "${root}/CMakeLists.txt (README.md, Layout, says how)")
    endforeach()
  endforeach()

  set(manifest ${PROJECT_BINARY_DIR}/layers.txt)
  list(JOIN layers "\n" layerText)
  list(JOIN third "\n" thirdText)
  file(GENERATE OUTPUT ${manifest} CONTENT "[layers]\n${layerText}\n[third-party]\n${thirdText}\n")
  set(headers)
  foreach(layer ${layers})
    string(REPLACE "|" ";" fields "${layer}")
    list(GET fields 1 folder)
    file(GLOB_RECURSE h CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND headers ${h})
  endforeach()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/layers.checked
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DMANIFEST=${manifest} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/layers.checked
    DEPENDS ${sources} ${headers} ${manifest} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that every include follows the layers"
    VERBATIM)
  add_custom_target(layers ALL DEPENDS ${PROJECT_BINARY_DIR}/layers.checked)
endfunction()
