# Renders one SVG picture to PNG (or to JPEG through ImageMagick).
#
#   cmake -DSRC=art/x/y.svg -DOUT=out.png -DSTAGE=dir -DRSVG=rsvg-convert
#         [-DSIZE=WxH] [-DCONVERT=convert -DQUALITY=90] -P render_svg.cmake
#
# A picture may include other pictures with <image href="../dir/part.svg"/>.
# rsvg-convert only loads files that lie beside or below the file it renders,
# so such a picture is copied into STAGE with its "../" prefixes dropped and
# its parts copied next to it. Parts must not include further files.
# The output is written under a temporary name and renamed at the end, so a
# failed render never leaves a half-written file that looks up to date.

include("${CMAKE_CURRENT_LIST_DIR}/svg_refs.cmake")

foreach(var SRC OUT STAGE RSVG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "render_svg: ${var} is not set")
  endif()
endforeach()

get_filename_component(src_dir "${SRC}" DIRECTORY)
corvella_svg_refs("${SRC}" refs)

set(input "${SRC}")
if(refs)
  file(REMOVE_RECURSE "${STAGE}")
  file(MAKE_DIRECTORY "${STAGE}")
  file(READ "${SRC}" text)
  string(REPLACE "href=\"../" "href=\"" text "${text}")
  get_filename_component(name "${SRC}" NAME)
  set(input "${STAGE}/${name}")
  file(WRITE "${input}" "${text}")
  foreach(ref IN LISTS refs)
    string(REGEX REPLACE "^\\.\\./" "" staged "${ref}")
    if(staged MATCHES "^\\.\\./")
      message(FATAL_ERROR "${SRC}: \"${ref}\" climbs more than one folder; keep parts one folder away")
    endif()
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

if(OUT MATCHES "\\.jpe?g$")
  if(NOT CONVERT)
    message(FATAL_ERROR "render_svg: ${OUT} needs ImageMagick convert")
  endif()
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
