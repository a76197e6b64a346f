# Make-up table: the shelf with the category row, every panel open and at
# its last step (swatches tinted with their palettes), and the applicators
# in a few places, tinted.
include("${CMAKE_CURRENT_LIST_DIR}/compose.cmake")

set(makeup_back "bg_makeup.jpg 384 512" "all_shelf.png 384 62")
set(makeup_arrows "merimaid_next.png 710 260" "merimaid_pre.png 60 260")

# Heroine 1's face over the backdrop, when its pictures are built (they
# belong to the faces' folder); otherwise the backdrop alone.
set(makeup_face ${makeup_back})
if(EXISTS "${ASSETS}/Characters- 1.png" AND EXISTS "${ASSETS}/makeup_eyebrows.png-01.png")
  list(APPEND makeup_face "Characters-%201.png 384 512"
    "makeup_eye_back.png 384 512" "makeup_blue_eye_ball.png 384 513"
    "makeup_eyebrows.png-01.png 267 583 100 0 0,0,0" "makeup_eyebrows.png02.png 478 583 100 0 0,0,0"
    "makeup_eyeline.png01.png 258 518 100 0 0,0,0" "makeup_eyeline.png02.png 488 520 100 0 0,0,0"
    "lips_orignal_makeup.png 378 332" "all_shelf.png 384 62")
endif()

props_compose_layouts(category_row "${makeup_face}" "${makeup_arrows}")
props_compose_layouts(panel_ "${makeup_face}" "${makeup_arrows};makeoverclose.png 687 430")

# Applicators where a player would paint with them (the painting point of
# each is where the tip sits: the finger for brush, sponge and lipstick,
# 50 left and 50 up for pencil and liner, 20 left and 70 up for the wand).
# Lipstick on the lips, blush on the left cheek, pencil tip on the right
# brow (finger 50 right and 50 below it); sponge on the left lid, liner
# tip on the left lash line, wand brush on the right lashes (finger 20
# right and 70 below it).
props_compose(makeup_applicators1.png ${makeup_face}
  "lipsstick_btm.png 378 332" "lipsstick_top.png 378 332 100 0 238,58,140"
  "blush_brush.png 243 420 100 0 255,62,150"
  "eyebrow_stick.png 528 533 100 -45" "eyebrow_top.png 528 533 100 -45 139,34,82"
  ${makeup_arrows})
props_compose(makeup_applicators2.png ${makeup_face}
  "eyeshade_stick.png 258 563 100 0 72,118,255" "eyeshade_brsh.png 258 563 100 0 72,118,255"
  "eyeliner_middle.png 308 468 100 -45 0,158,161" "eyeliner_top.png 308 468 100 -45 0,158,161"
  "eyelash_brsh.png 540 485 100 0 229,98,166" "eyelash_stick.png 540 485"
  ${makeup_arrows})
