# Facial spa: the tray at a few scroll steps, each cream's tools laid out
# for its treatment, and the tools in hand with their probes shown (the
# game hides the probes; here they are tinted red to check the tips).
include("${CMAKE_CURRENT_LIST_DIR}/../makeup/compose.cmake")

set(spa_back "bg_makeover.jpg 384 512")
# Heroine 1's face, when the faces' folder has built it.
if(EXISTS "${ASSETS}/character.png" AND EXISTS "${ASSETS}/makeover_eye_back_ipad.png"
   AND EXISTS "${ASSETS}/makeoverlips.png")
  list(APPEND spa_back "character.png 384 512" "makeover_eye_back_ipad.png 369 525"
    "makeoverlips.png 375 330")
endif()
list(APPEND spa_back "all_shelf.png 383 61")
props_compose_layouts(spa_tray "${spa_back}" "merimaid_next.png 710 260;merimaid_pre.png 60 260")

foreach(cream blue_cream_brush:90 "foundation brush:0" red-brush:0 green_cream_brush:90)
  string(REPLACE ":" ";" c "${cream}")
  list(GET c 0 brush)
  list(GET c 1 turn)
  string(REPLACE " " "_" tag "${brush}")
  string(REPLACE " " "%20" brush "${brush}")
  props_compose(spa_cream_${tag}.png ${spa_back}
    "${brush}.png 172 101 100 ${turn}"
    "btn_towel_makover_ipad.png 434 59" "shower.png 652 -190" "makeoverclose.png 714 419")
endforeach()

# Finger points: cutter (330, 640), pimple remover (420, 420), wrinkle
# cleaner (520, 520), steamer (600, 300), shower held at (250, 360).
props_compose(spa_tools_in_hand.png ${spa_back}
  "eyebrow_cutter.png 330 640" "dot1.png 185 652 250 0 255,0,0"
  "pimple_remover.png 420 420" "dot1.png 320 432 250 0 255,0,0"
  "wrinkle_cleaner.png 520 520" "dot1.png 350 532 250 0 255,0,0"
  "steam.png 600 300"
  "shower.png 250 260" "waterdrop11_ipad.png 120 540" "fire.png 120 260 250 0 255,0,0"
  "towel_move_ipad.png 560 160"
  "waterdrop11_ipad.png 377 481" "waterdrop11_ipad.png 347 667" "waterdrop11_ipad.png 235 404")
