# Turns the guide (Markdown) into one HTML page with cmark-gfm, for the Windows package, where
# no Markdown viewer can be counted on. The headings get the ids that GitHub gives them, so
# that the guide's links to its chapters (#die-felder) work in the page too; the pictures and
# the example table stay beside it under their names.
# cmake -DCMARK=cmark-gfm -DINPUT=docs/Anleitung.md -DOUTPUT=Anleitung.html -P GuideHtml.cmake
execute_process(
  COMMAND ${CMARK} --extension table --extension autolink --validate-utf8 --to html ${INPUT}
  OUTPUT_VARIABLE body
  RESULT_VARIABLE result)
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
