# The asset build's render of one picture, run on small pictures in WORK:
# a render that draws nothing, or a composed picture whose parts did not come
# through, must fail, name the picture and the likely cause, and leave no
# file behind (not even the last good one), while a sound render passes.
#
#   cmake -DSCRIPT=render_svg.cmake -DRSVG=... -DCONVERT=... -DLOADERS=loaders.cache
#         -DWORK=dir -P render_check.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/art/parts")
file(WRITE "${WORK}/art/parts/dot.svg"
  "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><circle cx='8' cy='8' r='6' fill='#fff'/></svg>\n")
# A frame drawn by the picture itself around a part it includes.
file(WRITE "${WORK}/art/framed.svg"
  "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
  "<rect x='1' y='1' width='30' height='30' fill='none' stroke='#888'/>"
  "<image href=\"parts/dot.svg\" x='8' y='8' width='16' height='16'/></svg>\n")
# Only a part: nothing of its own.
file(WRITE "${WORK}/art/bare.svg"
  "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
  "<image href=\"parts/dot.svg\" width='32' height='32'/></svg>\n")
file(WRITE "${WORK}/art/nothing.svg"
  "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><rect width='32' height='32' fill='none'/></svg>\n")

# gdk-pixbuf's loader list as it is, and without its SVG loader (what a
# machine without librsvg2-common has).
file(READ "${LOADERS}" loaders)
string(REGEX REPLACE "\"[^\"\n]*libpixbufloader-svg[^\n]*\n([^\n]+\n)*" "" no_svg "${loaders}")
if(no_svg STREQUAL loaders)
  message(FATAL_ERROR "${LOADERS} lists no SVG loader, so the test has nothing to take away")
endif()
file(WRITE "${WORK}/no-svg-loaders.cache" "${no_svg}")

set(failures 0)
# case: NAME|SOURCE|OUTPUT|LOADERS|EXPECTED ("ok", or the words the error must hold, joined by &)
set(cases
  "composed renders|framed.svg|framed.png|${LOADERS}|ok"
  "JPEG renders|framed.svg|framed.jpg|${LOADERS}|ok"
  "parts missing, own drawing left|framed.svg|framed.png|${WORK}/no-svg-loaders.cache|\"framed.png\" came out without its parts&librsvg2-common"
  "parts missing, nothing left|bare.svg|bare.png|${WORK}/no-svg-loaders.cache|\"bare.png\" came out empty&librsvg2-common"
  "parts missing in a JPEG|bare.svg|bare.jpg|${WORK}/no-svg-loaders.cache|\"bare.jpg\" came out empty&librsvg2-common"
  "draws nothing|nothing.svg|nothing.png|${LOADERS}|\"nothing.png\" came out empty&draws nothing visible")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 name)
  list(GET c 1 src)
  list(GET c 2 out)
  list(GET c 3 cache)
  list(GET c 4 expected)
  string(REPLACE "&" ";" expected "${expected}")
  set(out "${WORK}/out/${out}")
  # The last good picture is there: a failed render must not leave it.
  file(MAKE_DIRECTORY "${WORK}/out")
  file(COPY_FILE "${WORK}/art/parts/dot.svg" "${out}")
  set(ENV{GDK_PIXBUF_MODULE_FILE} "${cache}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSRC=${WORK}/art/${src}" "-DOUT=${out}" "-DSTAGE=${WORK}/stage"
            "-DRSVG=${RSVG}" "-DCONVERT=${CONVERT}" -P "${SCRIPT}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(expected STREQUAL "ok")
    file(READ "${out}" head LIMIT 4 HEX)
    if(NOT rc EQUAL 0 OR head STREQUAL "3c737667")
      message(SEND_ERROR "${name}: expected a fresh render, got rc ${rc}: ${output}")
      math(EXPR failures "${failures} + 1")
    endif()
    continue()
  endif()
  if(rc EQUAL 0)
    message(SEND_ERROR "${name}: the render passed")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(words IN LISTS expected)
    string(FIND "${output}" "${words}" at)
    if(at LESS 0)
      message(SEND_ERROR "${name}: the error does not say '${words}': ${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  if(EXISTS "${out}" OR EXISTS "${out}.part.png")
    message(SEND_ERROR "${name}: a file was left at ${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "${failures} render checks failed")
endif()
