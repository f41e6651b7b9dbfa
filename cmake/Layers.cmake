# One library per layer of the program. Each layer sees the headers of its
# own folder and of the layers it is built on, and nothing else: every layer
# gets an include root of its own in the build tree that holds just its
# folder, and a layer's root is passed on only to the layers linked on top of
# it. An include that runs up a layer names a folder that is not there, and
# the build stops. An include by a path (one that starts with "." or "/", or
# goes up with "..") would get round the roots, so the build refuses it.
#
#   msmatch_layer(<folder under src> [ON <lower layer>...] [PROGRAM <name>])
#
# The layer that names a program is the program's top: its main.cpp is the
# executable's entry point, compiled with that layer's include roots like
# every other file of the layer but linked into the executable, not into the
# library, where its main would stand in for the tests' own. No other layer
# may hold a main.cpp.
#
# These calls are the one statement of the layer graph: each records its
# layer, the layers it is built on and all the layers below it, for
# msmatch_write_layer_table() to hand to the tests.
function(msmatch_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "PROGRAM" "ON")
  get_property(declared GLOBAL PROPERTY MSMATCH_LAYERS)
  set(below "")
  foreach(lower ${layer_ON})
    if(NOT lower IN_LIST declared)
      message(FATAL_ERROR "msmatch_layer(${folder} ON ${lower}): ${lower} is not a layer declared"
                          " before it; the layers are declared from the bottom up")
    endif()
    get_property(under_lower GLOBAL PROPERTY MSMATCH_LAYER_BELOW_${lower})
    list(APPEND below ${lower} ${under_lower})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL APPEND PROPERTY MSMATCH_LAYERS ${folder})
  set_property(GLOBAL PROPERTY MSMATCH_LAYER_ON_${folder} ${layer_ON})
  set_property(GLOBAL PROPERTY MSMATCH_LAYER_BELOW_${folder} ${below})
  set(home ${PROJECT_SOURCE_DIR}/src/${folder})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${home}/*.cpp ${home}/*.h)
  msmatch_refuse_includes_by_path(${files})
  file(GLOB sources CONFIGURE_DEPENDS ${home}/*.cpp)
  set(entry ${home}/main.cpp)
  if(layer_PROGRAM AND NOT entry IN_LIST sources)
    message(FATAL_ERROR "msmatch_layer(${folder} PROGRAM ${layer_PROGRAM}): no src/${folder}/main.cpp")
  elseif(NOT layer_PROGRAM AND entry IN_LIST sources)
    message(FATAL_ERROR "src/${folder}/main.cpp: only the layer that names a program (PROGRAM <name>)"
                        " holds an entry point")
  endif()
  list(REMOVE_ITEM sources ${entry})
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${home} ${root}/${folder} SYMBOLIC)
  add_library(msmatch_${folder} STATIC ${sources})
  target_include_directories(msmatch_${folder} PUBLIC ${root})
  foreach(lower ${layer_ON})
    target_link_libraries(msmatch_${folder} PUBLIC msmatch_${lower})
  endforeach()
  if(layer_PROGRAM)
    add_executable(${layer_PROGRAM} ${entry})
    target_link_libraries(${layer_PROGRAM} PRIVATE msmatch_${folder})
  endif()
endfunction()

# Writes the layer graph as the calls above stated it, one layer a line
# from the bottom up, for the tests that check the build and the
# architecture note against it:
#   <layer>|<the layers it is built on>|<every layer below it>|<its include roots, ':'-separated>
# the lists separated by blanks.
function(msmatch_write_layer_table file)
  get_property(layers GLOBAL PROPERTY MSMATCH_LAYERS)
  set(table "")
  foreach(layer ${layers})
    get_property(on GLOBAL PROPERTY MSMATCH_LAYER_ON_${layer})
    get_property(below GLOBAL PROPERTY MSMATCH_LAYER_BELOW_${layer})
    list(JOIN on " " on)
    list(JOIN below " " below)
    string(APPEND table "${layer}|${on}|${below}|"
           "$<JOIN:$<TARGET_PROPERTY:msmatch_${layer},INTERFACE_INCLUDE_DIRECTORIES>,:>\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${table}")
endfunction()

# Stops with the file and line of every include, quoted or angled, that
# names its header by a path instead of from a layer root.
function(msmatch_refuse_includes_by_path)
  set(found "")
  foreach(file ${ARGN})
    file(READ ${file} text)
    # One list element per line: what CMake's lists would read as a
    # separator, an escape or a bracket is made harmless first.
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<]([^\">]*)[\">])")
        set(spelled "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        if(name MATCHES "^[./]" OR name MATCHES "(^|/)\\.\\.(/|$)")
          string(APPEND found "\n  ${file}:${number}: #include ${spelled}")
        endif()
      endif()
    endforeach()
  endforeach()
  if(found)
    message(FATAL_ERROR "An include by a path gets round the layer roots:${found}\n"
                        "Name the header from its layer's folder, as in"
                        " #include \"line_theory/transmission_line.h\": a layer sees the folders of"
                        " the layers it is built on, and no others.")
  endif()
endfunction()

# Run as a script, the check of the includes alone (the layer test uses it):
#   cmake -D files=<file>[;<file>...] -P cmake/Layers.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  msmatch_refuse_includes_by_path(${files})
endif()
