# Writes the files PARTS (a list) one after another into OUT, replacing it
# only at the end.
#   cmake -DOUT=file -DPARTS="a;b" -P join_files.cmake
set(text "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" content)
  string(APPEND text "${content}")
endforeach()
file(WRITE "${OUT}.part" "${text}")
file(RENAME "${OUT}.part" "${OUT}")
