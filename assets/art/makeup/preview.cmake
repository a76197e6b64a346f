# Make-up table: the shelf with the category row, every panel open and at
# its last step (swatches tinted with their palettes), and the applicators
# in a few places, tinted.
include("${CMAKE_CURRENT_LIST_DIR}/compose.cmake")

set(makeup_back "bg_makeup.jpg 384 512" "all_shelf.png 384 62")
set(makeup_arrows "merimaid_next.png 710 260" "merimaid_pre.png 60 260")

props_compose_layouts(category_row "${makeup_back}" "${makeup_arrows}")
props_compose_layouts(panel_ "${makeup_back}" "${makeup_arrows};makeoverclose.png 687 430")

# Applicators where a player would paint with them (the painting point of
# each is where the tip sits: the finger for brush, sponge and lipstick,
# 50 left and 50 up for pencil and liner, 20 left and 70 up for the wand).
props_compose(makeup_applicators.png ${makeup_back}
  "blush_brush.png 243 420 100 0 255,62,150"
  "eyeshade_stick.png 300 600 100 0 72,118,255" "eyeshade_brsh.png 300 600 100 0 72,118,255"
  "eyebrow_stick.png 540 620 100 -45" "eyebrow_top.png 540 620 100 -45 139,34,82"
  "eyeliner_middle.png 560 470 100 -45 0,158,161" "eyeliner_top.png 560 470 100 -45 0,158,161"
  "eyelash_brsh.png 220 700 100 0 229,98,166" "eyelash_stick.png 220 700"
  "lipsstick_btm.png 420 332" "lipsstick_top.png 420 332 100 0 238,58,140"
  ${makeup_arrows})
