# Writes one source file that compiles several test files as one unit:
#   cmake -DOUT=<file> -DSOURCES=<a.cpp|b.cpp|...> -P unity_source.cmake
# Every test file keeps its own names: its text is compiled inside a
# namespace of its own, after the headers it includes were included at file
# scope (their include guards make the inner includes empty).
string(REPLACE "|" ";" sources "${SOURCES}")
set(text "// Generated from the test files below; edit those, not this.\n")
foreach(source ${sources})
  get_filename_component(dir "${source}" DIRECTORY)
  get_filename_component(stem "${source}" NAME_WE)
  file(STRINGS "${source}" includes REGEX "^#include ")
  foreach(line ${includes})
    # A header named relative to the test file's own folder.
    set(header "")
    if(line MATCHES "^#include \"([^\"]+)\"")
      if(EXISTS "${dir}/${CMAKE_MATCH_1}")
        get_filename_component(header "${dir}/${CMAKE_MATCH_1}" ABSOLUTE)
      endif()
    endif()
    if(header)
      string(APPEND text "#include \"${header}\"\n")
    else()
      string(APPEND text "${line}\n")
    endif()
  endforeach()
  string(APPEND text "namespace unity_${stem} {\n#include \"${source}\"\n}  // namespace unity_${stem}\n")
endforeach()
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
