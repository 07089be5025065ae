# SPDX-License-Identifier: MIT
# What the scripts that turn data/ into C++ tables share (included by
# price_index/generate_series.cmake, annual_update/generate_tables.cmake and
# interest/generate_rates.cmake).

# The lines of a UTF-8 file, without the header, which must be `header`.
# CMake lists split on ";", which the data's prose holds: it travels as
# @SEMICOLON@ and is put back by cxx_string().
function(read_lines file header out)
  file(READ "${file}" content)
  string(REPLACE ";" "@SEMICOLON@" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  list(POP_FRONT lines first)
  if(NOT first STREQUAL "${header}")
    message(FATAL_ERROR "${file}: the header is not '${header}'")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The fields of one CSV line: plain, or in double quotes without quotes
# inside. An empty field would vanish from a CMake list: it travels as
# @EMPTY@. `where` names the line in a refusal.
function(split_fields line where out)
  set(fields "")
  set(rest "${line}")
  while(TRUE)
    if(rest MATCHES "^\"([^\"]*)\"(,|$)")
      set(field "${CMAKE_MATCH_1}")
    elseif(rest MATCHES "^([^,\"]*)(,|$)")
      set(field "${CMAKE_MATCH_1}")
    else()
      message(FATAL_ERROR "${where}: '${line}' is not a CSV line")
    endif()
    string(LENGTH "${CMAKE_MATCH_0}" taken)
    set(last "${CMAKE_MATCH_2}")
    string(SUBSTRING "${rest}" ${taken} -1 rest)
    if(field STREQUAL "")
      set(field "@EMPTY@")
    endif()
    list(APPEND fields "${field}")
    if(last STREQUAL "")
      break()
    endif()
  endwhile()
  set(${out} "${fields}" PARENT_SCOPE)
endfunction()

# A field as split_fields() gives it, back to its text.
function(field_text field out)
  if(field STREQUAL "@EMPTY@")
    set(field "")
  endif()
  string(REPLACE "@SEMICOLON@" ";" field "${field}")
  set(${out} "${field}" PARENT_SCOPE)
endfunction()

# A field as a C++ string literal.
function(cxx_string field out)
  field_text("${field}" text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Writes `content` to `file` only when it changes, so that a new configure
# does not rebuild what includes it.
function(write_generated file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()
