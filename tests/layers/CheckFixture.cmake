# The layer check on a small tree with known faults: it must fail, naming exactly these four.
#   cmake -DSOURCE=<repo> -P tests/layers/CheckFixture.cmake
set(fixture ${SOURCE}/tests/layers/fixture)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -DMANIFEST=${fixture}/layers.txt -P ${SOURCE}/cmake/CheckLayers.cmake
  RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with faults:\n${output}")
endif()
set(expected
  "low/Low.h: includes \"high/High.h\" of high, which low does not use"
  "low/Low.cpp: includes \"stray/Stray.h\", which belongs to no library"
  "high/High.cpp: includes <SDL2/SDL.h> of PkgConfig::SDL2, which high does not link"
  "top/Top.cpp: includes <EGL/egl.h> of PkgConfig::EGL, which top does not link")
foreach(line ${expected})
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not report: ${line}\nIt said:\n${output}")
  endif()
endforeach()
# Nothing else: the PUBLIC uses of a used library are allowed, its PRIVATE ones are not.
if(NOT output MATCHES "4 includes break the layers")
  message(FATAL_ERROR "the layer check reported other faults than the four expected:\n${output}")
endif()
