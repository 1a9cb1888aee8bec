# Read by ctest, not by CMake: one test list over several build trees of the
# same sources, so that a single ctest runs their tests side by side. Included
# from a CTestTestfile.cmake that scripts/test writes into a directory of its
# own after setting IROKAN_ARBRES to the trees' full paths and
# IROKAN_TESTS_PAR_PROCESSEUR to how many tests it runs per processor.
#
# Every test keeps its own command, directory and properties, and is named
# after its tree ("build-asan/form1"), so that each result tells where it comes
# from and ctest learns each one's time apart; it also carries the tree's name
# as a label, for the time summary per tree. What the tests share across trees
# (the UDP ports of network play, for one) is a RESOURCE_LOCK of the same name
# in every tree, which this one ctest honours across all of them.
#
# Most tests wait far more than they compute, so ctest is given several slots
# per processor (-j), one for each test; a test that keeps processors busy says
# how many with PROCESSORS, which here becomes as many slots per processor.

# The tree a test file belongs to, from the directory it is read from.
function(irokan_arbre_courant sortie)
    foreach(arbre IN LISTS IROKAN_ARBRES)
        string(FIND "${CMAKE_CURRENT_LIST_DIR}/" "${arbre}/" position)
        if(position EQUAL 0)
            cmake_path(GET arbre FILENAME nom)
            set(${sortie} "${nom}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_DIR} n'est dans aucun des arbres ${IROKAN_ARBRES}")
endfunction()

# Both hand every argument on as it was given: a value holding a semicolon (an
# ENVIRONMENT of two variables) stays one argument.
function(add_test nom)
    irokan_arbre_courant(arbre)
    set(arguments)
    math(EXPR dernier "${ARGC} - 1")
    foreach(i RANGE 1 ${dernier})
        string(REPLACE ";" "\\;" argument "${ARGV${i}}")
        list(APPEND arguments "${argument}")
    endforeach()
    _add_test("${arbre}/${nom}" ${arguments})
    _set_tests_properties("${arbre}/${nom}" PROPERTIES LABELS "${arbre}")
endfunction()

function(set_tests_properties)
    irokan_arbre_courant(arbre)
    set(arguments)
    set(noms ON)
    set(processeurs OFF)
    math(EXPR dernier "${ARGC} - 1")
    foreach(i RANGE 0 ${dernier})
        set(argument "${ARGV${i}}")
        if(noms AND argument STREQUAL "PROPERTIES")
            set(noms OFF)
        elseif(noms)
            set(argument "${arbre}/${argument}")
        elseif(processeurs)
            math(EXPR argument "${argument} * ${IROKAN_TESTS_PAR_PROCESSEUR}")
        endif()
        # Properties and values alternate: the value after PROCESSORS.
        if(NOT noms AND NOT processeurs AND argument STREQUAL "PROCESSORS")
            set(processeurs ON)
        else()
            set(processeurs OFF)
        endif()
        string(REPLACE ";" "\\;" argument "${argument}")
        list(APPEND arguments "${argument}")
    endforeach()
    _set_tests_properties(${arguments})
endfunction()

foreach(arbre IN LISTS IROKAN_ARBRES)
    subdirs("${arbre}")
endforeach()
