# Fails when the program BINARY holds code of the static library TOOLS: any function that the
# library defines as a strong global symbol (nm type T) and the program defines too.
# cmake -DNM=<nm> -DBINARY=<program> -DTOOLS=<library.a> -P CheckNoToolCode.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var NM BINARY TOOLS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckNoToolCode: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND "${NM}" --defined-only --extern-only "${TOOLS}"
                OUTPUT_VARIABLE tool_symbols RESULT_VARIABLE tools_result ERROR_QUIET)
execute_process(COMMAND "${NM}" --defined-only "${BINARY}"
                OUTPUT_VARIABLE binary_symbols RESULT_VARIABLE binary_result ERROR_QUIET)
if(NOT tools_result EQUAL 0 OR NOT binary_result EQUAL 0)
  message(FATAL_ERROR "CheckNoToolCode: nm cannot read ${TOOLS} or ${BINARY}")
endif()

string(REGEX MATCHALL "[0-9a-f]+ T [^\n]+" tool_lines "${tool_symbols}")
set(tool_functions)
foreach(line IN LISTS tool_lines)
  string(REGEX REPLACE "^[0-9a-f]+ T " "" name "${line}")
  list(APPEND tool_functions "${name}")
endforeach()
list(LENGTH tool_functions tool_count)
if(tool_count EQUAL 0)
  message(FATAL_ERROR "CheckNoToolCode: ${TOOLS} defines no functions; the check would see nothing")
endif()

string(REGEX MATCHALL "[0-9a-f]+ [TtWw] [^\n]+" binary_lines "${binary_symbols}")
set(binary_functions)
foreach(line IN LISTS binary_lines)
  string(REGEX REPLACE "^[0-9a-f]+ [TtWw] " "" name "${line}")
  list(APPEND binary_functions "${name}")
endforeach()

# The tool functions the program lacks, then those it holds.
set(absent ${tool_functions})
list(REMOVE_ITEM absent ${binary_functions})
set(found ${tool_functions})
if(absent)
  list(REMOVE_ITEM found ${absent})
endif()
if(found)
  list(LENGTH found found_count)
  list(SUBLIST found 0 10 shown)
  list(JOIN shown "\n  " shown_text)
  message(FATAL_ERROR "${BINARY} holds ${found_count} functions of ${TOOLS}, such as:\n  ${shown_text}")
endif()
message(STATUS "${BINARY} holds none of the ${tool_count} functions of ${TOOLS}")
