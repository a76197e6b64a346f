# Dress-up previews: the figure of both heroines with carried-over make-up,
# every item on her, and the wardrobe with each list out. Included by
# tools/preview.cmake, so ASSETS, OUT and CONVERT are set.

# dressup_compose(<out.png> [CROP <WxH+X+Y> <percent>] "<picture> <x> <y> [option ...]" ...)
# Like compose(): each picture is centred on its design point. Options do
# what the scene does to a sprite: tint=R,G,B multiplies the colour,
# alpha=N (0..255) multiplies the opacity, turn=DEG turns it clockwise,
# scale=PERCENT resizes it. CROP cuts a window out of the screen and
# enlarges it, for close-ups.
function(dressup_compose out_png)
  set(layers ${ARGN})
  set(crop)
  list(GET layers 0 first)
  if(first STREQUAL "CROP")
    list(GET layers 1 window)
    list(GET layers 2 zoom)
    list(REMOVE_AT layers 0 1 2)
    set(crop -crop ${window} +repage -resize ${zoom}%)
  endif()
  set(args -size 768x1024 "xc:#000000")
  foreach(layer IN LISTS layers)
    string(REPLACE " " ";" f "${layer}")
    list(POP_FRONT f pic x y)
    set(ops)
    foreach(opt IN LISTS f)
      if(opt MATCHES "^tint=(.+)$")
        list(APPEND ops -channel RGB +level-colors "black,rgb(${CMAKE_MATCH_1})" +channel)
      elseif(opt MATCHES "^alpha=(.+)$")
        list(APPEND ops -channel A -fx "u*${CMAKE_MATCH_1}/255" +channel)
      elseif(opt MATCHES "^turn=(.+)$")
        list(APPEND ops -background none -rotate ${CMAKE_MATCH_1})
      elseif(opt MATCHES "^scale=(.+)$")
        list(APPEND ops -resize ${CMAKE_MATCH_1}%)
      else()
        message(FATAL_ERROR "preview ${out_png}: unknown option ${opt}")
      endif()
    endforeach()
    math(EXPR top "1024 - ${y}")
    list(APPEND args "(" "${ASSETS}/${pic}" ${ops} -repage +0+0
                     -set page "+%[fx:${x}-w/2]+%[fx:${top}-h/2]" ")")
  endforeach()
  execute_process(COMMAND "${CONVERT}" ${args} -background none -layers flatten ${crop} "${OUT}/${out_png}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "preview ${out_png}: ${err}")
  endif()
endfunction()

# dressup_figure(<var> [GIRL 1|2] [DRESS n | TOP n HALF n] [HAIR n] [CROWN n]
#                [NECKLACE n] [EARRING n] [ACCESSORY n] [BLUSH r,g,b]
#                [LIPS r,g,b] [EYES r,g,b] [SHADOW r,g,b] [BROWS r,g,b]
#                [LASHES r,g,b] [LINER r,g,b])
# The figure's layers in the scene's drawing order (z 0 in the order they
# are added, then the necklace and hair at z 1, the crown at z 2), dressed
# and made up as given. Without make-up options she has the make-up table's
# starting look: no blush or shadow, natural lips and eyes, black brows,
# lashes and liner.
function(dressup_figure var)
  cmake_parse_arguments(F "" "GIRL;DRESS;TOP;HALF;HAIR;CROWN;NECKLACE;EARRING;ACCESSORY;BLUSH;LIPS;EYES;SHADOW;BROWS;LASHES;LINER" "" ${ARGN})
  foreach(k BROWS LASHES LINER)
    if(NOT F_${k})
      set(F_${k} "0,0,0")
    endif()
  endforeach()
  if(NOT F_HAIR)
    set(F_HAIR 1)
  endif()
  if(F_GIRL EQUAL 2)
    set(l "dressup_character_4.png 384 502")
    set(eyeback "dressup_eyeback_2.png 377 834")
  else()
    set(l "dressup_character_1.png 384 502")
    set(eyeback "dressup_eye-back.png 377 834")
  endif()
  if(F_BLUSH)
    list(APPEND l "dressup_blush1.png 351 805 tint=${F_BLUSH} alpha=150"
                  "dressup_blush2.png 406 805 tint=${F_BLUSH} alpha=150")
  endif()
  if(NOT F_TOP AND NOT F_HALF)
    if(NOT F_DRESS)
      set(F_DRESS 1)
    endif()
    list(APPEND l "derssup_fulldress_${F_DRESS}.png 383 501")
  endif()
  if(F_LIPS)
    list(APPEND l "dressup_gray_lip.png 378 791 tint=${F_LIPS}")
  else()
    list(APPEND l "dressup_lips_pink.png 378 791")
  endif()
  list(APPEND l "dressup_lips_white.png 378 791" "${eyeback}")
  if(F_EYES)
    list(APPEND l "dressup_gray_eyeball.png 377 833 tint=${F_EYES}")
  else()
    list(APPEND l "dressup_eye-colour.png 377 833")
  endif()
  if(F_SHADOW)
    list(APPEND l "dressup_eyeshade1.png 353 842 tint=${F_SHADOW}"
                  "dressup_eyeshade2.png 403 843 tint=${F_SHADOW}")
  endif()
  list(APPEND l "dressup_eyebro_left.png 353 847 tint=${F_BROWS}"
                "dressup_eyebro_right.png 402 847 tint=${F_BROWS}"
                "derssup_eyelash.png 348 837 tint=${F_LASHES}"
                "dressup_eyelash1.png 407 837 tint=${F_LASHES}"
                "dressup_eyeliner.png 351 833 tint=${F_LINER}"
                "dressup_eyeliner_1.png 402 833 tint=${F_LINER}")
  if(F_EARRING)
    list(APPEND l "dressup_char_new_earring_${F_EARRING}.png 377 798")
  endif()
  if(F_TOP OR F_HALF)
    if(NOT F_TOP)
      set(F_TOP 1)
    endif()
    if(NOT F_HALF)
      set(F_HALF 1)
    endif()
    list(APPEND l "derssup_char_half_dress_${F_HALF}.png 380 498"
                  "dressup_char_new_top_${F_TOP}.png 385 507")
  endif()
  if(F_ACCESSORY)
    list(APPEND l "Acce_${F_ACCESSORY}.png 473 612 turn=45")
  endif()
  if(F_NECKLACE)
    list(APPEND l "dressup_char_nackless_${F_NECKLACE}.png 385 506")
  endif()
  list(APPEND l "derssup_hair_char_${F_HAIR}.png 381 501")
  if(F_CROWN)
    list(APPEND l "dressup_char_new_crown_${F_CROWN}.png 378 906")
  endif()
  set(${var} ${l} PARENT_SCOPE)
endfunction()

set(dressup_bg "mainbg.jpg 384 512")
set(dressup_face CROP 200x200+277+80 300)

foreach(girl 1 2)
  dressup_figure(start GIRL ${girl})
  dressup_compose(dressup_start_${girl}.png "${dressup_bg}" ${start})
  # The make-up table's starting look, then three painted looks.
  dressup_compose(dressup_face_${girl}_plain.png ${dressup_face} "${dressup_bg}" ${start})
  dressup_figure(look GIRL ${girl} BLUSH 255,62,150 LIPS 238,58,140 EYES 0,158,161
                 SHADOW 180,82,205 BROWS 139,34,82 LASHES 2,77,116 LINER 2,77,116)
  dressup_compose(dressup_face_${girl}_berry.png ${dressup_face} "${dressup_bg}" ${look})
  dressup_figure(look GIRL ${girl} BLUSH 252,157,183 LIPS 255,193,193 EYES 105,187,235
                 SHADOW 255,131,250 BROWS 205,105,201 LASHES 229,98,166 LINER 248,186,199)
  dressup_compose(dressup_face_${girl}_candy.png ${dressup_face} "${dressup_bg}" ${look})
  dressup_figure(look GIRL ${girl} BLUSH 238,118,10 LIPS 178,34,34 EYES 140,40,76
                 SHADOW 255,255,0 BROWS 103,72,41 LASHES 0,0,0 LINER 137,190,72)
  dressup_compose(dressup_face_${girl}_sunset.png ${dressup_face} "${dressup_bg}" ${look})
endforeach()

# Each dress and each hairstyle on both heroines.
foreach(girl 1 2)
  foreach(n 1 2 3 4 5)
    dressup_figure(look GIRL ${girl} DRESS ${n})
    dressup_compose(dressup_dress_${n}_${girl}.png "${dressup_bg}" ${look})
    dressup_figure(look GIRL ${girl} HAIR ${n})
    dressup_compose(dressup_hair_${n}_${girl}.png CROP 260x440+251+50 100 "${dressup_bg}" ${look})
  endforeach()
endforeach()

# Two-piece outfits: every lower piece with a top, on both heroines.
foreach(girl 1 2)
  foreach(pair "1 1" "2 3" "3 5" "4 2" "5 4" "1 5" "4 4")
    string(REPLACE " " ";" pair "${pair}")
    list(GET pair 0 half)
    list(GET pair 1 top)
    dressup_figure(look GIRL ${girl} HALF ${half} TOP ${top})
    dressup_compose(dressup_two_${half}_${top}_${girl}.png "${dressup_bg}" ${look})
  endforeach()
endforeach()

# Every crown, necklace, earring and accessory on both heroines: look n
# wears item n of each kind over dress n and hair n.
foreach(girl 1 2)
  foreach(n 1 2 3 4 5)
    dressup_figure(look GIRL ${girl} DRESS ${n} HAIR ${n} CROWN ${n} NECKLACE ${n}
                   EARRING ${n} ACCESSORY ${n})
    dressup_compose(dressup_look_${n}_${girl}.png "${dressup_bg}" ${look})
  endforeach()
endforeach()

# dressup_list(<var> <x> <y> <gap> <percent> <picture> ...)
# A wardrobe list as the scene builds it: a column of boxes, top to bottom,
# centred on design point (x, y), with gap x 4/3 points between boxes (the
# gap is scaled by the screen height over 768) and every box resized to
# <percent>. Positions are worked out in sixths of a point.
function(dressup_list var x y gap percent)
  set(heights)
  set(total 0)
  list(LENGTH ARGN n)
  foreach(pic IN LISTS ARGN)
    execute_process(COMMAND "${CONVERT}" "${ASSETS}/${pic}" -format "%h" info:
                    OUTPUT_VARIABLE h RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "preview: cannot read ${pic}")
    endif()
    math(EXPR h6 "6 * ${h} * ${percent} / 100")
    list(APPEND heights ${h6})
    math(EXPR total "${total} + ${h6}")
  endforeach()
  math(EXPR gap6 "8 * ${gap}")
  math(EXPR total "${total} + ${gap6} * (${n} - 1)")
  math(EXPR edge "6 * ${y} + ${total} / 2")
  set(out)
  foreach(pic h6 IN ZIP_LISTS ARGN heights)
    math(EXPR cy "(${edge} - ${h6} / 2) / 6")
    list(APPEND out "${pic} ${x} ${cy} scale=${percent}")
    math(EXPR edge "${edge} - ${h6} - ${gap6}")
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

set(dressup_column)
foreach(i 1 2 3 4 5 6 7 8)
  list(APPEND dressup_column dressup_mainmenu_panel_${i}.png)
endforeach()
set(dressup_ambient "fish1animation16_ipad.png 250 420 scale=50" "fish1animation35_ipad.png 120 760 scale=50"
    "mainscreen_bubble.png 128 300 scale=15" "mainscreen_bubble.png 228 700 scale=22" "mainscreen_bubble.png 548 560 scale=24")
set(dressup_arrows "merimaid_up.png 510 865" "merimaid_down.png 510 100")

# The wardrobe as the scene opens, and with the column lifted as far as it goes.
dressup_figure(look GIRL 1)
dressup_list(column 675 0 3 100 ${dressup_column})
dressup_compose(dressup_wardrobe_start.png "${dressup_bg}" ${dressup_ambient}
                "dressup_Penal.png 677 512" ${look} ${column} ${dressup_arrows})
dressup_list(column 675 1200 3 100 ${dressup_column})
dressup_compose(dressup_wardrobe_column_top.png "${dressup_bg}" "dressup_Penal.png 677 512" ${look}
                ${column} ${dressup_arrows})
dressup_list(column 690 1200 3 100 ${dressup_column})
dressup_compose(dressup_wardrobe_column_top_after_close.png "${dressup_bg}" "dressup_Penal.png 677 512" ${look}
                ${column} ${dressup_arrows})

# Each list out, with one of its items on (and the make-up of a finished look).
# <name> <y> <gap> <percent> <box pattern> <first> <last> <figure options...>
function(dressup_open name y gap percent pattern first last)
  set(boxes)
  foreach(i RANGE ${first} ${last})
    string(REPLACE "%d" "${i}" pic "${pattern}")
    list(APPEND boxes ${pic})
  endforeach()
  dressup_figure(look ${ARGN} BLUSH 252,157,183 LIPS 238,58,140 SHADOW 255,131,250)
  set(arrows)
  if(y EQUAL 375)
    set(arrows ${dressup_arrows})
  endif()
  dressup_list(list 690 ${y} ${gap} ${percent} ${boxes})
  dressup_compose(dressup_wardrobe_${name}.png "${dressup_bg}" "dressup_Penal.png 677 512" ${look}
                  ${list} ${arrows} "close.png 556 180")
  if(y EQUAL 375)
    math(EXPR top "${y} + 600")
    dressup_list(list 690 ${top} ${gap} ${percent} ${boxes})
    dressup_compose(dressup_wardrobe_${name}_lifted.png "${dressup_bg}" "dressup_Penal.png 677 512" ${look}
                    ${list} ${arrows} "close.png 556 180")
  endif()
endfunction()
dressup_open(accessories 525 10 100 "dressup_accesso_%d.png" 0 5 GIRL 1 ACCESSORY 3)
dressup_open(dresses 375 3 100 "dressup_box_dress_%d.png" 1 5 GIRL 2 DRESS 2)
dressup_open(necklaces 525 3 100 "dressup_box_neckless_%d.png" 0 5 GIRL 1 NECKLACE 2)
dressup_open(hair 525 30 50 "makeup_hair_box_side_%d.png" 1 5 GIRL 2 HAIR 4)
dressup_open(crowns 525 3 100 "dressup_box_crown_%d.png" 0 5 GIRL 1 CROWN 1 HAIR 2)
dressup_open(half_dresses 525 3 100 "dressup_box_halfdress_short_%d.png" 1 5 GIRL 2 HALF 4 TOP 2)
dressup_open(earrings 525 70 100 "dressup_box_earring_%d.png" 0 5 GIRL 1 EARRING 3 HAIR 5)
dressup_open(tops 375 3 100 "dressup_box_halfdress_%d.png" 1 5 GIRL 2 HALF 1 TOP 4)
