# The bath scene put together as the game lays it out, for both heroines:
# the start, the foam and petals, the bubbles and drops, each tool at work,
# every animation as a strip of frames, and the touch and target boxes.
set(bath_tmp "${OUT}/bath-tmp")
file(MAKE_DIRECTORY "${bath_tmp}")

# compose() splits its layers on spaces, so pictures whose names hold a space
# are copied under a plain name first; <var> gets a name compose() accepts.
function(bath_alias var picture)
  string(MAKE_C_IDENTIFIER "${picture}" plain)
  file(COPY_FILE "${ASSETS}/${picture}" "${bath_tmp}/${plain}.png")
  file(RELATIVE_PATH rel "${ASSETS}" "${bath_tmp}/${plain}.png")
  set(${var} "${rel}" PARENT_SCOPE)
endfunction()

# <var> gets a copy of the picture turned clockwise by <degrees> about its
# centre, the way the scene tips the shampoo and the bath cream to pour.
function(bath_rotated var picture degrees)
  string(MAKE_C_IDENTIFIER "${picture}_${degrees}" plain)
  execute_process(COMMAND "${CONVERT}" "${ASSETS}/${picture}" -background none -rotate ${degrees}
                  "${bath_tmp}/${plain}.png")
  file(RELATIVE_PATH rel "${ASSETS}" "${bath_tmp}/${plain}.png")
  set(${var} "${rel}" PARENT_SCOPE)
endfunction()

# bath_strip(<out.png> <crop> <frame count> <layers, "@" standing for the frame number>...):
# the scene once per frame, cut to <crop>, side by side.
function(bath_strip out crop count)
  set(files)
  foreach(f RANGE 1 ${count})
    string(REPLACE "@" "${f}" layers "${ARGN}")
    compose(bath_frame.png ${layers})
    execute_process(COMMAND "${CONVERT}" "${OUT}/bath_frame.png" -crop ${crop} +repage "${bath_tmp}/frame${f}.png")
    list(APPEND files "${bath_tmp}/frame${f}.png")
  endforeach()
  execute_process(COMMAND "${CONVERT}" ${files} +append "${OUT}/${out}")
  file(REMOVE "${OUT}/bath_frame.png")
endfunction()

# bath_boxes(<png> "<picture> <x> <y>"...): outlines each picture's box (its
# touch or target area) on an already composed preview.
function(bath_boxes png)
  set(draw)
  foreach(entry IN LISTS ARGN)
    string(REPLACE " " ";" f "${entry}")
    list(GET f 0 pic)
    list(GET f 1 x)
    list(GET f 2 y)
    execute_process(COMMAND "${CONVERT}" "${ASSETS}/${pic}" -format "%w %h" info: OUTPUT_VARIABLE wh)
    separate_arguments(wh)
    list(GET wh 0 w)
    list(GET wh 1 h)
    math(EXPR x0 "${x} - ${w} / 2")
    math(EXPR y0 "1024 - ${y} - ${h} / 2")
    math(EXPR x1 "${x0} + ${w}")
    math(EXPR y1 "${y0} + ${h}")
    list(APPEND draw -draw "rectangle ${x0},${y0} ${x1},${y1}")
  endforeach()
  execute_process(COMMAND "${CONVERT}" "${OUT}/${png}" -fill none -stroke "#ff2060" -strokewidth 3 ${draw} "${OUT}/${png}")
endfunction()

bath_alias(eyes1 "bath_eye_ipad (2).png")
bath_alias(waves "water_wave_ipad (1).png")
bath_rotated(shampoo_tipped shampoo_bottle_ipad.png 45)
bath_rotated(cream_tipped bath_cream.png 45)

# The tool shelf along the bottom edge is drawn for three scenes elsewhere; until
# it exists, a plain stand-in band of about its size takes its place here.
if(EXISTS "${ASSETS}/all_shelf.png")
  set(bath_shelf "all_shelf.png 384 50")
else()
  execute_process(COMMAND "${CONVERT}" -size 768x100 "gradient:#ffe6f2-#f7b8d8"
                  -fill none -stroke "#8a3a78" -strokewidth 4 -draw "line 0,2 768,2" "${bath_tmp}/shelf.png")
  file(RELATIVE_PATH rel "${ASSETS}" "${bath_tmp}/shelf.png")
  set(bath_shelf "${rel} 384 50")
endif()

# The ten hair bubbles and the ten drops, all fully shown.
set(bath_bubbles)
foreach(p "357 778" "449 723" "477 627" "473 539" "451 449" "297 770" "249 688" "248 592" "253 508" "266 427")
  list(APPEND bath_bubbles "shampoo_bubble_ipad.png ${p}")
endforeach()
set(bath_drops)
foreach(p "308 609" "325 587" "322 538" "401 618" "415 569" "371 609" "391 576" "326 400" "379 390" "399 382")
  list(APPEND bath_drops "drop.png ${p}")
endforeach()

set(bath_wall "bathview_bg_ipad.jpg 384 512" "bath_tub_ipad.png 384 305" "towel_shelf_ipad.png 632 730"
  "${bath_shelf}" "obj_ipad.png 640 781" "obj0_ipad.png 43 551" "obj1_ipad.png 101 615" "obj2_ipad.png 634 630")
set(bath_tap "bath_stand_ipad.png 708 497" "bath_tap_ipad.png 650 490")
set(shelf_cream "bath_cream_btn.png 225 96")
set(shelf_brush "brsh_btn_ipad.png 392 67")
set(shelf_shampoo "shampoo_bottle_btn_ipad.png 100 101")
set(shelf_bowl "bwl_btn_ipad.png 549 71")
set(shelf_towel "towel_btn_ipad.png 703 64")
set(wall_shower "btn_shower_ipad.png 36 726")

