# Fails when a file of one layer includes what that layer may not see.
#
# cmake -DFOLDER=<the layer's folder> -DALLOWED=<itself and the layers below, comma-separated> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

cmake_path(GET FOLDER FILENAME layer)
string(REPLACE "," ";" allowed "${ALLOWED}")

# The C++ standard headers have no extension; these are the only other headers that a layer outside platform may use.
set(libraries_video "GL/gl.h" "GL/glext.h" "png.h" "jpeglib.h" "jerror.h")
set(libraries_sound "mikmod.h")
set(gl_layers video effects render)

file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include ")
    foreach(line IN LISTS includes)
        if(line MATCHES "\"([^/\"]*)")
            if(NOT CMAKE_MATCH_1 IN_LIST allowed)
                message(SEND_ERROR "${file}: ${layer} does not build on this: ${line}")
            endif()
        elseif(line MATCHES "<(.*\\.h)>")
            if(NOT layer STREQUAL "platform" AND NOT CMAKE_MATCH_1 IN_LIST libraries_${layer})
                message(SEND_ERROR "${file}: system headers belong in platform: ${line}")
            endif()
        endif()
    endforeach()

    file(STRINGS ${file} gl_calls REGEX "[^A-Za-z0-9_]gl[A-Z][A-Za-z0-9]*\\(")
    if(gl_calls AND NOT layer IN_LIST gl_layers)
        message(SEND_ERROR "${file}: ${layer} calls OpenGL; it must draw through video")
    endif()
endforeach()
