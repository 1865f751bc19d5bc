# Build helpers shared by every area.
#
# larkspire_area_library(<target> DEPENDS <libs...>)
#   One library (static, or shared with LARKSPIRE_SHARED_AREAS) from every .cpp/.h below the calling directory (excluding
#   nested areas that have their own CMakeLists.txt), plus any .qrc there.
# larkspire_gtest(<target> DEPENDS <libs...>)
#   One GoogleTest executable from every *Test.cpp below the calling directory,
#   linked with the shared test main; each test case becomes a CTest test.
# larkspire_qml_module(<target> URI <uri> DEPENDS <libs...>)
#   Like larkspire_area_library, for an area or feature with views: the library is
#   also the QML module <uri> (see below).
# larkspire_quick_test(<target> DEPENDS <libs...>)
#   One Qt Quick Test executable running every tst_*.qml below the calling directory.
# larkspire_on_demand_module(<module> LIBRARY <library> ENTRY <file> SOURCES <files...>
#                            PUBLIC <libs...> PRIVATE <libs...>)
#   A module the program loads on first use (OnDemandModule): the static library
#   <library> of SOURCES, which the tests link, and the shared module <module>.so
#   of ENTRY holding it, built beside the program.

set(LARKSPIRE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)

function(larkspire_apply_common target)
  target_compile_options(${target} PRIVATE ${LARKSPIRE_WARNINGS})
  larkspire_apply_build_settings(${target})
endfunction()

# Definitions and sanitizers without the warnings, for targets that also
# compile generated code.
function(larkspire_apply_build_settings target)
  larkspire_keep_xlib_users_apart(${target})
  larkspire_apply_definitions_and_sanitizers(${target})
  larkspire_use_precompiled_headers(${target} larkspire_pch_program)
  larkspire_compile_moc_code(${target})
endfunction()

function(larkspire_apply_definitions_and_sanitizers target)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS
      QT_USE_QSTRINGBUILDER LARKSPIRE_VERSION="${PROJECT_VERSION}")
  if(LARKSPIRE_SANITIZE)
    # Globals get no redzones: with the undefined-behaviour checks' own static data
    # they would more than double every test program, and the overflows the
    # sanitizers are here for are on the heap and the stack. The undefined-behaviour
    # checks of every pointer use (null, alignment, dynamic type) go: they took a
    # third of the tree's compile time, a null pointer still ends the test with
    # AddressSanitizer's report, and a freed object's use is AddressSanitizer's too.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set(no_global_redzones --param=asan-globals=0)
    else()
      set(no_global_redzones "SHELL:-mllvm -asan-globals=0")
    endif()
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize=null,alignment,vptr
        -fno-omit-frame-pointer -fno-sanitize-recover=undefined ${no_global_redzones})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

