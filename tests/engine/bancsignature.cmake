# Runs irokan-bench and checks that its last line is the expected signature.
# Arguments: BANC (the executable), SIGNATURE (the total), and for Maître's
# signature OPTION (--signature-maitre) and LIBELLE (the line's words before
# the total).
if(NOT DEFINED LIBELLE)
    set(LIBELLE "Positions examinées")
endif()
execute_process(COMMAND ${BANC} ${OPTION}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE sortie
    ERROR_VARIABLE erreurs)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "irokan-bench a échoué (${code}) :\n${erreurs}")
endif()
string(REGEX REPLACE "\n+$" "" sortie "${sortie}")
string(FIND "${sortie}" "\n" debut REVERSE)
math(EXPR debut "${debut} + 1")
string(SUBSTRING "${sortie}" ${debut} -1 derniere)
message(STATUS "${derniere}")
if(NOT derniere STREQUAL "${LIBELLE} : ${SIGNATURE}")
    message(FATAL_ERROR "dernière ligne « ${derniere} », attendu « ${LIBELLE} : ${SIGNATURE} »")
endif()
