# SPDX-License-Identifier: MIT
# Writes the IRAV and the legal caps on housing rents as C++ tables, from
# data/irav/irav.csv and data/lau/limites.csv:
#   cmake -DIRAV=<irav.csv> -DCAPS=<limites.csv> -DOUTPUT=<file.inc> -P generate_tables.cmake
# A CMake script, as price_index/generate_series.cmake is, so that every
# build (native, MinGW cross, emscripten) generates them alike. Figures and
# dates stay texts; the shapes are checked here, and the library reads the
# tables with its own readers.

# Run with -P, the script sets its own policies (empty list elements kept).
cmake_minimum_required(VERSION 3.22)

set(date_regex "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/data_tables.cmake)

# The IRAV, one month a row, in order without gaps.
read_lines("${IRAV}" "mes,irav" irav_lines)
set(irav_table "inline constexpr ShippedIrav kShippedIrav[] = {\n")
set(previous "")
set(number 1)
foreach(line IN LISTS irav_lines)
  math(EXPR number "${number} + 1")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9]),(-?[0-9]+\\.[0-9][0-9])$")
    message(FATAL_ERROR "${IRAV}, line ${number}: '${line}' is not a month and a percent with two decimals")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  set(figure ${CMAKE_MATCH_3})
  math(EXPR ordinal "${year} * 12 + ${month} - 1")
  if(NOT previous STREQUAL "")
    math(EXPR expected "${previous} + 1")
    if(NOT ordinal EQUAL expected)
      message(FATAL_ERROR "${IRAV}, line ${number}: ${year}-${month} does not follow the month before it")
    endif()
  endif()
  set(previous ${ordinal})
  string(APPEND irav_table "    {${year}, ${month}, \"${figure}\"},\n")
endforeach()
string(APPEND irav_table "};\n")

# The caps: the five published columns, then the six that say whom a row
# applies to (data/lau/README.md).
read_lines("${CAPS}" "desde,hasta,limite,aplica_a,norma,firmado_desde,firmado_antes,arrendador,pacto,renta,nombre"
           cap_lines)
set(cap_table "inline constexpr ShippedCap kShippedCaps[] = {\n")
set(number 1)
foreach(line IN LISTS cap_lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "")
    continue()
  endif()
  split_fields("${line}" "limites.csv" fields)
  list(LENGTH fields count)
  if(NOT count EQUAL 11)
    message(FATAL_ERROR "${CAPS}, line ${number}: ${count} fields, not 11")
  endif()
  list(GET fields 0 from)
  list(GET fields 1 to)
  list(GET fields 2 cap)
  list(GET fields 5 signed_from)
  list(GET fields 6 signed_before)
  list(GET fields 7 landlord)
  list(GET fields 8 agreement)
  list(GET fields 9 rent)
  if(NOT from MATCHES "^${date_regex}$")
    message(FATAL_ERROR "${CAPS}, line ${number}: 'desde' is not a date AAAA-MM-DD")
  endif()
  foreach(date IN ITEMS "${to}" "${signed_from}" "${signed_before}")
    if(NOT date STREQUAL "@EMPTY@" AND NOT date MATCHES "^${date_regex}$")
      message(FATAL_ERROR "${CAPS}, line ${number}: '${date}' is not a date AAAA-MM-DD")
    endif()
  endforeach()
  if(NOT cap MATCHES "^([0-9]+(\\.[0-9][0-9]?)?|IRAV)$")
    message(FATAL_ERROR "${CAPS}, line ${number}: 'limite' is neither a percent nor IRAV")
  endif()
  if(NOT landlord MATCHES "^(@EMPTY@|gran_tenedor|otro)$" OR NOT agreement MATCHES "^(@EMPTY@|si|no)$"
     OR NOT rent MATCHES "^(@EMPTY@|sobre_limite|dentro)$")
    message(FATAL_ERROR "${CAPS}, line ${number}: 'arrendador', 'pacto' or 'renta' is not one of its words")
  endif()
  string(APPEND cap_table "    {")
  foreach(field IN LISTS fields)
    cxx_string("${field}" text)
    string(APPEND cap_table "${text}, ")
  endforeach()
  string(APPEND cap_table "${number}},\n")
endforeach()
string(APPEND cap_table "};\n")

set(content "// Generated from data/irav and data/lau by annual_update/generate_tables.cmake: do not edit.\n")
string(APPEND content "${irav_table}\n${cap_table}")
write_generated("${OUTPUT}" "${content}")
