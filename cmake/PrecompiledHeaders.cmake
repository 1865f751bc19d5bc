# Precompiled headers. Nearly every translation unit parses the same Qt and
# standard headers, seconds of work each time; the headers listed in
# cmake/PrecompiledHeaders/ are compiled once per build tree instead: one for
# the program's code (its optimisation, which the benchmarks share) and one for
# the tests' (unoptimised, with GoogleTest's headers first), each built by a host
# target of its own and reused by every target of its kind.
#
# GCC takes a precompiled header only where every macro it was made with is
# defined the same way (-Wpedantic among them), and each Qt module's target
# defines its own QT_<MODULE>_LIB: the hosts therefore take the other modules'
# include folders without linking them, link only Qt Core, which every user of
# the headers links, and have the program's warnings and definitions. A header
# that cannot be used is reported (-Winvalid-pch), which fails the build as any
# warning does.
option(LARKSPIRE_PRECOMPILED_HEADERS "Compile the common headers once per build tree" ON)

# GLib's and GStreamer's flags (through pkg-config) compile with -pthread, which
# defines _REENTRANT; every target does, so that one header serves them all.
if(LARKSPIRE_PRECOMPILED_HEADERS)
  add_compile_options(-pthread)
endif()

# A precompiled header serves only units compiled as position-independent as it
# was (-fPIC, -fPIE or neither). Qt 6.4 puts -fPIC into every user's options;
# where Qt leaves it out (Qt 6.8), a shared library (an on-demand module, an area
# of the tests' tree) is PIC and the rest PIE, so the hosts and every user of
# their headers are compiled with -fPIC, as Qt 6.4 compiles them.
function(larkspire_compile_position_independent target)
  get_target_property(qt_core_options Qt6::Core INTERFACE_COMPILE_OPTIONS)
  if(NOT "-fPIC" IN_LIST qt_core_options)
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
endfunction()

set(LARKSPIRE_PCH_MODULES Core Gui Qml QmlIntegration QmlModels Quick DBus Network OpenGL)

# larkspire_add_pch_host(<host> <header in cmake/PrecompiledHeaders> [<libraries>...])
function(larkspire_add_pch_host host header)
  if(NOT LARKSPIRE_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(${host} OBJECT "${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders/Host.cpp")
  foreach(module IN LISTS LARKSPIRE_PCH_MODULES)
    target_include_directories(${host} SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_link_libraries(${host} PRIVATE Qt6::Core ${ARGN})
  set_target_properties(${host} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  target_compile_options(${host} PRIVATE ${LARKSPIRE_WARNINGS})
  larkspire_compile_position_independent(${host})
  larkspire_apply_definitions_and_sanitizers(${host})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang writes the header's own time into it by default; without it, a header
    # the compiler cache hands back serves as one just compiled.
    target_compile_options(${host} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_precompile_headers(${host} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders/${header}")
endfunction()

# Whether the target is compiled as the precompiled headers were: it links Qt
# or one of the program's libraries, and no library that changes the compiler's
# own macros (OpenMP defines _OPENMP).
function(larkspire_compiles_like_the_headers target out_var)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(links_qt FALSE)
  foreach(library IN LISTS libraries)
    if(library MATCHES "^OpenMP::")
      set(${out_var} FALSE PARENT_SCOPE)
      return()
    endif()
    if(library MATCHES "^(Qt6::|larkspire)")
      set(links_qt TRUE)
    endif()
  endforeach()
  set(${out_var} ${links_qt} PARENT_SCOPE)
endfunction()

# larkspire_use_precompiled_headers(<target> <host>): the target's sources are
# compiled after the host's headers.
function(larkspire_use_precompiled_headers target host)
  if(NOT LARKSPIRE_PRECOMPILED_HEADERS OR NOT TARGET ${host})
    return()
  endif()
  larkspire_compiles_like_the_headers(${target} alike)
  if(NOT alike)
    return()
  endif()
  larkspire_compile_position_independent(${target})
  set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${host})
  add_dependencies(${target} ${host})
endfunction()
