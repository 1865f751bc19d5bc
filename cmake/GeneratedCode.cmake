# The C++ Qt's generators write (moc's, and qmlcachegen's for the views) is
# Qt's, as are the warnings only optimisation finds in it. A tree built once
# only for its checks (test.sh: GCC's warnings, the benchmarks' links, the
# start-up libraries) compiles it unoptimised, in about half the processor
# time, after precompiled headers of its own: the program's are optimised and
# so would not fit.
option(LARKSPIRE_OPTIMISE_GENERATED_CODE "Optimise the C++ of moc and qmlcachegen" ON)
if(NOT LARKSPIRE_OPTIMISE_GENERATED_CODE)
  larkspire_add_pch_host(larkspire_pch_generated ProgramHeaders.h)
  if(TARGET larkspire_pch_generated)
    target_compile_options(larkspire_pch_generated PRIVATE -O0)
  endif()
endif()

# larkspire_compile_generated_code(<target> <sources>...): the sources, generated
# C++ of the target, are compiled as the option chose.
function(larkspire_compile_generated_code target)
  if(LARKSPIRE_OPTIMISE_GENERATED_CODE OR NOT ARGN)
    return()
  endif()
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -O0)
  get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(NOT reused)
    return()
  endif()
  # Units of a target that uses the program's headers take the unoptimised ones instead.
  set(pch_dir "${CMAKE_BINARY_DIR}/CMakeFiles/larkspire_pch_generated.dir")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(pch "${pch_dir}/cmake_pch.hxx.pch")
    set(use_pch -include-pch "${pch}")
  else()
    set(pch "${pch_dir}/cmake_pch.hxx.gch")
    set(use_pch -include "${pch_dir}/cmake_pch.hxx")
  endif()
  set_property(SOURCE ${ARGN} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Winvalid-pch ${use_pch})
  set_property(SOURCE ${ARGN} APPEND PROPERTY OBJECT_DEPENDS "${pch}")
  add_dependencies(${target} larkspire_pch_generated)
endfunction()

# moc's unit of the target.
function(larkspire_compile_moc_code target)
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    get_target_property(binary_dir ${target} BINARY_DIR)
    larkspire_compile_generated_code(${target} "${binary_dir}/${target}_autogen/mocs_compilation.cpp")
  endif()
endfunction()
