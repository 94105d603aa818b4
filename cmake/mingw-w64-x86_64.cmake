# Cross build for 64-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix).
# Used to build Qt itself and Vorlune against that Qt:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=<MinGW Qt> -DQT_HOST_PATH=/usr
# QT_HOST_PATH names a native Qt of the same version, whose moc, rcc and uic the build runs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORLUNE_MINGW x86_64-w64-mingw32 CACHE STRING "Target triplet of the MinGW-w64 tools")

# Qt needs the POSIX thread model (std::thread, std::mutex); Debian names it with a suffix.
foreach(outil gcc g++)
    string(TOUPPER ${outil} nom)
    find_program(VORLUNE_MINGW_${nom} NAMES ${VORLUNE_MINGW}-${outil}-posix ${VORLUNE_MINGW}-${outil}
        REQUIRED)
endforeach()
set(CMAKE_C_COMPILER ${VORLUNE_MINGW_GCC})
set(CMAKE_CXX_COMPILER ${VORLUNE_MINGW_G++})
set(CMAKE_RC_COMPILER ${VORLUNE_MINGW}-windres)

# Libraries, headers and packages come from the target's folders, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VORLUNE_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Native Qt whose tools the cross build runs")
