# Build helpers shared by the directories.

set(VORKEL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
  # GoogleTest itself is not instrumented; its classes would trip the vptr check.
  -fno-sanitize=vptr)

# vorkel_side_library(NAME SIDE lib|ui [SANITIZE] SOURCES ... [LIBS ...])
# A static library of shared or side code, built for one side.  The library
# side is position independent with hidden symbols, so that it can go into
# libvorkelgl without exporting anything.
function(vorkel_side_library name)
  cmake_parse_arguments(A "SANITIZE" "SIDE" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/shared ${CMAKE_BINARY_DIR}/shared ${A_INCLUDES})
  if(A_SIDE STREQUAL "lib")
    target_compile_definitions(${name} PUBLIC OGLD_SIDE_LIB=1)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti)
  elseif(A_SIDE STREQUAL "ui")
    target_compile_definitions(${name} PUBLIC OGLD_SIDE_UI=1)
  else()
    message(FATAL_ERROR "vorkel_side_library ${name}: SIDE must be lib or ui")
  endif()
  if(A_SANITIZE)
    target_compile_options(${name} PUBLIC ${VORKEL_SANITIZE_FLAGS})
    target_link_options(${name} PUBLIC ${VORKEL_SANITIZE_FLAGS})
  endif()
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()
