# Target build: freestanding clang code linked by lld-link into PE images (ia32).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET i686-unknown-windows)
set(CMAKE_CXX_COMPILER_TARGET i686-unknown-windows)
set(CMAKE_AR llvm-ar CACHE FILEPATH "archiver for COFF objects")
set(CMAKE_RANLIB llvm-ranlib CACHE FILEPATH "ranlib for COFF archives")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(FW_TARGET_MACHINE x86)
set(CMAKE_CXX_LINK_EXECUTABLE
    "lld-link <OBJECTS> <LINK_LIBRARIES> <LINK_FLAGS> /machine:x86 /out:<TARGET>")
set(CMAKE_C_LINK_EXECUTABLE "${CMAKE_CXX_LINK_EXECUTABLE}")
# CMake passes no --target to clang for this system; name the target machine in the flags.
set(CMAKE_C_FLAGS_INIT "--target=i686-unknown-windows")
set(CMAKE_CXX_FLAGS_INIT "--target=i686-unknown-windows")
