# Compile settings of the four worlds and the two declarations every firmware folder uses:
#
#   fw_firmware_library(<name> SOURCES ... [LIBS ...])
#       A static library of firmware code (lib/, shared/).  Built for whichever world is being
#       configured; in the host worlds it is position-independent with hidden visibility, so every
#       module image that links it carries a private copy.
#
#   fw_module(<name> KIND DXE|PEI SOURCES ... [STRINGS <file.uni> [<tag>.uni...]]
#             [FORMS <file.vfr>...] [LIBS ...] [FIXTURE] [ALSO_IA32])
#       One firmware module.  DXE modules become PE32+ x64 boot-service drivers in target-x64 and
#       shared objects in host; PEI modules become PE32 IA32 images in target-ia32 and shared
#       objects in host32.  A host image exports only _ModuleEntryPoint.
#       FIXTURE: a module that only tests load; its images go to fixture-images/ (host) and
#       target/images/fixtures/, so the platform never dispatches it.
#       ALSO_IA32: a DXE module that is also built as a PE32 IA32 image in target-ia32.
#       STRINGS: the main string source first, then the module's language files, if any
#       (cmake/FwHii.cmake).
#
# FW_WORLD is one of: host, host32, target-x64, target-ia32 (set by the presets).

set(FW_WORLD "host" CACHE STRING "host | host32 | target-x64 | target-ia32")
set_property(CACHE FW_WORLD PROPERTY STRINGS host host32 target-x64 target-ia32)
option(FW_SANITIZE "Build host code with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
# The optimized host worlds (host-release, host32-release) build what a user runs and what the
# benchmark measures; the tests stay in the sanitizer worlds.
option(FW_TESTS "Build the test suites and the in-firmware test images" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

if(FW_WORLD STREQUAL "host" OR FW_WORLD STREQUAL "host32")
  set(FW_HOST_WORLD TRUE)
else()
  set(FW_HOST_WORLD FALSE)
endif()

# Where the images land.  Host images sit in <build>/images; target images of both machines in
# build/target/images.
set(FW_HOST_IMAGE_DIR "${CMAKE_BINARY_DIR}/images")
get_filename_component(FW_TARGET_IMAGE_DIR "${CMAKE_BINARY_DIR}/../images" ABSOLUTE)

set(FW_WARNINGS -Wall -Wextra -Werror)

if(FW_HOST_WORLD)
  if(FW_SANITIZE)
    set(FW_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                           -fno-omit-frame-pointer)
    add_compile_options(${FW_SANITIZER_FLAGS})
    add_link_options(${FW_SANITIZER_FLAGS})
  endif()
  # Firmware code on the host: the same freestanding rules as in the target, plus unwind tables so
  # that the emulator's end-of-boot (ResetSystem never returns) can leave module frames.
  set(FW_FIRMWARE_FLAGS -ffreestanding -nostdinc++ -fno-exceptions -fno-rtti
                        -fno-threadsafe-statics -funwind-tables -fvisibility=hidden
                        -fvisibility-inlines-hidden -fno-common)
  if(FW_WORLD STREQUAL "host32")
    list(APPEND FW_FIRMWARE_FLAGS -m32)
  endif()
else()
  set(FW_FIRMWARE_FLAGS -ffreestanding -nostdinc++ -fno-exceptions -fno-rtti
                        -fno-threadsafe-statics -fno-stack-protector -mno-red-zone
                        -mno-stack-arg-probe -ffunction-sections -fdata-sections -Os)
  # /Brepro: the COFF time stamp is a hash of the image instead of the link time, so the same
  # sources give the same bytes in every checkout (and the same compressed size in the flash).
  set(FW_TARGET_LINK_FLAGS /subsystem:efi_boot_service_driver /entry:_ModuleEntryPoint
                           /nodefaultlib /opt:ref /debug:none /Brepro)
  if(FW_WORLD STREQUAL "target-ia32")
    list(APPEND FW_TARGET_LINK_FLAGS /safeseh:no)
  endif()
  # For the Generic system with a Windows target CMake writes a depfile rule but no flags that
  # make clang write the file, so ninja would never learn the headers an object includes and a
  # changed header would leave stale objects in the images.  Ask for the depfile explicitly.
  foreach(lang C CXX)
    set(CMAKE_DEPFILE_FLAGS_${lang} "-MD -MT <DEP_TARGET> -MF <DEP_FILE>")
  endforeach()
endif()

# Adds every sub-folder of the current folder that has a CMakeLists.txt, in name order: a folder
# is one unit (a library, a model, a test suite) and decides itself in which worlds it builds.
function(fw_add_unit_folders)
  file(GLOB units RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT units)
  foreach(unit IN LISTS units)
    get_filename_component(folder "${unit}" DIRECTORY)
    add_subdirectory(${folder})
  endforeach()
endfunction()

function(_fw_firmware_target_settings target)
  target_compile_options(${target} PRIVATE ${FW_WARNINGS} ${FW_FIRMWARE_FLAGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/include)
  if(FW_HOST_WORLD)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_definitions(${target} PUBLIC FW_HOST_BUILD=1)
  else()
    target_compile_definitions(${target} PUBLIC FW_TARGET_BUILD=1)
  endif()
endfunction()

function(fw_firmware_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  _fw_firmware_target_settings(${name})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# Hooks for the generated string and form packages; cmake/FwHii.cmake defines
# fw_module_strings(<target> <uni>) and fw_module_forms(<target> <vfr>...).
include(FwHii OPTIONAL)

function(fw_module name)
  cmake_parse_arguments(ARG "FIXTURE;ALSO_IA32" "KIND" "SOURCES;STRINGS;FORMS;LIBS" ${ARGN})
  if(NOT ARG_KIND MATCHES "^(DXE|PEI)$")
    message(FATAL_ERROR "fw_module(${name}): KIND must be DXE or PEI")
  endif()

  if(ARG_KIND STREQUAL "DXE")
    set(host_world host)
    set(target_world target-x64)
  else()
    set(host_world host32)
    set(target_world target-ia32)
  endif()

  set(host_dir "${FW_HOST_IMAGE_DIR}")
  set(target_dir "${FW_TARGET_IMAGE_DIR}")
  if(ARG_FIXTURE)
    set(host_dir "${CMAKE_BINARY_DIR}/fixture-images")
    set(target_dir "${FW_TARGET_IMAGE_DIR}/fixtures")
  endif()
  if(ARG_ALSO_IA32 AND FW_WORLD STREQUAL "target-ia32")
    set(target_world target-ia32)
    set(target_dir "${target_dir}/ia32")
  endif()

  if(FW_WORLD STREQUAL host_world)
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${host_dir}")
    target_link_options(${name} PRIVATE
                        "-Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/module-exports.map")
    # The entry glue sits in a static library that nothing in the module references; a shared
    # object only takes referenced archive members, so ask for the entry point explicitly.
    target_link_options(${name} PRIVATE -Wl,--undefined=_ModuleEntryPoint)
    if(FW_WORLD STREQUAL "host32")
      target_link_options(${name} PRIVATE -m32)
    endif()
  elseif(FW_WORLD STREQUAL target_world)
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES SUFFIX ".efi" RUNTIME_OUTPUT_DIRECTORY
                                                           "${target_dir}")
    string(REPLACE ";" " " link_flags "${FW_TARGET_LINK_FLAGS}")
    set_target_properties(${name} PROPERTIES LINK_FLAGS "${link_flags}")
  else()
    return()
  endif()

  _fw_firmware_target_settings(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE FW_MODULE_NAME="${name}")
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
  if(ARG_STRINGS)
    if(NOT COMMAND fw_module_strings)
      message(FATAL_ERROR "fw_module(${name}): STRINGS needs cmake/FwHii.cmake")
    endif()
    fw_module_strings(${name} ${ARG_STRINGS})
  endif()
  if(ARG_FORMS)
    if(NOT COMMAND fw_module_forms)
      message(FATAL_ERROR "fw_module(${name}): FORMS needs cmake/FwHii.cmake")
    endif()
    fw_module_forms(${name} ${ARG_FORMS})
  endif()
  if(NOT ARG_FIXTURE)
    set_property(GLOBAL APPEND PROPERTY FW_MODULES ${name})
  endif()
endfunction()
