# kestrune_layer(name [BUILDS_ON layer...] [LIBRARIES target...])
#
# Makes the static library of src/<name> and records, in KESTRUNE_LAYERS and KESTRUNE_BELOW_<name>, the order that
# cmake/CheckLayers.cmake holds the includes to.
function(kestrune_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "BUILDS_ON;LIBRARIES")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC src)
        target_link_libraries(${name} PUBLIC ${layer_BUILDS_ON} PRIVATE ${layer_LIBRARIES})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE src)
        target_link_libraries(${name} INTERFACE ${layer_BUILDS_ON})
    endif()

    set(below ${layer_BUILDS_ON})
    foreach(lower IN LISTS layer_BUILDS_ON)
        list(APPEND below ${KESTRUNE_BELOW_${lower}})
    endforeach()
    list(REMOVE_DUPLICATES below)
    set(KESTRUNE_BELOW_${name} ${below} PARENT_SCOPE)
    set(KESTRUNE_LAYERS ${KESTRUNE_LAYERS} ${name} PARENT_SCOPE)
endfunction()
