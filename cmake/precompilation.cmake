# Precompiled headers for the libraries and programs, chosen here from what
# each one links, so that a target added anywhere gets them without a line of
# its own. A Qt class's header weighs far more than the code of most files:
# parsed once instead of once per file.
#
# The headers of a target are the standard ones, then those of the Qt modules
# and the test frameworks that reach its compile lines; the engine, which
# links no Qt, gets no Qt header. Targets whose compile lines would be the
# same (the same headers, definitions and options from what they link, as
# the UI's test programs) share one header, which a small object library of
# their own makes first: most test programs are a single file, which a
# header of its own would not pay for. The fuzz project builds without them.

set(IROKAN_PCH_STD <algorithm> <array> <cstdint> <functional> <memory> <optional> <string>
                   <utility> <vector>)
set(IROKAN_PCH_Core <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QObject>
                    <QString> <QStringList> <QTimer>)
set(IROKAN_PCH_Gui <QColor> <QImage> <QPainter> <QPixmap>)
set(IROKAN_PCH_Widgets <QAction> <QApplication> <QDialog> <QLabel> <QLineEdit> <QMenuBar>
                       <QMessageBox> <QPushButton> <QToolButton> <QWidget>)
set(IROKAN_PCH_Network <QUdpSocket>)
set(IROKAN_PCH_Test <QtTest>)
set(IROKAN_PCH_GTest <gtest/gtest.h>)

# irokan_liens(TARGET OUT): the targets whose usage requirements reach TARGET's
# compile lines, through the project's libraries.
function(irokan_liens cible resultat)
    get_target_property(directs ${cible} LINK_LIBRARIES)
    set(vus)
    set(a_voir)
    if(directs)
        set(a_voir ${directs})
    endif()
    while(a_voir)
        list(POP_FRONT a_voir lien)
        if(lien MATCHES "^\\$<" OR lien IN_LIST vus OR NOT TARGET ${lien})
            continue()
        endif()
        list(APPEND vus ${lien})
        get_target_property(alias ${lien} ALIASED_TARGET)
        if(alias)
            list(APPEND a_voir ${alias})
        endif()
        get_target_property(importe ${lien} IMPORTED)
        if(NOT importe)
            get_target_property(interface ${lien} INTERFACE_LINK_LIBRARIES)
            if(interface)
                list(APPEND a_voir ${interface})
            endif()
        endif()
    endwhile()
    set(${resultat} ${vus} PARENT_SCOPE)
endfunction()

