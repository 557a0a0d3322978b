# Turns the guide (Markdown) into one HTML page with cmark-gfm, for the Windows package, where
# no Markdown viewer can be counted on. The headings get the ids that GitHub gives them, so
# that the guide's links to its chapters (#die-felder) work in the page too; the pictures and
# the example table stay beside it under their names.
# cmake -DCMARK=cmark-gfm -DINPUT=docs/Anleitung.md -DOUTPUT=Anleitung.html [-DEXAMPLES=cmd]
#       -P GuideHtml.cmake
cmake_minimum_required(VERSION 3.25)
# Each example (a ```sh block) is followed by its form for the Windows command prompt in a
# comment "<!-- cmd ... -->", which Markdown viewers hide. EXAMPLES=cmd (the Windows package)
# shows that form instead, as a ```bat block; otherwise the comments are left out. An example
# without its cmd form fails the Windows page, so no shell command reaches it.
# Splits text after the first marker into head (marker included) and rest.
function(guide_cut text marker head rest)
  string(FIND "${text}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${INPUT}: an example or its cmd form is not closed")
  endif()
  string(LENGTH "${marker}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${text}" 0 ${at} cut)
  set(${head} "${cut}" PARENT_SCOPE)
  string(SUBSTRING "${text}" ${at} -1 cut)
  set(${rest} "${cut}" PARENT_SCOPE)
endfunction()

file(READ ${INPUT} guide)
set(prepared "")
string(FIND "${guide}" "\n```sh\n" start)
while(NOT start EQUAL -1)
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${guide}" 0 ${start} before)
  string(APPEND prepared "${before}")
  string(SUBSTRING "${guide}" ${start} -1 rest)
  guide_cut("${rest}" "\n```\n" example rest)
  set(cmd "")
  string(FIND "${rest}" "<!-- cmd\n" open)
  if(open EQUAL 0)
    guide_cut("${rest}" "\n-->\n" cmd rest)
    # Without "<!-- cmd\n" and "-->\n".
    string(LENGTH "${cmd}" length)
    math(EXPR length "${length} - 13")
    string(SUBSTRING "${cmd}" 9 ${length} cmd)
  endif()
  if(EXAMPLES STREQUAL "cmd")
    if(cmd STREQUAL "")
      message(FATAL_ERROR "${INPUT}: this example has no cmd form:\n${example}")
    endif()
    string(APPEND prepared "```bat\n${cmd}```\n")
  else()
    string(APPEND prepared "${example}")
  endif()
  set(guide "${rest}")
  string(FIND "${guide}" "\n```sh\n" start)
endwhile()
string(APPEND prepared "${guide}")
get_filename_component(outputDir ${OUTPUT} DIRECTORY)
set(preparedFile ${outputDir}/.Anleitung-prepared.md)
file(WRITE ${preparedFile} "${prepared}")

execute_process(
  COMMAND ${CMARK} --extension table --extension autolink --validate-utf8 --to html ${preparedFile}
  OUTPUT_VARIABLE body
  RESULT_VARIABLE result)
file(REMOVE ${preparedFile})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CMARK} failed on ${INPUT}: ${result}")
endif()

# CMake's lists split at ";", which the page's character references hold.
string(REPLACE ";" "@SEMICOLON@" body "${body}")
string(REGEX MATCHALL "<h[1-6]>[^\n]*</h[1-6]>" headings "${body}")
foreach(heading IN LISTS headings)
  string(REGEX REPLACE "^<h([1-6])>(.*)</h[1-6]>$" "\\1" level "${heading}")
  string(REGEX REPLACE "^<h([1-6])>(.*)</h[1-6]>$" "\\2" inner "${heading}")
  # GitHub's id: the text without markup, lower case, punctuation dropped, spaces as "-".
  string(REGEX REPLACE "<[^>]*>" "" id "${inner}")
  string(REGEX REPLACE "&[a-z]+@SEMICOLON@" "" id "${id}")
  string(TOLOWER "${id}" id)
  foreach(mark "„" "“" "”" "‚" "‘" "’" "–" "—" "…" "·")
    string(REPLACE "${mark}" "" id "${id}")
  endforeach()
  string(REGEX REPLACE "[][!\"#$%&'()*+,./:<=>?@\\^`{|}~]" "" id "${id}")
  string(REPLACE "SEMICOLON" "" id "${id}")
  string(REPLACE " " "-" id "${id}")
  string(REPLACE "${heading}" "<h${level} id=\"${id}\">${inner}</h${level}>" body "${body}")
endforeach()
string(REPLACE "@SEMICOLON@" ";" body "${body}")

file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"de\">
<head>
<meta charset=\"utf-8\">
<title>Drahtolin – Anleitung</title>
<style>
body { font-family: sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }
pre { background: #f3f3f3; padding: 0.6em; overflow-x: auto; }
code { font-family: Consolas, monospace; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.5em; vertical-align: top; }
img { max-width: 100%; }
</style>
</head>
<body>
${body}</body>
</html>
")
