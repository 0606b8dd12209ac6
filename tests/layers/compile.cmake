# Compiles SOURCE (syntax only) with the include folders in INCLUDES (a list
# separated by "|") and checks the result: EXPECT "ok" or the text that the
# failure must print.
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(d ${dirs})
  list(APPEND flags "-I${d}")
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fPIC -fsyntax-only ${flags} ${SOURCE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "ok")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "expected to compile:\n${err}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "expected a failure, it compiled")
else()
  string(FIND "${err}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${EXPECT}\" in:\n${err}")
  endif()
endif()
