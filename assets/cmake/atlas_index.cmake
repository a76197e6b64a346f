# Joins the atlas groups' indexes (PARTS, a list) into the engine's one index
# OUT, and removes the pages in OUT's folder that no group wrote this time
# (a group that was dropped or shrank).
#   cmake -DOUT=assets/atlas.txt -DPARTS="a.txt;b.txt" -P atlas_index.cmake
set(text "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" content)
  string(APPEND text "${content}")
endforeach()
file(WRITE "${OUT}.part" "${text}")
file(RENAME "${OUT}.part" "${OUT}")

get_filename_component(dir "${OUT}" DIRECTORY)
file(GLOB pages RELATIVE "${dir}" "${dir}/atlas-*.png")
foreach(page IN LISTS pages)
  string(FIND "${text}" "\npage ${page}\n" at)
  if(at EQUAL -1)
    file(REMOVE "${dir}/${page}")
  endif()
endforeach()