# irokan_entetes(TARGET HEADERS KEY SOURCES): the headers to precompile for
# TARGET (empty when it takes none), a key equal for targets whose compile
# lines would be the same, and its number of source files.
function(irokan_entetes cible sortie_entetes sortie_cle sortie_sources)
    set(${sortie_entetes} "" PARENT_SCOPE)
    get_target_property(type ${cible} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$")
        return()
    endif()
    get_target_property(sources ${cible} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    # The one-line file of the build's paths (cmake/chemins.cmake) is not one.
    list(FILTER sources EXCLUDE REGEX "_chemins\\.cpp$")
    list(LENGTH sources nombre)
    if(nombre EQUAL 0)
        return()
    endif()
    irokan_liens(${cible} liens)
    set(entetes ${IROKAN_PCH_STD})
    # Each module brings the ones below it.
    set(modules)
    if("Qt6::Widgets" IN_LIST liens)
        list(APPEND modules Widgets Gui Core)
    elseif("Qt6::Gui" IN_LIST liens)
        list(APPEND modules Gui Core)
    endif()
    foreach(m IN ITEMS Network Test Core)
        if("Qt6::${m}" IN_LIST liens)
            list(APPEND modules ${m} Core)
        endif()
    endforeach()
    if(liens MATCHES "GTest::")
        list(APPEND modules GTest)
    endif()
    list(REMOVE_DUPLICATES modules)
    foreach(m IN ITEMS Core Gui Widgets Network Test GTest)
        if(m IN_LIST modules)
            list(APPEND entetes ${IROKAN_PCH_${m}})
        endif()
    endforeach()
    # What reaches the compile line besides the directory's options, which
    # are the project's own everywhere: the target's definitions and options,
    # and those that what it links hands on.
    set(drapeaux)
    foreach(origine IN ITEMS ${cible} ${liens})
        set(prefixe INTERFACE_)
        if(origine STREQUAL cible)
            set(prefixe "")
        endif()
        foreach(propriete IN ITEMS COMPILE_DEFINITIONS COMPILE_OPTIONS)
            get_target_property(valeur ${origine} ${prefixe}${propriete})
            if(valeur)
                list(APPEND drapeaux ${valeur})
            endif()
        endforeach()
    endforeach()
    list(SORT drapeaux)
    list(REMOVE_DUPLICATES drapeaux)
    set(${sortie_entetes} ${entetes} PARENT_SCOPE)
    set(${sortie_cle} "${type}|${entetes}|${drapeaux}" PARENT_SCOPE)
    set(${sortie_sources} ${nombre} PARENT_SCOPE)
endfunction()

# irokan_moc_sans_entete(TARGET): when none of TARGET's headers holds a class
# for moc (the test programs include their moc output in their .cpp), the
# file that AUTOMOC compiles for them is empty, and loading a precompiled
# header of a few hundred megabytes is all the work of its compile, two
# seconds and more: it is compiled without. The headers looked at are those
# AUTOMOC reads, the target's own and each source's namesake beside it.
function(irokan_moc_sans_entete cible)
    get_target_property(automoc ${cible} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(source_dir ${cible} SOURCE_DIR)
    get_target_property(sources ${cible} SOURCES)
    set(entetes)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE chemin)
        if(chemin MATCHES "\\.h$")
            list(APPEND entetes ${chemin})
        elseif(chemin MATCHES "\\.cpp$")
            string(REGEX REPLACE "\\.cpp$" ".h" voisin "${chemin}")
            list(APPEND entetes ${voisin})
        endif()
    endforeach()
    foreach(entete IN LISTS entetes)
        if(EXISTS ${entete})
            file(STRINGS ${entete} classes REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
            if(classes)
                return()
            endif()
        endif()
    endforeach()
    get_target_property(dossier ${cible} AUTOGEN_BUILD_DIR)
    if(NOT dossier)
        get_target_property(binaire ${cible} BINARY_DIR)
        set(dossier ${binaire}/${cible}_autogen)
    endif()
    set_source_files_properties(${dossier}/mocs_compilation.cpp TARGET_DIRECTORY ${cible}
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# irokan_precompiler(DIR): every target of DIR and of the directories below.
function(irokan_precompiler dossier)
    irokan_cibles(${dossier} cibles)
    set(groupes)
    foreach(cible IN LISTS cibles)
        irokan_entetes(${cible} entetes cle nombre)
        if(NOT entetes)
            continue()
        endif()
        string(MD5 groupe "${cle}")
        if(NOT groupe IN_LIST groupes)
            list(APPEND groupes ${groupe})
            set(membres_${groupe})
            set(sources_${groupe} 0)
            set(entetes_${groupe} ${entetes})
        endif()
        list(APPEND membres_${groupe} ${cible})
        irokan_moc_sans_entete(${cible})
        math(EXPR sources_${groupe} "${sources_${groupe}} + ${nombre}")
    endforeach()
    set(numero 0)
    foreach(groupe IN LISTS groupes)
        list(LENGTH membres_${groupe} taille)
        # A header costs about two files' parsing to make: made for one
        # target of two files or more, as for a library, and shared by a
        # group of three files or more.
        if(sources_${groupe} LESS 2 OR (taille GREATER 1 AND sources_${groupe} LESS 3))
            continue()
        elseif(taille EQUAL 1)
            target_precompile_headers(${membres_${groupe}} PRIVATE ${entetes_${groupe}})
            continue()
        endif()
        # The group's header is made by an object library of one empty file
        # with the first member's links, so with the same flags: the members
        # wait for that header only, not for one of them to be built whole.
        list(GET membres_${groupe} 0 premier)
        math(EXPR numero "${numero} + 1")
        set(proprietaire irokan_entetes_${numero})
        set(vide ${CMAKE_BINARY_DIR}/${proprietaire}.cpp)
        file(GENERATE OUTPUT ${vide} CONTENT "// The precompiled header of a group of targets.\n")
        add_library(${proprietaire} OBJECT ${vide})
        get_target_property(liens ${premier} LINK_LIBRARIES)
        target_link_libraries(${proprietaire} PRIVATE ${liens})
        set_target_properties(${proprietaire} PROPERTIES AUTOMOC OFF)
        target_precompile_headers(${proprietaire} PRIVATE ${entetes_${groupe}})
        foreach(membre IN LISTS membres_${groupe})
            target_precompile_headers(${membre} REUSE_FROM ${proprietaire})
        endforeach()
    endforeach()
endfunction()