function(larkspire_on_demand_module module)
  cmake_parse_arguments(ARG "" "LIBRARY;ENTRY" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${ARG_LIBRARY} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_LIBRARY} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_LIBRARY} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  # Linked into a shared module.
  set_target_properties(${ARG_LIBRARY} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  larkspire_apply_common(${ARG_LIBRARY})
  add_library(${module} MODULE ${ARG_ENTRY})
  target_link_libraries(${module} PRIVATE ${ARG_LIBRARY})
  # Beside the program, where OnDemandModule::besideProgram looks for it.
  set_target_properties(${module} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/App")
  larkspire_apply_common(${module})
endfunction()

# Files of the calling directory matching the patterns, leaving out
# subdirectories that are areas of their own.
function(larkspire_glob_area out_var)
  list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS LIST_DIRECTORIES false
       "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file IN LISTS nested)
    get_filename_component(sub_dir "${list_file}" DIRECTORY)
    list(FILTER found EXCLUDE REGEX "^${sub_dir}/")
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Source files of the calling directory, leaving out subdirectories that are areas of their own.
function(larkspire_collect_sources out_var)
  larkspire_glob_area(found *.cpp *.h *.qrc)
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

function(larkspire_area_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  larkspire_collect_sources(sources)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # Nothing to compile yet: an interface target keeps the dependency graph whole.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${target} ${LARKSPIRE_AREA_LIBRARY_TYPE} ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  larkspire_apply_common(${target})
  larkspire_add_area_resources(${target})
endfunction()

# Files of an area that is no QML module are compiled in as resources under
# their source path: "qrc:/App/Resources/TrayIcon.svg". Views belong in a QML
# module (larkspire_qml_module), where they are compiled ahead of time.
function(larkspire_add_area_resources target)
  larkspire_glob_area(files *.qml *.js *.json *.svg *.png *.wav qmldir)
  if(files)
    qt_add_resources(${target} "${target}_files" PREFIX "/" BASE "${PROJECT_SOURCE_DIR}" FILES ${files})
  endif()
endfunction()

# The calling folder as the QML module <uri>, for example
#
#   larkspire_qml_module(larkspire_feature_Timer URI Larkspire.Features.Timer
#       DEPENDS larkspire_core larkspire_uikit)
#
# One library of the folder's C++ sources (nested areas left out, as for
# larkspire_area_library) whose classes marked QML_ELEMENT, QML_NAMED_ELEMENT,
# QML_SINGLETON, QML_UNCREATABLE or QML_ATTACHED are the module's C++ types. Its
# .qml and .js files are compiled ahead of time by qmlcachegen and, with its
# .json, .svg, .png and .wav files, served at "qrc:/<uri as a path>/<path in
# the folder>": "qrc:/Larkspire/Features/Timer/Views/TimerCompactView.qml".
# Views import other modules by URI ("import Larkspire.UIKit") and reach their
# own files by relative URL (Qt.resolvedUrl("Animations/star.json")).
#
# Linking the library links the module into the program; an engine finds it
# once QmlModuleImports::addTo(engine) gave it the resource root as import path.
# "<target>_qmllint" lints the views; "all_qmllint" (the test qmllint_clean)
# lints every module's (see larkspire_quiet_graphical_effects_import for Qt 6.4).
function(larkspire_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "DEPENDS" ${ARGN})
  if(NOT ARG_URI)
    message(FATAL_ERROR "larkspire_qml_module(${target}) needs a URI")
  endif()
  larkspire_collect_sources(sources)
  list(FILTER sources EXCLUDE REGEX "(/main\\.cpp|\\.qrc)$")
  larkspire_glob_area(views *.qml *.js)
  larkspire_glob_area(resources *.json *.svg *.png *.wav)
  list(TRANSFORM views REPLACE "^${CMAKE_CURRENT_SOURCE_DIR}/" "")
  list(TRANSFORM resources REPLACE "^${CMAKE_CURRENT_SOURCE_DIR}/" "")
  # The modules whose types this one's types build on, for qmllint and the
  # engine: Qt Quick and every QML module among DEPENDS.
  set(qml_dependencies QtQuick)
  foreach(dependency IN LISTS ARG_DEPENDS)
    if(TARGET ${dependency})
      get_target_property(dependency_uri ${dependency} QT_QML_MODULE_URI)
      if(dependency_uri)
        list(APPEND qml_dependencies ${dependency_uri})
      endif()
    elseif(dependency MATCHES "^larkspire_feature_(.+)$")
      # A feature folder added after this one: its URI follows from its name.
      list(APPEND qml_dependencies Larkspire.Features.${CMAKE_MATCH_1})
    endif()
  endforeach()
  qt_add_library(${target} ${LARKSPIRE_AREA_LIBRARY_TYPE})
  # No plugin: the library registers its module's types as the program
  # starts, so the engine's loader thread imports the module by itself. A
  # plugin would have it wait for the main thread to set the module up, which
  # the main thread does only between its own start-up steps. The modules lie
  # under the resource root, which Qt 6.4 takes by default and Qt 6.8 only
  # where it is named.
  # Views in folders of their own get no qmldir file of their own there, as Qt
  # 6.4, which has no such policy, builds them.
  if(QT_KNOWN_POLICY_QTP0004)
    qt_policy(SET QTP0004 OLD)
  endif()
  qt_add_qml_module(${target} URI ${ARG_URI} VERSION 1.0 RESOURCE_PREFIX / DEPENDENCIES ${qml_dependencies}
      SOURCES ${sources} QML_FILES ${views} RESOURCES ${resources} NO_PLUGIN OUTPUT_TARGETS generated_targets)
  # The views' own text is served beside their compiled form and read only
  # where that form does not fit the Qt that runs it. Its resource data gets a
  # name of its own, so that the program's link can lay it apart from the
  # resources start-up reads (App/CMakeLists.txt).
  foreach(generated IN LISTS generated_targets)
    get_target_property(generated_sources ${generated} SOURCES)
    if(generated_sources MATCHES "_raw_qml_[0-9]+\\.cpp")
      target_compile_definitions(${generated} PRIVATE qt_resource_data=qt_raw_qml_resource_data)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} Qt6::Qml Qt6::Quick)
  if(NOT LARKSPIRE_SHARED_AREAS)
    # A static library's registration is linked only where something needs
    # it: whoever links the library needs it. The linker knows the C++
    # function "void qml_register_types_<URI>()" by its mangled name.
    string(REPLACE "." "_" registration "qml_register_types_${ARG_URI}")
    string(LENGTH "${registration}" registration_length)
    target_link_options(${target} INTERFACE "LINKER:--undefined=_Z${registration_length}${registration}v")
  endif()
  larkspire_apply_common(${target})
  larkspire_quiet_generated_qml_code(${target})
  if(Qt6_VERSION VERSION_LESS 6.5)
    larkspire_quiet_graphical_effects_import(${target} "${views}")
  endif()
endfunction()

# Debian 12's Qt 6.4 ships Qt5Compat.GraphicalEffects without the type
# description of its private module, so qmllint warns at every import of it
# (Qt 6.8's package has it). qmllint reads its settings beside the files it
# lints, so the views of a module that imports it are linted where Qt copied
# them into the build tree, beside settings that switch that warning off.
function(larkspire_quiet_graphical_effects_import target views)
  set(imports_effects FALSE)
  foreach(view IN LISTS views)
    file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${view}" effects_import REGEX "^import Qt5Compat\\.GraphicalEffects")
    if(effects_import)
      set(imports_effects TRUE)
    endif()
  endforeach()
  get_target_property(lint_files ${target} QT_QML_LINT_FILES)
  if(NOT imports_effects OR NOT lint_files)
    return()
  endif()
  get_target_property(output_dir ${target} QT_QML_MODULE_OUTPUT_DIRECTORY)
  list(TRANSFORM lint_files REPLACE "^${CMAKE_CURRENT_SOURCE_DIR}/" "${output_dir}/")
  set_target_properties(${target} PROPERTIES QT_QML_LINT_FILES "${lint_files}")
  file(WRITE "${output_dir}/.qmllint.ini" "[Warnings]\nImportFailure=disable\n")
endfunction()

# Test code is compiled in the normal tree without optimisation and with line
# tables only, as in the sanitizer tree: that halves its compile time, and the
# program's own code it tests keeps the tree's full settings.
function(larkspire_apply_test_code_settings target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0 ${LARKSPIRE_OPTIMISED_DEBUG_INFO}>)
  larkspire_use_precompiled_headers(${target} larkspire_pch_tests)
endfunction()

# The fixtures every test requires: the record of the invoking home and
# temporary folder before the run, compared after it (tests/CMakeLists.txt).
set(LARKSPIRE_TEST_FIXTURES untouched_folders)

# One GoogleTest executable from the sources below the calling directory and
# the given entry library of tests/ (larkspire_test_main or
# larkspire_display_test_main), which sets the environment the tests run in; each test case becomes a CTest test
# (DISPLAY_SLOT: it holds one of the test session's display slots while it runs; RESOURCE_LOCK: never beside another
# test holding the same lock).
function(larkspire_add_gtest_executable target)
  cmake_parse_arguments(ARG "DISPLAY_SLOT" "MAIN;RESOURCE_LOCK" "DEPENDS" ${ARGN})
  larkspire_collect_sources(sources)
  list(FILTER sources EXCLUDE REGEX "\\.qrc$")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_MAIN} larkspire_test_support ${ARG_DEPENDS})
  larkspire_apply_common(${target})
  larkspire_apply_test_code_settings(${target})
  # Test files may say "using namespace larkspire;", after which "testing" also
  # names larkspire::testing; GoogleTest's headers, parsed later in the same
  # batch, would find it ambiguous, so they come first in every batch (the
  # tests' precompiled headers begin with them).
  if(NOT LARKSPIRE_PRECOMPILED_HEADERS)
    target_compile_options(${target} PRIVATE -include gmock/gmock.h)
  endif()
  set(resources)
  set(filter)
  if(ARG_DISPLAY_SLOT)
    set(resources RESOURCE_GROUPS display:1)
    # Suites named "…SoftwareOnly…" test the software renderer's own paths: they run only as "software/<case>".
    set(filter TEST_FILTER "-*SoftwareOnly*")
  endif()
  if(ARG_RESOURCE_LOCK)
    list(APPEND resources RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${filter}
      PROPERTIES ${resources} TIMEOUT 120 FIXTURES_REQUIRED ${LARKSPIRE_TEST_FIXTURES})
