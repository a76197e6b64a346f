# The bath scene put together as the game lays it out.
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

execute_process(COMMAND "${CONVERT}" -size 768x1024 "gradient:#c8f4ff-#7fd4f0" "${bath_tmp}/plain.png")
file(RELATIVE_PATH bath_plain "${ASSETS}" "${bath_tmp}/plain.png")
bath_alias(eyes1 "bath_eye_ipad (2).png")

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

set(bath_room "bathview_bg_ipad.jpg 384 512" "bath_tub_ipad.png 384 305" "towel_shelf_ipad.png 632 730"
  "${bath_shelf}" "obj_ipad.png 640 781" "obj0_ipad.png 43 551" "obj1_ipad.png 101 615" "obj2_ipad.png 634 630"
  "water1_intub_ipad.png 385 268")

set(bath_shelf_tools "bath_cream_btn.png 225 96" "brsh_btn_ipad.png 392 67" "shampoo_bottle_btn_ipad.png 100 101"
  "bwl_btn_ipad.png 549 71" "towel_btn_ipad.png 703 64")

foreach(girl 1 2)
  if(girl EQUAL 1)
    set(body bath_character3.png)
    set(eyes ${eyes1})
  else()
    set(body bath_character2.png)
    set(eyes bath_eye_2.png)
  endif()
  compose(bath_start${girl}.png ${bath_room} "${body} 370 568" "${eyes} 363 661" "bath_eyebrow_ipad.png 364 686" "bath_lips_ipad.png 363 546"
    "bath_hair0_ipad.png 388 447" "bath_stand_ipad.png 708 497" "bath_tap_ipad.png 650 490"
    "bath_blue1_tap_ipad.png 696 523" ${bath_shelf_tools} "btn_shower_ipad.png 36 726" "setting.png 69 829")
  set(bath_girl "${body} 370 568" "${eyes} 363 661" "bath_eyebrow_ipad.png 364 686"
    "bath_lips_ipad.png 363 546" "bath_hair0_ipad.png 388 447")
  set(bath_tap "bath_stand_ipad.png 708 497" "bath_tap_ipad.png 650 490")
  # Tap running, waves on the water, foam and petals in the tub.
  compose(bath_foam${girl}.png ${bath_room} ${bath_girl} ${bath_tap} "bath_blue2_tap_ipad.png 696 523"
    "tap_water_ani1_ipad.png 609 366" "bath_tub_bbl_ipad.png 376 392" "bath_tub_petals_ipad.png 378 436"
    ${bath_shelf_tools})
  compose(bath_petals${girl}.png ${bath_room} ${bath_girl} ${bath_tap} "bath_blue1_tap_ipad.png 696 523"
    "bath_tub_petals_ipad.png 378 436" ${bath_shelf_tools})
  compose(bath_bubbles${girl}.png ${bath_room} ${bath_girl} ${bath_tap} "bath_blue1_tap_ipad.png 696 523"
    ${bath_bubbles} ${bath_drops} ${bath_shelf_tools})
endforeach()

# Each tool at work. The shower is held with the finger at (300, 700): its
# picture sits 54 left of and 212 above the finger, and its water would leave
# 6 left of and 30 below it (marked by a drop here).
bath_rotated(shampoo_tipped shampoo_bottle_ipad.png 45)
bath_rotated(cream_tipped bath_cream.png 45)
set(bath_some_bubbles "shampoo_bubble_ipad.png 249 688" "shampoo_bubble_ipad.png 248 592"
  "shampoo_bubble_ipad.png 297 770")
compose(bath_tools1.png ${bath_room} "bath_character3.png 370 568" "${eyes1} 363 661"
  "bath_eyebrow_ipad.png 364 686" "bath_lips_ipad.png 363 546" "bath_hair0_ipad.png 388 447"
  "shampoo_ani6_ipad.png 416 795" "bath_cream_ani6_ipad.png 469 235"
  "brsh_btn_ipad.png 392 67" "bwl_btn_ipad.png 549 71" "towel_btn_ipad.png 703 64"
  "${shampoo_tipped} 321 804" "${cream_tipped} 358 228")
