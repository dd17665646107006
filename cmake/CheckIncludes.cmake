# Fails when a file includes an outside header its layer may not use.
# Run by the build: cmake -DCFG=<layer>.includes.cmake -DSTAMP=<file> -P CheckIncludes.cmake
# CFG sets LAYER, ALLOW (a regular expression for the name between < and >)
# and FILES. Without STAMP nothing is written (the tests run it that way).
include(${CFG})
set(bad "")
foreach(f ${FILES})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(l ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" h "${l}")
    if(NOT h MATCHES "${ALLOW}")
      string(APPEND bad "${f}: #include <${h}> is not for the ${LAYER} layer\n")
    endif()
  endforeach()
endforeach()
if(bad)
  # Printed as it stands (a fatal message would be rewrapped), one line a file.
  message("${bad}")
  message(FATAL_ERROR "Outside libraries stay in their backend folder; see docs/DESIGN.md.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