endfunction()

# A test that reaches the keyring as the program does, through the keychain module, which it finds at
# LARKSPIRE_KEYCHAIN_MODULE: the module lies beside the program, not beside the test.
function(larkspire_test_loads_keychain_module target)
  add_dependencies(${target} larkspire-keychain)
  target_compile_definitions(${target} PRIVATE LARKSPIRE_KEYCHAIN_MODULE="$<TARGET_FILE:larkspire-keychain>")
endfunction()

function(larkspire_gtest target)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "DEPENDS" ${ARGN})
  larkspire_add_gtest_executable(${target} MAIN larkspire_test_main DEPENDS ${ARG_DEPENDS} RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
endfunction()

function(larkspire_quick_test target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;IMPORT_PATHS" ${ARGN})
  file(GLOB_RECURSE qml_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.qml")
  if(NOT qml_tests)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE larkspire_test_support Qt6::QuickTest Qt6::Quick ${ARG_DEPENDS})
  target_compile_definitions(${target} PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  larkspire_apply_common(${target})
  larkspire_apply_test_code_settings(${target})
  larkspire_use_precompiled_headers(${target} larkspire_pch_quick_tests)
  add_test(NAME ${target} COMMAND ${target} -input ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LARKSPIRE_UNIT_TESTS=1" TIMEOUT 300
      FIXTURES_REQUIRED ${LARKSPIRE_TEST_FIXTURES})
endfunction()

# larkspire_display_gtest(<target> DEPENDS <libs...> [SOFTWARE_RENDERER <gtest filter>])
#   Like larkspire_gtest, for tests that need a real X display: the test main
#   points DISPLAY at LARKSPIRE_TEST_DISPLAY and starts Qt on xcb (tests skip
#   when it is unset). The tests move the pointer, so each holds a display slot of the test session of its own
#   (tests/Support/display-slots.json), a display, bus and home no other test uses while it runs.
#   The cases SOFTWARE_RENDERER matches run a second time as "software/<case>",
#   drawn by Qt Quick's software renderer as the program draws.
function(larkspire_display_gtest target)
  cmake_parse_arguments(ARG "" "SOFTWARE_RENDERER" "DEPENDS" ${ARGN})
  larkspire_add_gtest_executable(${target} MAIN larkspire_display_test_main DEPENDS ${ARG_DEPENDS} DISPLAY_SLOT)
  if(TARGET ${target})
    # The program's delegate, launched by a display test, reaches the keyring through the keychain module itself.
    larkspire_test_loads_keychain_module(${target})
  endif()
  if(ARG_SOFTWARE_RENDERER AND TARGET ${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        TEST_PREFIX "software/" TEST_FILTER "${ARG_SOFTWARE_RENDERER}"
        PROPERTIES RESOURCE_GROUPS display:1 TIMEOUT 120 ENVIRONMENT "LARKSPIRE_TEST_RENDERER=software"
        FIXTURES_REQUIRED ${LARKSPIRE_TEST_FIXTURES})
  endif()
endfunction()
