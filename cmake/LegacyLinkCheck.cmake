# Nothing in the client depends on the legacy module: only its test executable and its benchmark may link it.
# client_check_legacy_links() runs at the end of the configuration and fails it, naming each other target that
# links client::legacy (or legacy) directly, privately or in its link interface.

set(CLIENT_LEGACY_LINKERS tests_legacy legacy_bench)

function(_client_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        _client_targets_below(${subdir} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(client_check_legacy_links)
    _client_targets_below(${CMAKE_SOURCE_DIR} targets)
    set(offenders)
    foreach(target ${targets})
        if(target STREQUAL "legacy" OR target IN_LIST CLIENT_LEGACY_LINKERS)
            continue()
        endif()
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(libraries ${target} ${property})
            if(NOT libraries)
                continue()
            endif()
            foreach(library ${libraries})
                # Plain names and names inside generator expressions such as $<LINK_ONLY:client::legacy>.
                if(library MATCHES "(^|[<:,])legacy($|[>,])")
                    list(APPEND offenders ${target})
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(offenders)
        list(REMOVE_DUPLICATES offenders)
        list(JOIN offenders ", " names)
        list(JOIN CLIENT_LEGACY_LINKERS " and " allowed)
        message(FATAL_ERROR "client::legacy is linked by ${names}: nothing but ${allowed} may link "
                            "the legacy module")
    endif()
endfunction()
