# Writes the package's copyright file in Debian's machine-readable format
# from LICENSE, so that the licence text is kept in one place.
#
#   cmake -DLICENCE=<LICENSE> -DOUTPUT=<copyright> -DPACKAGE=<name>
#         -P copyright_from_licence.cmake
#
# LICENSE is the MIT licence: a title line, the "Copyright (c) <years>
# <holders>" line, then the terms. Debian's format names this text of the MIT
# licence "Expat" (the name "MIT" covers several texts there) and wants the
# terms in full, each line indented by one blank, an empty line as " .".

foreach(input LICENCE OUTPUT PACKAGE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "copyright_from_licence.cmake: -D${input}=... missing")
  endif()
endforeach()

file(READ "${LICENCE}" licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(Permission is hereby granted.*)$")
  message(FATAL_ERROR "${LICENCE}: not the MIT licence with one copyright line")
endif()
set(holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" terms)
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")

file(WRITE "${OUTPUT}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PACKAGE}

Files: *
Copyright: ${holders}
License: Expat
 ${terms}
")
