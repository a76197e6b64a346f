# The engine for the browser (Emscripten): the core, with the web platform's
# own sound, HTTP, picture and text backends under the same headers as the
# native ones. Included from engine/CMakeLists.txt.

# Debian's header-only libraries, seen through a folder of their own so that
# the host's other headers stay out of the browser build.
set(CORVELLA_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${CORVELLA_HOST_HEADERS}")
foreach(dep "nlohmann|nlohmann-json3-dev" "stb|libstb-dev")
  string(REPLACE "|" ";" dep "${dep}")
  list(GET dep 0 dir)
  list(GET dep 1 package)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing; install the Debian package ${package}")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${CORVELLA_HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
add_library(corvella_engine STATIC ${ENGINE_SOURCES} ${WEB_SOURCES})
target_include_directories(corvella_engine SYSTEM PUBLIC "${CORVELLA_HOST_HEADERS}")
# The platform's JavaScript half, linked into whatever uses the engine.
target_link_options(corvella_engine PUBLIC
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/web.js")
set_property(TARGET corvella_engine APPEND PROPERTY INTERFACE_LINK_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/platform/web/web.js")
target_compile_options(corvella_engine PUBLIC
  "SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/compat/float_charconv.h")
