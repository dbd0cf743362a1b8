# Shader sources are kept as .glsl files and embedded into the library that draws with them:
#
#   pellar_embed_glsl(app DIR scenes/shaders HEADER app/scenes/shaders/Glsl.h NAMESPACE app::glsl)
#
# Every .glsl file under DIR becomes `inline constexpr const char NAME[]` in the generated HEADER (under
# the build's generated/ folder), NAME being the file name in upper case with every other character as
# '_' (surface.vert.glsl -> SURFACE_VERT). The header is made again whenever a .glsl file changes.
function(pellar_embed_glsl library)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIR;HEADER;NAMESPACE" "")
  get_filename_component(dir ${arg_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.glsl)
  set(header ${PROJECT_BINARY_DIR}/generated/${arg_HEADER})
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${header} -DNAMESPACE=${arg_NAMESPACE} "-DSOURCES=${sources}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedGlslFiles.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/EmbedGlslFiles.cmake
    COMMENT "Embedding the shaders of ${arg_DIR}"
    VERBATIM)
  set(target ${library})
  if(TARGET ${library}_archive)
    set(target ${library}_archive)
  endif()
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
endfunction()
