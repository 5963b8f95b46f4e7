# A build with nothing changed does nothing, also when it is configured again first (as the
# build script does): a small project of the build's own functions, with a folder that has
# sources and one that has none, is configured and built, then configured again; the build
# must then have no work to do.
#   cmake -DKORU_CMAKE=<Koru.cmake> -DPASTA=<scratch folder> -DGERADOR=<generator> -P this file
file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${PASTA}/src/cheia ${PASTA}/src/vazia)
file(WRITE ${PASTA}/src/cheia/a.cpp "int a() { return 1; }\n")
file(WRITE ${PASTA}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Vazia LANGUAGES CXX)
include(${KORU_CMAKE})
koru_library(cheia \${CMAKE_SOURCE_DIR}/src/cheia)
koru_library(vazia \${CMAKE_SOURCE_DIR}/src/vazia)
")

function(roda)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${PASTA} RESULT_VARIABLE _r OUTPUT_VARIABLE _o ERROR_VARIABLE _e)
  if(NOT _r EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${_o}${_e}")
  endif()
  set(saida "${_o}" PARENT_SCOPE)
endfunction()

roda(${CMAKE_COMMAND} -S . -B build -G ${GERADOR})
roda(${CMAKE_COMMAND} --build build)
roda(${CMAKE_COMMAND} -S . -B build -G ${GERADOR})
roda(${CMAKE_COMMAND} --build build --verbose)
if(NOT saida MATCHES "no work to do")
  message(FATAL_ERROR "the build after a configure with nothing changed did work:\n${saida}")
endif()
file(REMOVE_RECURSE ${PASTA})
