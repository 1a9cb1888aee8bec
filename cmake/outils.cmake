# The build tools both projects (the program's and the fuzz targets') use when
# they are there: ccache, so that later builds reuse earlier work, and mold,
# which links the test programs much faster than the default linker.

find_program(IROKAN_CCACHE ccache)
# ccache takes a file compiled with a precompiled header only with these two
# sloppinesses: the header's defines come from CMake, and no file here uses
# __TIME__ or __DATE__.
if(IROKAN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(lanceur ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${IROKAN_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${lanceur})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${lanceur})
endif()
# Used when the compiler takes it (Debian's mold package).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold IROKAN_LIEUR_MOLD)
if(IROKAN_LIEUR_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
