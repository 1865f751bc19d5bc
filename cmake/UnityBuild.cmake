# Unity builds: each target's sources are compiled in batches, one translation
# unit a batch, so that Qt's and GoogleTest's headers are parsed, and their
# inline code compiled, once a batch instead of once a file.
#
# Xlib's headers define macros named like ordinary words (None, Bool, Status,
# KeyPress, Cursor), which break any header a later file of the batch includes.
# A source that includes Xlib, directly or through one of the project's headers,
# is therefore compiled on its own (larkspire_keep_xlib_users_apart).

option(LARKSPIRE_UNITY_BUILD "Compile each target's sources in batches" ON)
# Larger batches compile a tree from scratch in far less processor time (each
# batch instantiates the same templates and inline code once), smaller ones
# recompile less after an edit.
set(LARKSPIRE_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in one unity batch")
if(LARKSPIRE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${LARKSPIRE_UNITY_BATCH_SIZE})
  # GCC warns of a class whose base lives in an anonymous namespace when the
  # class is defined in an included file, since a header included by two
  # translation units would define it twice. A batch includes each source file
  # exactly once, so for the sources it holds the warning never applies. Clang
  # has no such warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# The project's own headers that pull in Xlib, directly or through another of
# them, as include paths relative to the folder they are included from
# ("Platform/Linux/X11Connection.h", "Support/ScreenPixels.h").
function(larkspire_find_xlib_headers out_var)
  file(GLOB_RECURSE headers LIST_DIRECTORIES false RELATIVE "${PROJECT_SOURCE_DIR}"
       "${PROJECT_SOURCE_DIR}/*.h")
  list(FILTER headers EXCLUDE REGEX "^build")
  set(pulling)
  set(remaining)
  foreach(header IN LISTS headers)
    file(STRINGS "${PROJECT_SOURCE_DIR}/${header}" includes REGEX "^#[ \t]*include")
    string(REGEX MATCH "#[ \t]*include[ \t]*<(X11/|xcb/|xkbcommon/)" direct "${includes}")
    if(direct)
      list(APPEND pulling "${header}")
    else()
      string(MAKE_C_IDENTIFIER "${header}" key)
      set(includes_${key} "${includes}")
      list(APPEND remaining "${header}")
    endif()
  endforeach()
  # Until no header joins: one that includes a header already known to pull Xlib.
  set(grew TRUE)
  while(grew)
    set(grew FALSE)
    set(still)
    foreach(header IN LISTS remaining)
      string(MAKE_C_IDENTIFIER "${header}" key)
      larkspire_includes_any("${includes_${key}}" "${pulling}" found)
      if(found)
        list(APPEND pulling "${header}")
        set(grew TRUE)
      else()
        list(APPEND still "${header}")
      endif()
    endforeach()
    set(remaining ${still})
  endwhile()
  set(${out_var} ${pulling} PARENT_SCOPE)
endfunction()

# Whether one of the include lines names one of the headers (by the end of its path).
function(larkspire_includes_any include_lines headers out_var)
  set(${out_var} FALSE PARENT_SCOPE)
  foreach(line IN LISTS include_lines)
    string(REGEX MATCH "\"([^\"]+)\"" quoted "${line}")
    if(NOT quoted)
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    foreach(header IN LISTS headers)
      string(LENGTH "${header}" header_length)
      string(LENGTH "${included}" included_length)
      if(header_length LESS included_length)
        continue()
      endif()
      math(EXPR start "${header_length} - ${included_length}")
      string(SUBSTRING "${header}" ${start} -1 tail)
      math(EXPR before "${start} - 1")
      set(boundary "/")
      if(start GREATER 0)
        string(SUBSTRING "${header}" ${before} 1 boundary)
      endif()
      if(tail STREQUAL included AND boundary STREQUAL "/")
        set(${out_var} TRUE PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
endfunction()

function(larkspire_keep_xlib_users_apart target)
  if(NOT LARKSPIRE_UNITY_BUILD)
    return()
  endif()
  get_property(xlib_headers GLOBAL PROPERTY LARKSPIRE_XLIB_HEADERS)
  get_property(scanned GLOBAL PROPERTY LARKSPIRE_XLIB_HEADERS_SCANNED)
  if(NOT scanned)
    larkspire_find_xlib_headers(xlib_headers)
    set_property(GLOBAL PROPERTY LARKSPIRE_XLIB_HEADERS "${xlib_headers}")
    set_property(GLOBAL PROPERTY LARKSPIRE_XLIB_HEADERS_SCANNED TRUE)
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    if(NOT EXISTS "${source}")
      continue()
    endif()
    file(STRINGS "${source}" includes REGEX "^#[ \t]*include")
    string(REGEX MATCH "#[ \t]*include[ \t]*<(X11/|xcb/|xkbcommon/)" direct "${includes}")
    set(found FALSE)
    if(NOT direct)
      larkspire_includes_any("${includes}" "${xlib_headers}" found)
    endif()
    if(direct OR found)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The C++ that qmlcachegen writes for a module's bindings declares lambdas whose
# parameters shadow the enclosing function's. Each view's file would otherwise
# be a translation unit of its own, parsing Qt's QML engine headers once a view:
# in unity builds they are compiled in batches instead, each batch a generated
# file that includes its views' files after switching -Wshadow off, so the
# folder's own sources keep every warning. Without unity builds each view's
# file is compiled alone, without -Wshadow.
#
# Qt builds the loader of those compiled views with the module's compile
# options, Qt 6.4 as a target of its own, Qt 6.8 among the module's sources; its
# lookup through a Q_GLOBAL_STATIC trips -Wnull-dereference, which is Qt's to
# mend, so the loader goes without it.
function(larkspire_quiet_generated_qml_code target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "/\\.rcc/qmlcache/.*\\.cpp$")
  set(loaders ${sources})
  list(FILTER loaders INCLUDE REGEX "_qmlcache_loader\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "_qmlcache_loader\\.cpp$")
  if(loaders)
    set_source_files_properties(${loaders} PROPERTIES COMPILE_OPTIONS -Wno-null-dereference)
  endif()
  if(sources AND LARKSPIRE_UNITY_BUILD)
    larkspire_batch_generated_qml_code(${target} ${sources})
  elseif(sources)
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -Wno-shadow)
    larkspire_compile_generated_code(${target} ${sources})
  endif()
  # A module without views has no loader.
  if(TARGET ${target}_qmlcache)
    target_compile_options(${target}_qmlcache PRIVATE -Wno-null-dereference)
  endif()
endfunction()

# The views' files stay sources of the target, so that they are generated before
# its objects compile, but only the batches that include them are compiled. A
# batch names its views relative to itself, so that the compiler cache finds it
# the same in every checkout.
function(larkspire_batch_generated_qml_code target)
  set(views ${ARGN})
  set_source_files_properties(${views} PROPERTIES HEADER_FILE_ONLY ON)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir "${binary_dir}/.rcc/qmlbatch")
  list(LENGTH views count)
  set(index 0)
  set(start 0)
  while(start LESS count)
    list(SUBLIST views ${start} ${CMAKE_UNITY_BUILD_BATCH_SIZE} batch)
    set(content "// Generated by the build: the ahead-of-time compiled views below in one translation unit.\n")
    string(APPEND content "#pragma GCC diagnostic ignored \"-Wshadow\"\n")
    foreach(view IN LISTS batch)
      file(RELATIVE_PATH relative "${batch_dir}" "${view}")
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file "${batch_dir}/${target}_views_${index}.cpp")
    file(GENERATE OUTPUT "${batch_file}" CONTENT "${content}")
    set_source_files_properties("${batch_file}" PROPERTIES GENERATED ON SKIP_AUTOGEN ON
        SKIP_UNITY_BUILD_INCLUSION ON)
    larkspire_compile_generated_code(${target} "${batch_file}")
    target_sources(${target} PRIVATE "${batch_file}")
    math(EXPR index "${index} + 1")
    math(EXPR start "${start} + ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
  endwhile()
endfunction()
