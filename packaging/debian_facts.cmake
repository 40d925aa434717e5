# The facts the CPack package shares with the Debian source package, read from debian/ so that
# each is written once: the latest changelog entry's version and date, and fields of the
# control file.

set(ombrix_debian_dir ${PROJECT_SOURCE_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${ombrix_debian_dir}/control ${ombrix_debian_dir}/changelog)

# ombrix_control_field(OUT FIELD): FIELD's value in debian/control, its continuation lines
# kept, each still starting with its blank. The first stanza holding FIELD answers.
function(ombrix_control_field out field)
  file(READ ${ombrix_debian_dir}/control control)
  if(NOT "\n${control}" MATCHES "\n${field}:([^\n]*(\n[ \t][^\n]*)*)")
    message(FATAL_ERROR "debian/control has no ${field} field")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# ombrix_control_list(OUT FIELD): a relation field such as Recommends as one line, "a, b".
function(ombrix_control_list out field)
  ombrix_control_field(value ${field})
  string(REGEX REPLACE "[ \t\n]+" " " value "${value}")
  string(REGEX REPLACE " *, *" ", " value "${value}")
  string(REGEX REPLACE ", *$" "" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# ombrix_control_description(SUMMARY BODY): the Description's first line, and its extended
# text as plain lines (the leading blank dropped, " ." back to an empty line).
function(ombrix_control_description summary body)
  ombrix_control_field(value Description)
  string(FIND "${value}" "\n" end)
  string(SUBSTRING "${value}" 0 ${end} first)
  math(EXPR start "${end} + 1")
  string(SUBSTRING "${value}" ${start} -1 rest)
  string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" rest "${rest}")
  string(REGEX REPLACE "(^|\n) " "\\1" rest "${rest}")
  set(${summary} "${first}" PARENT_SCOPE)
  set(${body} "${rest}" PARENT_SCOPE)
endfunction()

# ombrix_changelog_entry(VERSION DATE): the latest entry's version and its date as YYYY-MM-DD.
function(ombrix_changelog_entry version date)
  file(READ ${ombrix_debian_dir}/changelog changelog)
  if(NOT changelog MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not start with an entry")
  endif()
  set(${version} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  if(NOT changelog MATCHES "\n -- [^\n]+  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: the first entry has no ' -- name  date' line")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_3})
  string(REGEX REPLACE "^0" "" day ${day})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${name} month)
  if(month LESS 0)
    message(FATAL_ERROR "debian/changelog: no month is called ${name}")
  endif()
  math(EXPR month "${month} + 1")
  foreach(part month day)
    if(${part} LESS 10)
      string(PREPEND ${part} 0)
    endif()
  endforeach()
  set(${date} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()
