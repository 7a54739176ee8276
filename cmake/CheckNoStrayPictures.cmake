# The tests run from FOLDER (build/<preset>/tests) and keep their pictures under the build's
# test-output/, so FOLDER never gains one. Run before the tests with MODE=clear, which removes the
# pictures an older build left there, and after them with MODE=check, which fails on any picture
# found there (or in a folder of its own there).
# cmake -DFOLDER=<folder> -DMODE=clear|check -P CheckNoStrayPictures.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var FOLDER MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckNoStrayPictures: ${var} is not set")
  endif()
endforeach()

file(GLOB pictures LIST_DIRECTORIES false "${FOLDER}/*.png" "${FOLDER}/*/*.png" "${FOLDER}/*.bmp" "${FOLDER}/*/*.bmp")
if(MODE STREQUAL "clear")
  if(pictures)
    file(REMOVE ${pictures})
  endif()
elseif(MODE STREQUAL "check")
  if(pictures)
    list(JOIN pictures "\n  " listed)
    message(FATAL_ERROR "CheckNoStrayPictures: a test wrote pictures into the folder the tests run from "
                        "instead of test_support::TestOutputFolder():\n  ${listed}")
  endif()
  message(STATUS "CheckNoStrayPictures: no picture in ${FOLDER}")
else()
  message(FATAL_ERROR "CheckNoStrayPictures: MODE is clear or check, not ${MODE}")
endif()