foreach(girl 1 2)
  if(girl EQUAL 1)
    set(her "bath_character3.png 370 568" "${eyes1} 363 661")
  else()
    set(her "bath_character2.png 370 568" "bath_eye_2.png 363 661")
  endif()
  list(APPEND her "bath_eyebrow_ipad.png 364 686" "bath_lips_ipad.png 363 546" "bath_hair0_ipad.png 388 447")
  set(still ${bath_wall} "water1_intub_ipad.png 385 268" ${her} ${bath_tap})

  compose(bath_start${girl}.png ${still} "bath_blue1_tap_ipad.png 696 523" ${shelf_cream} ${shelf_brush}
    ${shelf_shampoo} ${shelf_bowl} ${shelf_towel} ${wall_shower} "setting.png 69 829")
  # Tap running into the waves, foam and petals in the tub.
  compose(bath_foam${girl}.png ${bath_wall} "${waves} 385 268" ${her} ${bath_tap} "bath_blue2_tap_ipad.png 696 523"
    "tap_water_ani3_ipad.png 609 366" "bath_tub_bbl_ipad.png 376 392" "bath_tub_petals_ipad.png 378 436"
    ${shelf_cream} ${shelf_brush} ${shelf_shampoo} ${shelf_bowl} ${shelf_towel} ${wall_shower})
  # Petals on the waves, without foam.
  compose(bath_petals${girl}.png ${bath_wall} "${waves} 385 268" ${her} ${bath_tap} "bath_blue1_tap_ipad.png 696 523"
    "bath_tub_petals_ipad.png 378 436"
    ${shelf_cream} ${shelf_brush} ${shelf_shampoo} ${shelf_bowl} ${shelf_towel} ${wall_shower})
  compose(bath_bubbles${girl}.png ${still} "bath_blue1_tap_ipad.png 696 523" ${bath_bubbles} ${bath_drops}
    ${shelf_cream} ${shelf_brush} ${shelf_shampoo} ${shelf_bowl} ${shelf_towel} ${wall_shower})

  # Tools at work: the shampoo and cream tipped at their pouring spots mid-pour;
  # the brush on the hair and the petals carried over the water (the bowl's two
  # halves left on the shelf); the towel on her face and the shower held with
  # the finger at (300, 700), its picture 54 left of and 212 above the finger;
  # its water would leave 6 left of and 30 below the finger (marked by a drop).
  compose(bath_pour${girl}.png ${still} "bath_blue1_tap_ipad.png 696 523"
    "shampoo_ani6_ipad.png 416 795" "bath_cream_ani6_ipad.png 469 235"
    ${shelf_brush} ${shelf_bowl} ${shelf_towel} ${wall_shower}
    "${shampoo_tipped} 321 804" "${cream_tipped} 358 228")
  compose(bath_brush${girl}.png ${still} "bath_blue1_tap_ipad.png 696 523"
    "shampoo_bubble_ipad.png 249 688" "shampoo_bubble_ipad.png 248 592" "shampoo_bubble_ipad.png 297 770"
    ${shelf_cream} ${shelf_shampoo} "bwl_back_ipad.png 549 71" "bwl_frnt_ipad.png 549 71" ${shelf_towel}
    ${wall_shower} "brsh_ipad.png 270 640" "bwl_petal_ipad.png 520 330")
  compose(bath_rinse${girl}.png ${still} "bath_blue1_tap_ipad.png 696 523" ${bath_drops}
    ${shelf_cream} ${shelf_shampoo} ${shelf_brush} ${shelf_bowl}
    "towel_ipad.png 430 590" "bathview_shower_ipad.png 246 912" "drop.png 294 670")

  # The fold-out menu open over the scene.
  compose(bath_menu${girl}.png ${still} "bath_blue1_tap_ipad.png 696 523" ${shelf_cream} ${shelf_brush}
    ${shelf_shampoo} ${shelf_bowl} ${shelf_towel} ${wall_shower} "home.png 69 679" "makeover.png 69 579"
    "soundon.png 69 479" "makeup.png 219 829" "dressup.png 319 829" "setting.png 69 829")

  bath_strip(bath_strip_shampoo${girl}.png 300x240+220+110 10 ${still}
    "shampoo_ani@_ipad.png 416 795" "${shampoo_tipped} 321 804")
endforeach()

bath_strip(bath_strip_cream.png 260x180+280+700 10 ${still} "bath_cream_ani@_ipad.png 469 235" "${cream_tipped} 358 228")
bath_strip(bath_strip_tap.png 200x320+540+440 6 ${still} "bath_blue2_tap_ipad.png 696 523" "tap_water_ani@_ipad.png 609 366")
bath_strip(bath_strip_knob.png 200x160+540+420 2 ${still} "bath_blue@_tap_ipad.png 696 523")

# Touch boxes of the shelf tools, the knob and the wall shower, and the two
# pour targets (the application icon's box at the head and in the tub).
file(COPY_FILE "${OUT}/bath_start1.png" "${OUT}/bath_boxes.png")
bath_boxes(bath_boxes.png ${shelf_cream} ${shelf_brush} ${shelf_shampoo} ${shelf_bowl} ${shelf_towel}
  ${wall_shower} "bath_blue1_tap_ipad.png 696 523" "Icon.png 360 769" "Icon.png 360 180")
file(REMOVE_RECURSE "${bath_tmp}")
