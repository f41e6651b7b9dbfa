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
#
# CHANGELOG.md gives each release a day, Debian's trailer line a time too,
# and Debian's tools want every entry later than the one below it (lintian:
# latest-changelog-entry-without-new-date). Releases are listed newest first,
# so the dates must never rise going down the file (a release below another
# with a later date is refused), and releases of one day get increasing times
# in release order: the first of the day 00:00:00, the next 00:00:01, and so
# on, so the same CHANGELOG.md always gives the same bytes.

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

# RFC 5322 date of an ISO date at the given second of the day, UTC (the
# weekday by Sakamoto's method), as the trailer line of an entry wants it.
function(rfc5322_date iso second_of_day out)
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
  math(EXPR hours "${second_of_day} / 3600")
  math(EXPR minutes "${second_of_day} / 60 % 60")
  math(EXPR seconds "${second_of_day} % 60")
  set(time "")
  foreach(part ${hours} ${minutes} ${seconds})
    if(part LESS 10)
      set(part "0${part}")
    endif()
    list(APPEND time ${part})
  endforeach()
  list(JOIN time ":" time)
  set(${out} "${day_name}, ${day} ${month_name} ${year} ${time} +0000" PARENT_SCOPE)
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

set(release_heading "^## ([0-9]+\\.[0-9]+\\.[0-9]+) - ([0-9-]+)$")

# The second of the day of every release, newest first: the count of the
# releases of the same day below it. The dates must not rise going down.
set(release_dates "")
set(release_names "")
foreach(line IN LISTS lines)
  if(line MATCHES "${release_heading}")
    list(APPEND release_names ${CMAKE_MATCH_1})
    list(APPEND release_dates ${CMAKE_MATCH_2})
  endif()
endforeach()
set(release_seconds "")
list(LENGTH release_dates release_count)
set(index 0)
while(index LESS release_count)
  list(GET release_dates ${index} date)
  set(same_day_below 0)
  math(EXPR below "${index} + 1")
  while(below LESS release_count)
    list(GET release_dates ${below} below_date)
    if(below_date STRGREATER date)
      list(GET release_names ${index} newer)
      list(GET release_names ${below} older)
      message(FATAL_ERROR "CHANGELOG.md: release ${older} (${below_date}) stands below "
                          "release ${newer} (${date}) but is dated later")
    elseif(below_date STREQUAL date)
      math(EXPR same_day_below "${same_day_below} + 1")
    endif()
    math(EXPR below "${below} + 1")
  endwhile()
  if(same_day_below GREATER_EQUAL 86400)
    message(FATAL_ERROR "CHANGELOG.md: more releases on ${date} than seconds in a day")
  endif()
  list(APPEND release_seconds ${same_day_below})
  math(EXPR index "${index} + 1")
endwhile()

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
    if(line MATCHES "${release_heading}")
      set(version ${CMAKE_MATCH_1})
      list(GET release_seconds ${entries} second_of_day)
      rfc5322_date(${CMAKE_MATCH_2} ${second_of_day} date)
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
