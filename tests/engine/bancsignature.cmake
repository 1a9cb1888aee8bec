# Runs irokan-bench without argument and checks that its last line is the
# expected signature. Arguments: BANC (the executable), SIGNATURE (the total).
execute_process(COMMAND ${BANC}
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
if(NOT derniere STREQUAL "Positions examinées : ${SIGNATURE}")
    message(FATAL_ERROR "dernière ligne « ${derniere} », attendu « Positions examinées : ${SIGNATURE} »")
endif()
