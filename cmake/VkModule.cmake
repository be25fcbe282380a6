# add_vk_module(name SOURCES a.cpp b.cpp [DESTINATION subfolder])
# Builds a loadable module: a shared object with hidden symbols that links libvk and exports
# only its entry point. It lands in the application folder under DESTINATION (default
# "modules") as <name>.so.
function(add_vk_module name)
  cmake_parse_arguments(ARG "" "DESTINATION" "SOURCES" ${ARGN})
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION modules)
  endif()
  set(target vkmod_${name})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE vk)
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden -fno-gnu-unique)
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${VK_APP_DIR}/${ARG_DESTINATION})
endfunction()
