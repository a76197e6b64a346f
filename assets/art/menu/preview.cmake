# The fold-out menu open in each activity scene, over a plain wall, and
# closed (only the setting button) with the sound off.
set(menu_plain "${OUT}/menu_plain.png")
execute_process(COMMAND "${CONVERT}" -size 768x1024 "gradient:#c8f4ff-#7fd4f0" "${menu_plain}")
file(RELATIVE_PATH menu_plain "${ASSETS}" "${menu_plain}")

# menu_open(<out.png> <column 2> <row 1> <row 2> [extra layers...])
function(menu_open out column2 row1 row2)
  compose(${out} "${menu_plain} 384 512"
    "home.png 69 679" "${column2}.png 69 579" "soundon.png 69 479"
    "${row1}.png 219 829" "${row2}.png 319 829" ${ARGN} "setting.png 69 829")
endfunction()

menu_open(menu_bath.png makeover makeup dressup)
menu_open(menu_makeup.png bath dressup makeover)
menu_open(menu_facial.png bath dressup makeup)
# The save entry and the hidden hair-spa entry are shown here too, to be seen.
menu_open(menu_dressup.png bath makeover makeup "save.png 69 379" "hairspa.png 419 829"
  "soundof.png 169 479")
compose(menu_closed.png "${menu_plain} 384 512" "setting.png 69 829")
file(REMOVE "${OUT}/menu_plain.png")
