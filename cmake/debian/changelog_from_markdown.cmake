# Writes the Debian change log of the package from CHANGELOG.md, so that the
# project's change log is kept in one place.
#
#   cmake -DCHANGELOG=<CHANGELOG.md> -DOUTPUT=<changelog> -DPACKAGE=<name>
#         -DVERSION=<project version> -DMAINTAINER=<"name <address>">
#         -P changelog_from_markdown.cmake
#
# Every released section "## <version> - <yyyy-mm-dd>" becomes one entry, its
# "### <kind>" groups become "* <kind>:" items and its "- " bullets become
# sub-items wrapped within 80 columns. The Unreleased section is not part of
# any release and is left out. The newest release must be the project
# version: a release bumps the version in project() and turns Unreleased into
# that version's section in the same commit, and this script refuses a tree
# where the two disagree.

foreach(input CHANGELOG OUTPUT PACKAGE VERSION MAINTAINER)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "changelog_from_markdown.cmake: -D${input}=... missing")
  endif()
endforeach()

# The text is handled as a CMake list of lines; the three characters that a
# list would take apart (";" and brackets) travel as control codes.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)
function(encode text out)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open_bracket}" text "${text}")
  string(REPLACE "]" "${close_bracket}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(decode text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# RFC 5322 date of midnight UTC on an ISO date (the weekday by Sakamoto's
# method), as the trailer line of an entry wants it.
function(rfc5322_date iso out)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG.md: '${iso}' is not a yyyy-mm-dd date")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
    message(FATAL_ERROR "CHANGELOG.md: '${iso}' is not a calendar date")
  endif()
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(day_names Sun Mon Tue Wed Thu Fri Sat)
  math(EXPR index "${month} - 1")
  list(GET month_offsets ${index} offset)
  list(GET month_names ${index} month_name)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET day_names ${weekday} day_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${day_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Appends the text, wrapped within 80 columns, to the variable named by out:
# the first line starts with first_prefix, the others with rest_prefix.
function(append_wrapped out text first_prefix rest_prefix)
  string(REGEX MATCHALL "[^ ]+" words "${text}")
  set(result "${${out}}")
  set(line "${first_prefix}")
  set(line_has_word FALSE)
  foreach(word ${words})
    string(LENGTH "${line} ${word}" length)
    if(line_has_word AND length GREATER 80)
      string(APPEND result "${line}\n")
      set(line "${rest_prefix}${word}")
    elseif(line_has_word)
      string(APPEND line " ${word}")
    else()
      string(APPEND line "${word}")
    endif()
    set(line_has_word TRUE)
  endforeach()
  string(APPEND result "${line}\n")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${CHANGELOG}" markdown)
encode("${markdown}" markdown)
string(REPLACE "\n" ";" lines "${markdown}")
list(APPEND lines "")  # a last empty line ends the last bullet

set(debian "")
set(entries 0)
set(newest "")
set(in_release FALSE)
set(trailer "")
set(bullet "")
macro(end_bullet)
  if(NOT bullet STREQUAL "")
    append_wrapped(debian "${bullet}" "    - " "      ")
    set(bullet "")
  endif()
endmacro()
macro(end_release)
  end_bullet()
  if(in_release)
    string(APPEND debian "\n${trailer}\n")
    set(in_release FALSE)
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    end_release()
    if(line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) - ([0-9-]+)$")
      set(version ${CMAKE_MATCH_1})
      rfc5322_date(${CMAKE_MATCH_2} date)
      if(entries GREATER 0)
        string(APPEND debian "\n")
      else()
        set(newest ${version})
      endif()
      math(EXPR entries "${entries} + 1")
      string(APPEND debian "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
      set(trailer " -- ${MAINTAINER}  ${date}")
      set(in_release TRUE)
    elseif(NOT line STREQUAL "## Unreleased")
      message(FATAL_ERROR "CHANGELOG.md: '${line}' is neither '## Unreleased' "
                          "nor '## <version> - <yyyy-mm-dd>'")
    endif()
  elseif(NOT in_release)
    # The introduction and the Unreleased section.
  elseif(line MATCHES "^### (.+)$")
    end_bullet()
    string(APPEND debian "  * ${CMAKE_MATCH_1}:\n")
  elseif(line MATCHES "^- (.+)$")
    end_bullet()
    set(bullet "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  +(.+)$" AND NOT bullet STREQUAL "")
    string(APPEND bullet " ${CMAKE_MATCH_1}")
  elseif(line STREQUAL "")
    end_bullet()
  else()
    message(FATAL_ERROR "CHANGELOG.md, release ${version}: cannot place '${line}'")
  endif()
endforeach()
end_release()

if(entries EQUAL 0)
  message(FATAL_ERROR "CHANGELOG.md has no released section")
endif()
if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${newest}, the project version is "
                      "${VERSION}: give the release its section (from Unreleased)")
endif()
decode("${debian}" debian)
file(WRITE "${OUTPUT}" "${debian}")
