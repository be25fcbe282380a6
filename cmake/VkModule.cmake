# add_vk_module(name SOURCES a.cpp b.cpp [PACKAGE] [DESTINATION subfolder] [OUTPUT_DIRECTORY folder]
#               [TARGET target] [APP_COPY] [DATA file...])
# Builds a loadable module: a shared object with hidden symbols that links libvk and exports
# only what VK_MODULE defines (its API version and its entry point). It lands in the application
# folder under DESTINATION (default "modules") as <name>.so, or in OUTPUT_DIRECTORY when given.
# With PACKAGE it goes into the content package instead: under "modules/" of the content folder,
# in DESTINATION below it when given (PACKAGE DESTINATION lees gives modules/lees/<name>.so), and
# the package is rebuilt whenever the module is.
# DATA names files a packaged module reads by their bare names; they lie beside its module file in
# the content folder. With APP_COPY a packaged module and its DATA files go into the application
# folder's modules/<DESTINATION>/ as well, where the host finds them when no content is installed.
# The target is vkmod_<name>, or TARGET when given (test stand-ins of a real module's file name).
# Every module made outside tests/ is one the application loads: the target `application`
# builds them with the executable and the content, and nothing else.
function(add_vk_module name)
  cmake_parse_arguments(ARG "PACKAGE;APP_COPY" "DESTINATION;OUTPUT_DIRECTORY;TARGET" "SOURCES;DATA" ${ARGN})
  if((ARG_APP_COPY OR ARG_DATA) AND NOT ARG_PACKAGE)
    message(FATAL_ERROR "add_vk_module(${name}): APP_COPY and DATA go with PACKAGE")
  endif()
  set(subfolder modules)
  if(ARG_DESTINATION)
    set(subfolder modules/${ARG_DESTINATION})
  endif()
  set(target vkmod_${name})
  if(ARG_TARGET)
    set(target ${ARG_TARGET})
  endif()
  if(ARG_PACKAGE)
    set(packaged ${VK_CONTENT_STAGE}/modules)
    if(ARG_DESTINATION)
      set(packaged ${packaged}/${ARG_DESTINATION})
    endif()
    if(NOT ARG_OUTPUT_DIRECTORY)
      set(ARG_OUTPUT_DIRECTORY ${packaged})
    endif()
    set_property(GLOBAL APPEND PROPERTY VK_PACKAGED_MODULES ${target})
  endif()
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION modules)
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${VK_APP_DIR}/${ARG_DESTINATION})
  endif()
  add_library(${target} MODULE ${ARG_SOURCES})
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/tests/" in_tests)
  if(NOT in_tests EQUAL 0)
    set_property(GLOBAL APPEND PROPERTY VK_APP_MODULES ${target})
  endif()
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

  foreach(data IN LISTS ARG_DATA)
    get_filename_component(data ${data} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(dataname ${data} NAME)
    vk_content_file(${data} ${subfolder}/${dataname})
    if(ARG_APP_COPY)
      configure_file(${data} ${VK_APP_DIR}/${subfolder}/${dataname} COPYONLY)
    endif()
  endforeach()
  if(ARG_APP_COPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VK_APP_DIR}/${subfolder}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${VK_APP_DIR}/${subfolder}/
      VERBATIM)
  endif()
endfunction()
