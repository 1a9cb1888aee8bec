# The build tools both projects (the program's and the fuzz targets') use when
# they are there: ccache, so that later builds reuse earlier work (and with it
# the memories of moc's outputs, below, and of the generated data, in
# irokan_donnees_generees), and mold, which links the test programs much
# faster than the default linker.

find_program(IROKAN_CCACHE ccache)
# ccache takes a file compiled with a precompiled header only with these two
# sloppinesses: the header's defines come from CMake, and no file here uses
# __TIME__ or __DATE__. They are set by env, whose start costs a few
# milliseconds where cmake's own -E env costs some forty, on each of some
# five hundred compiles that ccache otherwise answers in a tenth of a second.
find_program(IROKAN_ENV env)
if(IROKAN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    if(IROKAN_ENV)
        set(lanceur ${IROKAN_ENV})
    else()
        set(lanceur ${CMAKE_COMMAND} -E env)
    endif()
    list(APPEND lanceur CCACHE_SLOPPINESS=pch_defines,time_macros ${IROKAN_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${lanceur})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${lanceur})
endif()
# Used when the compiler takes it (Debian's mold package).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold IROKAN_LIEUR_MOLD)
if(IROKAN_LIEUR_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# irokan_cibles(DIR OUT): the targets of DIR and of the directories below.
function(irokan_cibles dossier resultat)
    get_property(cibles DIRECTORY ${dossier} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(sous DIRECTORY ${dossier} PROPERTY SUBDIRECTORIES)
    foreach(s IN LISTS sous)
        irokan_cibles(${s} autres)
        list(APPEND cibles ${autres})
    endforeach()
    set(${resultat} ${cibles} PARENT_SCOPE)
endfunction()

# irokan_moc_en_memoire(DIR): when ccache is there, every target of DIR and
# below that runs AUTOMOC runs moc through cmake/moc_memoire.sh.in, which
# keeps its outputs for later builds and other clones, as ccache does the
# compiler's. Called once Qt is found and the targets are made.
function(irokan_moc_en_memoire dossier)
    if(NOT IROKAN_CCACHE OR NOT TARGET Qt6::moc)
        return()
    endif()
    get_target_property(IROKAN_MOC Qt6::moc LOCATION)
    cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH IROKAN_DEPOT)
    set(IROKAN_MEMOIRE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/memoire.sh)
    cmake_path(RELATIVE_PATH IROKAN_DEPOT BASE_DIRECTORY ${CMAKE_BINARY_DIR}
               OUTPUT_VARIABLE IROKAN_DEPOT_RELATIF)
    set(enveloppe ${CMAKE_BINARY_DIR}/moc_memoire)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/moc_memoire.sh.in ${enveloppe} @ONLY)
    irokan_cibles(${dossier} cibles)
    foreach(cible IN LISTS cibles)
        get_target_property(automoc ${cible} AUTOMOC)
        if(automoc)
            set_target_properties(${cible} PROPERTIES AUTOMOC_EXECUTABLE ${enveloppe})
        endif()
    endforeach()
endfunction()
