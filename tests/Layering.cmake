# Checks the direction of the includes between the source folders: cmake -DSOURCE_DIR=<src> -P
# Layering.cmake. Fails, naming the file and the header, when a folder includes one above it.
#
# The ground floor (core and draw) includes nothing but itself; the windows' shared widgets
# (core/ui) include nothing but the ground floor; nothing includes the composition root (app).
# Above the ground floor each subsystem has a floor among the engine folders and one among the
# window folders (ui/); a folder includes only folders on lower floors. A window folder may
# include any engine folder: the windows sit above the whole engine.

cmake_minimum_required(VERSION 3.25)

# Engine floors, lowest first.
set(engine_floors design analysis settings results checks input storage cad study)
# Window floors, lowest first: the results window holds the verifications' tab.
set(window_floors design/ui checks/ui settings/ui input/ui results/ui cad/ui study/ui)

# No include runs against the direction: the database layer sits on the ground floor (core,
# platform part) and printing, which saves the project first, in storage.
set(known_exceptions "")

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# The folder a source path or an include belongs to: "core", "core/ui", "input", "input/ui"...
function(folder_of path out)
    string(REGEX MATCH "^[^/]+" top "${path}")
    if(path MATCHES "^[^/]+/ui/")
        set(top "${top}/ui")
    elseif(path MATCHES "^cad/app/")
        set(top "cad/app")
    endif()
    set(${out} "${top}" PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
    folder_of("${source}" from)
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        folder_of("${header}" to)
        if(to STREQUAL from)
            continue()
        endif()
        set(allowed FALSE)
        if(from STREQUAL "core" OR from STREQUAL "draw")
            if(to STREQUAL "core" OR to STREQUAL "draw")
                set(allowed TRUE)
            endif()
        elseif(from STREQUAL "core/ui")
            if(to STREQUAL "core" OR to STREQUAL "draw")
                set(allowed TRUE)
            endif()
        elseif(to STREQUAL "app")
            set(allowed FALSE)
        elseif(from STREQUAL "app" OR from STREQUAL "cli" OR from STREQUAL "cad/app")
            # The programs stand on everything below them (the drawing platform on the engine
            # and the platform layer only: its target links no window of the application).
            if(NOT (from STREQUAL "cad/app" AND to MATCHES "/ui$"))
                set(allowed TRUE)
            endif()
        elseif(to STREQUAL "core" OR to STREQUAL "draw" OR to STREQUAL "core/ui")
            set(allowed TRUE)
        else()
            list(FIND engine_floors "${from}" from_engine)
            list(FIND engine_floors "${to}" to_engine)
            list(FIND window_floors "${from}" from_window)
            list(FIND window_floors "${to}" to_window)
            if(from_engine GREATER -1 AND to_engine GREATER -1
                    AND to_engine LESS from_engine)
                set(allowed TRUE)
            elseif(from_window GREATER -1 AND to_engine GREATER -1)
                set(allowed TRUE)
            elseif(from_window GREATER -1 AND to_window GREATER -1
                    AND to_window LESS from_window)
                set(allowed TRUE)
            endif()
        endif()
        if(NOT allowed)
            if("${source}>${to}" IN_LIST known_exceptions)
                continue()
            endif()
            string(APPEND violations "\n  ${source} includes ${header} (${from} -> ${to})")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes against the direction of the floors:${violations}")
endif()
list(LENGTH sources count)
message(STATUS "Include directions hold in all ${count} sources")
