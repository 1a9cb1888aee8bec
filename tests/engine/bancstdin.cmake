# Feeds irokan-bench --stdin good and bad lines: every good line is answered,
# in order, each bad one is named on stderr, and the exit status tells that
# some line was bad. Arguments: BANC (the executable), DOSSIER (work directory).
set(entree "${DOSSIER}/bancstdin_entree.txt")
file(WRITE "${entree}"
"4 4 4 4 4 4 4 4 4 4 4 4 0 0 9
4 4 4 4 4 4 4 4 4 4 4 4 0 0
4 4 4 4 4 4 4 4 4 4 4 4 0 0 5
4 4 4 4 4 4 4 4 4 4 4 quatre 0 0 5
4 4 4 4 4 4 4 4 4 4 4 4 0 0 10
4 4 4 -1 4 4 4 4 4 4 4 4 0 0 3
\t4  4 4 4 4 4 4 4 4 4 4 4 0 0 3\r
1 2 3 0 0 1 0 0 0 0 0 0 20 21 4
")
execute_process(COMMAND ${BANC} --stdin
    INPUT_FILE "${entree}"
    RESULT_VARIABLE code
    OUTPUT_VARIABLE sortie
    ERROR_VARIABLE erreurs)
set(attendu "9 490346\n7 3072\n7 208\n-1 0\n")
if(NOT sortie STREQUAL attendu)
    message(FATAL_ERROR "sortie :\n${sortie}\nattendu :\n${attendu}")
endif()
if(code EQUAL 0)
    message(FATAL_ERROR "statut de sortie 0 malgré des lignes invalides")
endif()
foreach(ligne 2 4 5 6)
    if(NOT erreurs MATCHES "ligne ${ligne} ")
        message(FATAL_ERROR "la ligne ${ligne} n'est pas signalée :\n${erreurs}")
    endif()
endforeach()
foreach(ligne 1 3 7 8)
    if(erreurs MATCHES "ligne ${ligne} ")
        message(FATAL_ERROR "la ligne ${ligne}, valide, est signalée :\n${erreurs}")
    endif()
endforeach()
