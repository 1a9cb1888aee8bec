# Precompiled headers for every library and test program of more than one
# source file, chosen here from what each one links, so that a target added
# anywhere gets them without a line of its own. A Qt class's header weighs
# far more than the code of most files: parsed once per target instead of
# once per file. Single-file programs gain nothing from a header of their own.
#
# The headers of a target are the standard ones, then those of the Qt modules
# and the test frameworks that reach its compile lines; the engine, which
# links no Qt, gets no Qt header. The fuzz project builds without them.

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

function(irokan_precompiler_cible cible)
    get_target_property(type ${cible} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$")
        return()
    endif()
    get_target_property(sources ${cible} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    # The one-line file of the build's paths (cmake/chemins.cmake) is not one.
    list(FILTER sources EXCLUDE REGEX "_chemins\\.cpp$")
    list(LENGTH sources nombre)
    if(nombre LESS 2)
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
    target_precompile_headers(${cible} PRIVATE ${entetes})
endfunction()

# irokan_precompiler(DIR): every target of DIR and of the directories below.
function(irokan_precompiler dossier)
    get_property(cibles DIRECTORY ${dossier} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(cible IN LISTS cibles)
        irokan_precompiler_cible(${cible})
    endforeach()
    get_property(sous DIRECTORY ${dossier} PROPERTY SUBDIRECTORIES)
    foreach(s IN LISTS sous)
        irokan_precompiler(${s})
    endforeach()
endfunction()
