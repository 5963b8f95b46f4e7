# Writes a generated file only when its content changes, so that a configure with nothing
# changed leaves the build with nothing to do. changed is set to TRUE or FALSE.
function(koru_write_if_changed path content changed)
  set(_old "")
  if(EXISTS ${path})
    file(READ ${path} _old)
  endif()
  if(_old STREQUAL "${content}")
    set(${changed} FALSE PARENT_SCOPE)
  else()
    file(WRITE ${path} "${content}")
    set(${changed} TRUE PARENT_SCOPE)
  endif()
endfunction()

# When a folder gains or loses a file, moc must look at its headers again; the autogen step
# of this CMake only reruns when its stamp is gone, so the stamp goes when the list changes.
function(koru_autogen_follows_glob name sources)
  koru_write_if_changed(${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt "${sources}" _changed)
  if(_changed)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# One static library per source folder. Sources are picked up from the folder itself,
# so adding a file needs no change to the build.
function(koru_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _src)
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    koru_write_if_changed(${_stub} "// no sources yet\n" _changed)
    set(_src ${_stub})
  endif()
  add_library(${name} STATIC ${_src})
  koru_autogen_follows_glob(${name} "${_src}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest program per test folder, built from every .cpp in it.
function(koru_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  koru_autogen_follows_glob(${name} "${_src}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} koru_test_support GTest::gtest GTest::gmock)
  # Tests of translated texts read the catalogues that the build compiles.
  target_compile_definitions(${name} PRIVATE KORU_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    KORU_LOCALE_DIR="${KORU_LOCALE_DIR}")
  add_dependencies(${name} koru_catalogues)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()