compose(bath_tools2.png ${bath_room} "bath_character2.png 370 568" "bath_eye_2.png 363 661"
  "bath_eyebrow_ipad.png 364 686" "bath_lips_ipad.png 363 546" "bath_hair0_ipad.png 388 447"
  ${bath_some_bubbles} "shampoo_bottle_btn_ipad.png 100 101" "bath_cream_btn.png 225 96"
  "bwl_back_ipad.png 549 71" "bwl_frnt_ipad.png 549 71" "towel_btn_ipad.png 703 64"
  "brsh_ipad.png 270 640" "bwl_petal_ipad.png 520 330")
compose(bath_tools3.png ${bath_room} "bath_character3.png 370 568" "${eyes1} 363 661"
  "bath_eyebrow_ipad.png 364 686" "bath_lips_ipad.png 363 546" "bath_hair0_ipad.png 388 447"
  ${bath_drops} "shampoo_bottle_btn_ipad.png 100 101" "bath_cream_btn.png 225 96" "brsh_btn_ipad.png 392 67"
  "bwl_btn_ipad.png 549 71" "towel_ipad.png 420 590" "bathview_shower_ipad.png 246 912" "drop.png 294 670")

# Every frame of each animation in a strip, each frame cut from the scene as
# it would show: the shampoo over heroine 1's head, the cream over the water
# (heroine 2), the tap water, and the knob's two positions.
# bath_strip(<out.png> <crop> <frame count> <layers with @ for the frame number>...)
function(bath_strip out crop count)
  foreach(f RANGE 1 ${count})
    string(REPLACE "@" "${f}" layers "${ARGN}")
    compose(strip_frame.png ${layers})
    execute_process(COMMAND "${CONVERT}" "${OUT}/strip_frame.png" -crop ${crop} +repage "${bath_tmp}/frame${f}.png")
  endforeach()
  set(files)
  foreach(f RANGE 1 ${count})
    list(APPEND files "${bath_tmp}/frame${f}.png")
  endforeach()
  execute_process(COMMAND "${CONVERT}" ${files} +append "${OUT}/${out}")
  file(REMOVE "${OUT}/strip_frame.png")
endfunction()

set(bath_girl1 "bath_character3.png 370 568" "${eyes1} 363 661" "bath_eyebrow_ipad.png 364 686"
  "bath_lips_ipad.png 363 546" "bath_hair0_ipad.png 388 447")
set(bath_girl2 "bath_character2.png 370 568" "bath_eye_2.png 363 661" "bath_eyebrow_ipad.png 364 686"
  "bath_lips_ipad.png 363 546" "bath_hair0_ipad.png 388 447")
bath_strip(bath_strip_shampoo1.png 300x240+220+110 10 ${bath_room} ${bath_girl1}
  "shampoo_ani@_ipad.png 416 795" "${shampoo_tipped} 321 804")
bath_strip(bath_strip_shampoo2.png 300x240+220+110 10 ${bath_room} ${bath_girl2}
  "shampoo_ani@_ipad.png 416 795" "${shampoo_tipped} 321 804")
bath_strip(bath_strip_cream.png 260x180+280+700 10 ${bath_room} ${bath_girl2}
  "bath_cream_ani@_ipad.png 469 235" "${cream_tipped} 358 228")
bath_strip(bath_strip_tap.png 200x320+540+440 6 ${bath_room} ${bath_girl1}
  "bath_stand_ipad.png 708 497" "bath_tap_ipad.png 650 490" "bath_blue2_tap_ipad.png 696 523"
  "tap_water_ani@_ipad.png 609 366")
bath_strip(bath_strip_knob.png 200x160+540+420 2 ${bath_room}
  "bath_stand_ipad.png 708 497" "bath_tap_ipad.png 650 490" "bath_blue@_tap_ipad.png 696 523")
file(REMOVE_RECURSE "${bath_tmp}")
