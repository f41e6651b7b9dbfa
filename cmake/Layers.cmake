# One library per layer of the program. Each layer sees the headers of its
# own folder and of the layers it is built on, and nothing else: every layer
# gets an include root of its own in the build tree that holds just its
# folder, and a layer's root is passed on only to the layers linked on top of
# it. An include that runs up a layer names a folder that is not there, and
# the build stops.
#
#   msmatch_layer(<folder under src> [ON <lower layer>...])
function(msmatch_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "ON")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  add_library(msmatch_${folder} STATIC ${sources})
  target_include_directories(msmatch_${folder} PUBLIC ${root})
  foreach(lower ${layer_ON})
    target_link_libraries(msmatch_${folder} PUBLIC msmatch_${lower})
  endforeach()
endfunction()
