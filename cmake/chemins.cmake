# irokan_chemins(TARGET NAME value [NAME value ...]): paths of this build that
# TARGET's code reads (its data directory, a helper program, a source folder),
# as the constants irokan::chemins::NAME of platform/cheminsconstruction.h.
# They are written into a one-line source file of the build, compiled into
# TARGET alone. On a compile line, a path of the build would make the object
# of the file that reads it differ from one clone to another, and ccache
# would compile that file again in every clone; here only the small file is.
# Values may hold generator expressions ($<TARGET_FILE:...>).
function(irokan_chemins cible)
    set(contenu "// Written by CMake: where the files ${cible} reads lie in this build.\n")
    string(APPEND contenu "#include \"platform/cheminsconstruction.h\"\n\n")
    string(APPEND contenu "namespace irokan::chemins {\n")
    set(arguments ${ARGN})
    while(arguments)
        list(POP_FRONT arguments nom valeur)
        # A C string: backslashes and quotes of the path escaped.
        string(REPLACE "\\" "\\\\" valeur "${valeur}")
        string(REPLACE "\"" "\\\"" valeur "${valeur}")
        string(APPEND contenu "const char ${nom}[] = \"${valeur}\";\n")
    endwhile()
    string(APPEND contenu "} // namespace irokan::chemins\n")
    set(fichier ${CMAKE_CURRENT_BINARY_DIR}/${cible}_chemins.cpp)
    file(GENERATE OUTPUT ${fichier} CONTENT "${contenu}")
    # Neither moc nor the target's precompiled header has anything to do here.
    set_source_files_properties(${fichier} PROPERTIES
        GENERATED ON SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${cible} PRIVATE ${fichier})
endfunction()
