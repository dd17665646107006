# The layers of src/ as the build enforces them.
#
# Every folder of src/ is one library, and its sources see only the folders it
# names. Each library gets an include root of its own in the build folder that
# holds a link to its folder and nothing else; a library compiles against its
# own root and the roots of the layers it lists, never their dependencies in
# turn. So "backends/..." from core/ or "core/..." from platform/ is simply a
# missing file, and a layer that needs another says so here.
#
# Headers of outside libraries cannot be hidden that way (they all sit in
# /usr/include), so a build step reads every source of a layer and fails on an
# #include <...> that its rule does not allow.

set(BUSKER_ROOTS ${CMAKE_BINARY_DIR}/layer-roots)
set(BUSKER_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
# The standard library: names without a dot or a folder (<vector>, <cstdint>).
set(BUSKER_STD "[a-z_0-9]+")

# A root holding links to the given folders of src/. A folder that does not
# exist yet (a layer with no classes) leaves a dangling link, which is fine.
function(busker_root name)
  set(root ${BUSKER_ROOTS}/${name})
  foreach(d ${ARGN})
    get_filename_component(parent ${root}/${d} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${d})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${d} ${root}/${d} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Checks the <...> includes of the sources and headers in dirs against the
# regular expression allow, before name is compiled.
function(busker_check_includes name allow)
  set(files)
  foreach(d ${ARGN})
    file(GLOB_RECURSE f CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp ${CMAKE_SOURCE_DIR}/src/${d}/*.h)
    list(APPEND files ${f})
  endforeach()
  set(cfg ${BUSKER_ROOTS}/${name}.includes.cmake)
  set(stamp ${BUSKER_ROOTS}/${name}.includes.ok)
  file(CONFIGURE OUTPUT ${cfg} CONTENT
       "set(LAYER [=[${name}]=])\nset(ALLOW [=[^(${allow})$]=])\nset(FILES [=[${files}]=])\n" @ONLY)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DCFG=${cfg} -DSTAMP=${stamp} -P ${BUSKER_CHECK_INCLUDES}
    DEPENDS ${files} ${cfg} ${BUSKER_CHECK_INCLUDES}
    COMMENT "Checking the includes of ${name}" VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# busker_layer(NAME DIRS folder... [LAYERS layer...] [LIBS library...] ALLOW regex)
# LAYERS are the busker layers whose headers it includes (only their own
# folders become visible), LIBS the outside libraries it uses (visible to
# whoever includes its headers too), ALLOW the <...> includes it may write.
function(busker_layer name)
  cmake_parse_arguments(L "" "ALLOW" "DIRS;LAYERS;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(FILTER s EXCLUDE REGEX ".*/main\\.cpp$")
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    # A layer without classes yet still links as a target.
    set(srcs ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${name} STATIC ${srcs})
  busker_root(${name} ${L_DIRS})
  target_include_directories(${name} PUBLIC ${BUSKER_ROOTS}/${name})
  target_link_libraries(${name} PRIVATE ${L_LAYERS} PUBLIC ${L_LIBS})
  set_target_properties(${name} PROPERTIES BUSKER_LAYERS "${L_LAYERS}")
  busker_check_includes(${name} "${L_ALLOW}" ${L_DIRS})
endfunction()

# A shared module that the desktop backend loads on first use. It sees only
# its own folder and its one library; ${name}_api carries just its folder, for
# the backend that includes the module's plain-C++ interface. SHARE names
# single files of src/ (plain std code, a header and its source) that the
# module compiles in as well, so it can use them without seeing their layer.
function(busker_module name dir)
  cmake_parse_arguments(M "" "ALLOW" "LIBS;SHARE" ${ARGN})
  file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/backends/${dir}/*.cpp)
  foreach(f ${M_SHARE})
    if(f MATCHES "\\.cpp$")
      list(APPEND s ${CMAKE_SOURCE_DIR}/src/${f})
    endif()
  endforeach()
  add_library(${name} SHARED ${s})
  busker_root(${name} backends/${dir} ${M_SHARE})
  target_include_directories(${name} PRIVATE ${BUSKER_ROOTS}/${name})
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # Every symbol a module uses must come from its library or the program.
  # Clang's sanitizer runtimes live in the program alone, so a module of a
  # clang sanitizer build leaves their hooks open; the other builds check.
  if(NOT (BUSKER_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  busker_check_includes(${name} "${M_ALLOW}" backends/${dir})
  add_library(${name}_api INTERFACE)
  target_include_directories(${name}_api INTERFACE ${BUSKER_ROOTS}/${name})
endfunction()

# A file compiled (on demand only) exactly as a source of the given layer
# would be: the tests use it to show that a wrong include fails.
function(busker_layer_probe name layer file)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${file})
  get_target_property(layers ${layer} BUSKER_LAYERS)
  target_include_directories(${name} PRIVATE ${BUSKER_ROOTS}/${layer})
  if(layers)
    target_link_libraries(${name} PRIVATE ${layers})
  endif()
endfunction()
