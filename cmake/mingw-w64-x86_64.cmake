# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the variant
# with POSIX threads, which the C++ library's threads and clocks want).
# Used by scripts/windows:  cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRAVAL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRAVAL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRAVAL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRAVAL_MINGW_PREFIX}-windres)
set(CMAKE_AR ${KESTRAVAL_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KESTRAVAL_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${KESTRAVAL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs only Windows's own DLLs: the compiler's runtime, the
# C++ library and the threads library are linked in, without symbols.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -s")

# GCC 12 at -O3 warns of overlapping copies inside the C++ library's own
# string concatenation ("literal" + std::string), which cannot happen.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
