# -DKALVO_REPRODUCIBLE=ON, for the release packages (scripts/package.sh): the
# programs carry no path of the machine that built them and no link time, so
# that two builds of one commit give the same bytes wherever they ran.
#  - __FILE__ and debug information name files from the source tree's top
#    ("core/generate.cpp") and from "build" for generated files;
#  - mingw-w64's linker writes the time of the link into the PE header;
#    Debian's writes SOURCE_DATE_EPOCH instead when it is set (as
#    scripts/package.sh does), and with --no-insert-timestamp 0 when not.
include_guard(GLOBAL)

option(KALVO_REPRODUCIBLE "Leave build paths and link times out of the programs" OFF)
if(KALVO_REPRODUCIBLE)
  # The build folder may lie inside the source tree; the later map wins there.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
  endif()
endif()
