# irokan_tests_par_suite(TARGET [PROPERTIES NAME VALUE...]): one test per
# GoogleTest suite of TARGET, named after the suite, that runs all the suite's
# cases in one process (--gtest_filter=SUITE.*). A process per case, as
# gtest_discover_tests gives, costs a program's start for each of some two
# hundred cases: a tenth of a second each with the sanitizers. A failure
# still names its case in the test's output.
#
# The suites are listed once the program is built (this file, run as a
# script, writes them); the properties given hold for each suite's test, as
# does the program's directory as working directory.
if(CMAKE_SCRIPT_MODE_FILE)
    # Script mode: -DPROGRAMME=... -DDOSSIER=... -DSORTIE=...
    execute_process(COMMAND "${PROGRAMME}" --gtest_list_tests
                    WORKING_DIRECTORY "${DOSSIER}"
                    OUTPUT_VARIABLE liste RESULT_VARIABLE statut TIMEOUT 60)
    if(NOT statut EQUAL 0)
        message(FATAL_ERROR "${PROGRAMME} --gtest_list_tests : ${statut}\n${liste}")
    endif()
    # A suite's line starts in the first column and ends its name with a
    # dot ("Suite." or "Prefixe/Suite.  # TypeParam = ..."); its cases
    # follow, indented.
    string(REGEX MATCHALL "(^|\n)[^ \n#]+\\." suites "${liste}")
    set(texte "# Written by cmake/suites.cmake from ${PROGRAMME} --gtest_list_tests.\n")
    string(APPEND texte "set(irokan_suites)\n")
    foreach(suite IN LISTS suites)
        string(STRIP "${suite}" suite)
        string(REGEX REPLACE "\\.$" "" suite "${suite}")
        string(APPEND texte "add_test([==[${suite}]==] \"${PROGRAMME}\" [==[--gtest_filter=${suite}.*]==])\n"
                            "list(APPEND irokan_suites [==[${suite}]==])\n")
    endforeach()
    file(WRITE "${SORTIE}.tmp" "${texte}")
    file(RENAME "${SORTIE}.tmp" "${SORTIE}")
    return()
endif()

set(IROKAN_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(irokan_tests_par_suite cible)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
    set(liste ${CMAKE_CURRENT_BINARY_DIR}/${cible}_suites.cmake)
    add_custom_command(TARGET ${cible} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DPROGRAMME=$<TARGET_FILE:${cible}>
                -DDOSSIER=${CMAKE_CURRENT_BINARY_DIR} -DSORTIE=${liste} -P ${IROKAN_SUITES_SCRIPT}
        BYPRODUCTS ${liste}
        VERBATIM)
    # Read by ctest: the suites' tests, then their properties.
    set(proprietes "WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]")
    foreach(p IN LISTS arg_PROPERTIES)
        string(APPEND proprietes " [==[${p}]==]")
    endforeach()
    set(inclusion ${CMAKE_CURRENT_BINARY_DIR}/${cible}_suites_inclusion.cmake)
    file(WRITE ${inclusion}
        "if(EXISTS [==[${liste}]==])\n"
        "    include([==[${liste}]==])\n"
        "    foreach(suite IN LISTS irokan_suites)\n"
        "        set_tests_properties(\"\${suite}\" PROPERTIES ${proprietes})\n"
        "    endforeach()\n"
        "else()\n"
        "    add_test(${cible}_NOT_BUILT ${cible}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${inclusion})
endfunction()
