# Checks that rendered pictures show something: a converter that lacks a
# loader can exit 0 and still write an empty picture, which would ship as a
# blank sprite. Uses ImageMagick's convert.

# corvella_blank_pictures(<convert> <out var> <file>...)
# Sets <out var> to the files among <file>... that draw nothing: a PNG with no
# pixel that is not fully transparent, a JPEG of one flat colour (JPEGs are
# flattened onto white, so an empty render comes out plain white), or a file
# ImageMagick cannot read at all.
function(corvella_blank_pictures convert out)
  set(blank)
  set(pngs)
  set(jpgs)
  foreach(f IN LISTS ARGN)
    if(f MATCHES "\\.png$")
      list(APPEND pngs "${f}")
    elseif(f MATCHES "\\.jpe?g$")
      list(APPEND jpgs "${f}")
    endif()
  endforeach()
  # One convert per kind and batch: starting it is most of the cost.
  foreach(kind IN ITEMS png jpg)
    if(kind STREQUAL png)
      set(measure -alpha extract -format "%[fx:maxima]\\n")
    else()
      set(measure -format "%[fx:standard_deviation]\\n")
    endif()
    set(files ${${kind}s})
    while(files)
      list(LENGTH files n)
      if(n GREATER 64)
        set(n 64)
        list(SUBLIST files 0 ${n} batch)
        list(SUBLIST files ${n} -1 files)
      else()
        set(batch ${files})
        set(files)
      endif()
      execute_process(COMMAND "${convert}" ${batch} ${measure} info:
                      RESULT_VARIABLE rc OUTPUT_VARIABLE values ERROR_VARIABLE err)
      string(STRIP "${values}" values)
      string(REPLACE "\n" ";" values "${values}")
      list(LENGTH values got)
      if(NOT rc EQUAL 0 OR NOT got EQUAL n)
        # Some file is unreadable; find which, one at a time.
        foreach(f IN LISTS batch)
          execute_process(COMMAND "${convert}" "${f}" ${measure} info:
                          RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_QUIET)
          string(STRIP "${value}" value)
          if(NOT rc EQUAL 0 OR NOT value MATCHES "^[0-9.e+-]+$" OR value MATCHES "^0(\\.0*)?$")
            list(APPEND blank "${f}")
          endif()
        endforeach()
        continue()
      endif()
      foreach(f value IN ZIP_LISTS batch values)
        if(NOT value MATCHES "^[0-9.e+-]+$" OR value MATCHES "^0(\\.0*)?$")
          list(APPEND blank "${f}")
        endif()
      endforeach()
    endwhile()
  endforeach()
  set(${out} "${blank}" PARENT_SCOPE)
endfunction()
