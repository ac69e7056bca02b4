# The module helpers for HII sources (used by fw_module's STRINGS and FORMS):
#
#   fw_module_strings(<target> <file.uni> [<tag>.uni...])
#       Runs strc: <target>Strings.cpp (the blob `UINT8 <target>Strings[]`), <target>StrDefs.h
#       (the STRING_TOKEN ids) and <target>Strings.bin, all in <binary dir>/hii/, which is added
#       to the target's include path.  The first file is the module's main string source; each
#       further one is a language file (named after its language) adding that language's texts.
#       When <target>Strings.check lies beside the main file, the test run checks the blob
#       against those rules (strcheck/<target>).
#   fw_module_forms(<target> <file.vfr>...)
#       Runs vfrc on each form source, resolving string names against the module's .uni (so
#       fw_module_strings must come first): <Base>.cpp (the blob `UINT8 <Base>Bin[]`),
#       <Base>Vfr.h (varstore, form and question ids) and <Base>.bin in <binary dir>/hii/.
#
# The host world runs the tools it builds itself; the other worlds run them from
# FW_HOST_TOOLS_DIR (the host build's tools/ folder).

if(NOT FW_WORLD STREQUAL "host")
  if(NOT FW_HOST_TOOLS_DIR)
    set(FW_HOST_TOOLS_DIR "${CMAKE_SOURCE_DIR}/build/host/tools")
  endif()
endif()

function(_fw_hii_tool tool out_cmd out_dep)
  if(FW_WORLD STREQUAL "host")
    set(${out_cmd} "$<TARGET_FILE:${tool}>" PARENT_SCOPE)
    set(${out_dep} ${tool} PARENT_SCOPE)
  else()
    set(${out_cmd} "${FW_HOST_TOOLS_DIR}/${tool}/${tool}" PARENT_SCOPE)
    set(${out_dep} "${FW_HOST_TOOLS_DIR}/${tool}/${tool}" PARENT_SCOPE)
  endif()
endfunction()

function(fw_module_strings target uni)
  get_filename_component(uni "${uni}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(lang_files "")
  foreach(file IN LISTS ARGN)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND lang_files "${file}")
  endforeach()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/hii")
  file(MAKE_DIRECTORY "${dir}")
  _fw_hii_tool(strc cmd dep)
  set(outputs "${dir}/${target}Strings.cpp" "${dir}/${target}StrDefs.h" "${dir}/${target}Strings.bin")
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${cmd} --symbol ${target}Strings --out-c "${dir}/${target}Strings.cpp"
            --out-h "${dir}/${target}StrDefs.h" --out-bin "${dir}/${target}Strings.bin" "${uni}"
            ${lang_files}
    DEPENDS "${uni}" ${lang_files} ${dep}
    COMMENT "strc ${target}Strings"
    VERBATIM)
  target_sources(${target} PRIVATE "${dir}/${target}Strings.cpp" "${dir}/${target}StrDefs.h")
  target_include_directories(${target} PRIVATE "${dir}")
  # The package's rules, <Module>Strings.check beside the main source: the test run checks the
  # compiled blob against them (tools/strcheck).
  get_filename_component(uni_dir "${uni}" DIRECTORY)
  set(rules "${uni_dir}/${target}Strings.check")
  if(FW_WORLD STREQUAL "host" AND FW_TESTS AND EXISTS "${rules}")
    add_test(NAME strcheck/${target}
             COMMAND strcheck --module ${target} --rules "${rules}" --ids "${dir}/${target}StrDefs.h"
                     "${dir}/${target}Strings.bin")
    set_tests_properties(strcheck/${target} PROPERTIES LABELS host)
  endif()
  # The forms resolve names against the main file: language files add no strings.
  set_property(TARGET ${target} PROPERTY FW_HII_UNI "${uni}")
  set_property(TARGET ${target} PROPERTY FW_HII_UNI_LANGUAGES "${lang_files}")
endfunction()

function(fw_module_forms target)
  get_property(uni TARGET ${target} PROPERTY FW_HII_UNI)
  if(NOT uni)
    message(FATAL_ERROR "fw_module_forms(${target}): the module needs STRINGS for its forms")
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/hii")
  file(MAKE_DIRECTORY "${dir}")
  _fw_hii_tool(vfrc cmd dep)
  foreach(vfr IN LISTS ARGN)
    get_filename_component(vfr "${vfr}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(base "${vfr}" NAME_WE)
    add_custom_command(
      OUTPUT "${dir}/${base}.cpp" "${dir}/${base}Vfr.h" "${dir}/${base}.bin"
      COMMAND ${cmd} --strings "${uni}" --symbol ${base}Bin --out-c "${dir}/${base}.cpp"
              --out-h "${dir}/${base}Vfr.h" --out-bin "${dir}/${base}.bin"
              --depfile "${dir}/${base}.d" "${vfr}"
      DEPENDS "${vfr}" "${uni}" ${dep}
      DEPFILE "${dir}/${base}.d"
      COMMENT "vfrc ${base}"
      VERBATIM)
    target_sources(${target} PRIVATE "${dir}/${base}.cpp" "${dir}/${base}Vfr.h")
  endforeach()
  target_include_directories(${target} PRIVATE "${dir}")
endfunction()
