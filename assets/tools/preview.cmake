# Composes the front screens from the built pictures, each placed with its
# centre at the design point (x, y) (origin bottom-left, 768 x 1024), the
# way the game lays them out. For looking at the artwork only.
#
#   cmake -DASSETS=build/assets -DOUT=build/assets-preview -DCONVERT=convert -P preview.cmake

file(MAKE_DIRECTORY "${OUT}")

# compose(<out.png> "<picture> <x> <y> [<percent>]" ...): one layer per entry.
function(compose out_png)
  set(args -size 768x1024 "xc:#000000")
  foreach(layer IN LISTS ARGN)
    string(REPLACE " " ";" f "${layer}")
    list(GET f 0 pic)
    list(GET f 1 x)
    list(GET f 2 y)
    list(LENGTH f n)
    set(scale 100)
    if(n GREATER 3)
      list(GET f 3 scale)
    endif()
    math(EXPR top "1024 - ${y}")
    list(APPEND args "(" "${ASSETS}/${pic}" -resize "${scale}%" -repage +0+0
                     -set page "+%[fx:${x}-w/2]+%[fx:${top}-h/2]" ")")
  endforeach()
  execute_process(COMMAND "${CONVERT}" ${args} -background none -layers flatten "${OUT}/${out_png}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "preview ${out_png}: ${err}")
  endif()
endfunction()

compose(splash.png
  "splash_plumvale_portarit.png 384 512" "play_portrait.png 398 177")

# Bubbles and fish are caught half-way along their routes.
compose(title.png
  "mainbg.jpg 384 512"
  "mainscreen_bubble.png 128 300" "mainscreen_bubble.png 378 640" "mainscreen_bubble.png 648 470"
  "mainscreen_bubble.png 228 720 30" "mainscreen_bubble.png 478 200 60" "mainscreen_bubble.png 548 820 80"
  "fish1animation9_ipad.png 560 700" "fish1animation16_ipad.png 250 560"
  "fish1animation35_ipad.png 160 650"
  "mainscreen_mermaiod.png 384 852"
  "mainscreen_4.png 443 390" "mainscreen_1.png 158 170" "mainscreen_2.png 346 282" "mainscreen_3.png 609 262"
  "mainscreen_stand.png 384 49" "mainscreen_play.png 133 38" "mainscreen_soundon.png 443 34"
  "mainscreen_sun.png 384 512" "fish1animation26_ipad.png 620 560")

compose(select1.png
  "mainbg.jpg 384 512" "char_sel_stand.png 384 49" "ariel.png 384 572"
  "char_sel_next.png 480 38" "char_sel_home.png 726 38" "mainscreen_soundon.png 597 34")
compose(select2.png
  "mainbg.jpg 384 512" "char_sel_stand.png 384 49" "marina.png 384 572"
  "char_sel_pre.png 227 38" "char_sel_home.png 726 38" "mainscreen_soundof.png 597 34")

foreach(card makeover1 makeover2 bath1 bath2 makeup1 makeup2 dressup1 dressup2)
  compose(level_${card}.png
    "mainbg.jpg 384 512" "char_sel_stand.png 384 49" "${card}.png 384 572"
    "char_sel_pre.png 127 38" "yellowmenu.png 280 38" "mainscreen_soundon.png 454 34"
    "char_sel_next.png 596 38")
endforeach()
# Each scene folder may add its own compositions (art/<scene>/preview.cmake),
# calling compose() the same way.
get_filename_component(art_dir "${CMAKE_CURRENT_LIST_DIR}/../art" ABSOLUTE)
file(GLOB scene_previews "${art_dir}/*/preview.cmake")
list(SORT scene_previews)
foreach(scene_preview IN LISTS scene_previews)
  include("${scene_preview}")
endforeach()
message(STATUS "previews in ${OUT}")
