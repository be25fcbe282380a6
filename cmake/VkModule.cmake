# add_vk_module(name SOURCES a.cpp b.cpp [PACKAGE] [DESTINATION subfolder] [OUTPUT_DIRECTORY folder]
#               [TARGET target])
# Builds a loadable module: a shared object with hidden symbols that links libvk and exports
# only what VK_MODULE defines (its API version and its entry point). It lands in the application
# folder under DESTINATION (default "modules") as <name>.so, or in OUTPUT_DIRECTORY when given.
# With PACKAGE it goes into the content package instead: under "modules/" of the content folder,
# in DESTINATION below it when given (PACKAGE DESTINATION lees gives modules/lees/<name>.so), and
# the package is rebuilt whenever the module is.
# The target is vkmod_<name>, or TARGET when given: two modules of the same file name (a screen and
# a test's stand-in for it) need targets of their own.
function(add_vk_module name)
  cmake_parse_arguments(ARG "PACKAGE" "DESTINATION;OUTPUT_DIRECTORY;TARGET" "SOURCES" ${ARGN})
  if(NOT ARG_TARGET)
    set(ARG_TARGET vkmod_${name})
  endif()
  if(ARG_PACKAGE)
    set(packaged ${VK_CONTENT_STAGE}/modules)
    if(ARG_DESTINATION)
      set(packaged ${packaged}/${ARG_DESTINATION})
    endif()
    if(NOT ARG_OUTPUT_DIRECTORY)
      set(ARG_OUTPUT_DIRECTORY ${packaged})
    endif()
    set_property(GLOBAL APPEND PROPERTY VK_PACKAGED_MODULES ${ARG_TARGET})
  endif()
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION modules)
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${VK_APP_DIR}/${ARG_DESTINATION})
  endif()
  set(target ${ARG_TARGET})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE vk)
  # Hidden by default: a module's own classes stay its own, and only libvk's (marked VK_API) are
  # shared. Without -fno-gnu-unique, GCC marks the statics of inline functions and templates
  # STB_GNU_UNIQUE, which merges them across modules and pins the module in memory.
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  # Every symbol a module uses must come from libvk or the system libraries it links, found
  # when the module is built rather than when the application loads it.
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()
