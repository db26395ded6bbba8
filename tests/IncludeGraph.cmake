# Checks the include graph of the library folders: run as
#   cmake -DROOT=<source folder> -P IncludeGraph.cmake
# Each folder includes only from itself and the folders below it, bottom up
#   platform < platform/ui < util < geometry < items3d < model < render < windows < app
# and only platform/ includes Qt, EGL, FFmpeg and POSIX headers. Fails listing every edge
# that breaks.
cmake_minimum_required(VERSION 3.25)

set(layers platform platform/ui util geometry items3d model render windows app)
# Headers of the system below that only our own layer may use.
set(platform_only_headers
    "Q[A-Za-z]*(/.*)?" "Qt[A-Za-z]*/.*" "EGL/.*" "libav[a-z]*/.*" "libswscale/.*"
    "unistd\\.h" "sys/.*" "fcntl\\.h" "dirent\\.h" "pthread\\.h")

# The layer of a path relative to ROOT (platform/ui/X -> platform/ui); empty when none.
function(layer_of path out)
    set(found "")
    foreach(layer ${layers})
        if(path MATCHES "^${layer}/")
            set(found ${layer}) # the longest match wins, and platform/ui follows platform
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

set(broken "")
foreach(folder platform util geometry items3d model render windows app)
    file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(file ${files})
        file(RELATIVE_PATH relative ${ROOT} ${file})
        layer_of(${relative} from)
        list(FIND layers ${from} from_rank)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line ${includes})
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                layer_of(${CMAKE_MATCH_1} to)
                if(to)
                    list(FIND layers ${to} to_rank)
                    if(to_rank GREATER from_rank)
                        list(APPEND broken "${relative}: ${from} includes ${to} above it: ${line}")
                    endif()
                endif()
            elseif(NOT from MATCHES "^platform" AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
                set(header ${CMAKE_MATCH_1})
                foreach(pattern ${platform_only_headers})
                    if(header MATCHES "^${pattern}$")
                        list(APPEND broken "${relative}: only platform/ includes <${header}>")
                    endif()
                endforeach()
            endif()
        endforeach()
    endforeach()
endforeach()

if(broken)
    list(JOIN broken "\n" report)
    message(FATAL_ERROR "Include edges the layers do not allow:\n${report}")
endif()
message(STATUS "Include graph: every edge goes down")
