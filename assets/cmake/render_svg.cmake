# Renders one SVG picture to PNG (or to JPEG through ImageMagick).
#
#   cmake -DSRC=art/x/y.svg -DOUT=out.png -DSTAGE=dir -DRSVG=rsvg-convert
#         -DCONVERT=convert [-DSIZE=WxH] [-DQUALITY=90]
#         -P render_svg.cmake
#
# A picture may include other pictures with <image href="../dir/part.svg"/>.
# rsvg-convert only loads files that lie beside or below the file it renders,
# so such a picture is copied into STAGE with its "../" prefixes dropped and
# its parts copied next to it. Parts must not include further files.
# The output is written under a temporary name and renamed at the end, so a
# failed render never leaves a half-written file that looks up to date.
#
# rsvg-convert exits 0 even when it draws nothing (a missing loader, a
# broken install), so the render is checked: it must show something, and a
# picture that includes parts must differ from the same picture rendered
# without them. Either failure stops the build and names the picture.

include("${CMAKE_CURRENT_LIST_DIR}/svg_refs.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/check_picture.cmake")

foreach(var SRC OUT STAGE RSVG CONVERT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "render_svg: ${var} is not set")
  endif()
endforeach()

get_filename_component(src_dir "${SRC}" DIRECTORY)
corvella_svg_refs("${SRC}" refs)

get_filename_component(out_name "${OUT}" NAME)
set(input "${SRC}")
set(bare_input "")
if(refs)
  file(REMOVE_RECURSE "${STAGE}")
  file(MAKE_DIRECTORY "${STAGE}")
  file(READ "${SRC}" text)
  string(REPLACE "href=\"../" "href=\"" text "${text}")
  get_filename_component(name "${SRC}" NAME)
  set(input "${STAGE}/${name}")
  file(WRITE "${input}" "${text}")
  set(bare_text "${text}")
  foreach(ref IN LISTS refs)
    string(REGEX REPLACE "^\\.\\./" "" staged "${ref}")
    if(staged MATCHES "^\\.\\./")
      message(FATAL_ERROR "${SRC}: \"${ref}\" climbs more than one folder; keep parts one folder away")
    endif()
    string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" staged_pattern "${staged}")
    string(REGEX REPLACE "<image[^>]*href=\"${staged_pattern}\"[^>]*/>" "" bare_text "${bare_text}")
    set(part "${src_dir}/${ref}")
    if(NOT EXISTS "${part}")
      message(FATAL_ERROR "${SRC}: included picture \"${ref}\" does not exist")
    endif()
    corvella_svg_refs("${part}" nested)
    if(nested)
      message(FATAL_ERROR "${part}: a part may not include other files (found ${nested})")
    endif()
    get_filename_component(staged_dir "${STAGE}/${staged}" DIRECTORY)
    file(COPY "${part}" DESTINATION "${staged_dir}")
  endforeach()
  set(bare_input "${STAGE}/bare-${name}")
  file(WRITE "${bare_input}" "${bare_text}")
endif()

set(size_args)
if(SIZE MATCHES "^([0-9]+)x([0-9]+)$")
  set(size_args -w ${CMAKE_MATCH_1} -h ${CMAKE_MATCH_2})
elseif(SIZE)
  message(FATAL_ERROR "render_svg: size \"${SIZE}\" is not WIDTHxHEIGHT")
endif()

get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
set(tmp_png "${OUT}.part.png")

execute_process(
  COMMAND "${RSVG}" ${size_args} -o "${tmp_png}" "${input}"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE "${tmp_png}")
  message(FATAL_ERROR "rsvg-convert failed on ${SRC}:\n${err}")
endif()

# Parts come through gdk-pixbuf's SVG loader: without it rsvg-convert skips
# them and says nothing.
# A picture that fails its check takes the last one with it, so no build
# counts an old (perhaps blank) file as up to date.
macro(reject)
  file(REMOVE "${tmp_png}" "${OUT}")
  message(FATAL_ERROR ${ARGN})
endmacro()
set(loader_hint "Likely cause: gdk-pixbuf's SVG loader, through which rsvg-convert draws the SVG files a "
                "picture includes, is missing. On Debian it is the package librsvg2-common: "
                "sudo apt-get install librsvg2-common, then build again.")
corvella_blank_pictures("${CONVERT}" blank "${tmp_png}")
if(blank)
  if(refs)
    list(JOIN refs ", " parts)
    reject("\"${out_name}\" came out empty: rsvg-convert exited 0 but drew nothing from ${SRC} "
                        "and the pictures it includes (${parts}). " ${loader_hint})
  endif()
  reject("\"${out_name}\" came out empty: rsvg-convert exited 0 but drew nothing from ${SRC}. "
                      "Likely cause: a broken librsvg install (reinstall librsvg2-bin) "
                      "or a source that draws nothing visible.")
endif()
if(bare_input)
  set(tmp_bare "${OUT}.bare.png")
  execute_process(
    COMMAND "${RSVG}" ${size_args} -o "${tmp_bare}" "${bare_input}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(rc EQUAL 0)
    # The pixels' signatures: equal when the parts added nothing.
    execute_process(
      COMMAND "${CONVERT}" "${tmp_png}" "${tmp_bare}" -format "%#\\n" info:
      RESULT_VARIABLE rc
      OUTPUT_VARIABLE signatures
      ERROR_VARIABLE err)
    string(STRIP "${signatures}" signatures)
    string(REPLACE "\n" ";" signatures "${signatures}")
  endif()
  file(REMOVE "${tmp_bare}")
  list(LENGTH signatures n)
  if(NOT rc EQUAL 0 OR NOT n EQUAL 2)
    reject("${SRC}: could not check \"${out_name}\" against its render without parts:\n${err}")
  endif()
  list(GET signatures 0 full)
  list(GET signatures 1 bare)
  if(full STREQUAL bare)
    list(JOIN refs ", " parts)
    reject("\"${out_name}\" came out without its parts: the pictures ${SRC} includes "
                        "(${parts}) drew nothing, though rsvg-convert exited 0. " ${loader_hint})
  endif()
endif()

if(OUT MATCHES "\\.jpe?g$")
  if(NOT QUALITY)
    set(QUALITY 90)
  endif()
  set(tmp_out "${OUT}.part.jpg")
  execute_process(
    COMMAND "${CONVERT}" "${tmp_png}" -background white -flatten -strip
            -sampling-factor 4:2:0 -quality ${QUALITY} "${tmp_out}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  file(REMOVE "${tmp_png}")
  if(NOT rc EQUAL 0)
    file(REMOVE "${tmp_out}")
    message(FATAL_ERROR "convert failed on ${SRC}:\n${err}")
  endif()
  file(RENAME "${tmp_out}" "${OUT}")
else()
  file(RENAME "${tmp_png}" "${OUT}")
endif()
