# vk_activity(name [FOLDER folder] [TARGET target] MAIN main.cpp... [PARTS part.cpp...]
#             [DATA file...] [NARRATION table...] [EFFECTS table...] [PICTURES table...])
# One call makes an activity of the folder it is written in:
# - PARTS: the activity's pieces that stand on their own, compiled once into the static library
#   <name>_parts, which the module links and the activity's tests use directly;
# - the module <name>.so from MAIN and the parts, packaged under modules/<folder>/ of the content
#   folder and copied into the application folder's modules/<folder>/ as well, where the host
#   finds it when no content is installed (FOLDER defaults to the name, TARGET to vkmod_<name>);
# - DATA: files the module reads by their bare names, beside its module file in both places;
# - NARRATION and EFFECTS: tables of recordings and effects (see vk_narration and vk_soundfx);
# - PICTURES: tables of pictures rendered from SVG, one line "dest<TAB>drawing.svg<TAB>w<TAB>h",
#   the drawing relative to the activity's folder.
# The activity's tests live in tests/<area>/ and call vk_activity_tests(name) there.
function(vk_activity name)
  cmake_parse_arguments(ARG "" "FOLDER;TARGET" "MAIN;PARTS;DATA;NARRATION;EFFECTS;PICTURES" ${ARGN})
  if(NOT ARG_MAIN)
    message(FATAL_ERROR "vk_activity(${name}): MAIN names the source of the module's main clip")
  endif()
  set(folder ${name})
  if(ARG_FOLDER)
    set(folder ${ARG_FOLDER})
  endif()
  set(target vkmod_${name})
  if(ARG_TARGET)
    set(target ${ARG_TARGET})
  endif()

  set(parts "")
  if(ARG_PARTS)
    set(parts ${name}_parts)
    add_library(${parts} STATIC ${ARG_PARTS})
    target_link_libraries(${parts} PUBLIC vk)
    set_target_properties(${parts} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${parts} PRIVATE -fno-gnu-unique)
    endif()
  endif()

  add_vk_module(${name} TARGET ${target} SOURCES ${ARG_MAIN} PACKAGE DESTINATION ${folder} APP_COPY
    DATA ${ARG_DATA})
  if(parts)
    target_link_libraries(${target} PRIVATE ${parts})
  endif()

  foreach(table IN LISTS ARG_NARRATION)
    get_filename_component(table ${table} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    vk_narration(${table})
  endforeach()
  foreach(table IN LISTS ARG_EFFECTS)
    get_filename_component(table ${table} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    vk_soundfx(${table})
  endforeach()
  foreach(table IN LISTS ARG_PICTURES)
    get_filename_component(table ${table} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} rows)
    foreach(row IN LISTS rows)
      if(row MATCHES "^#" OR row STREQUAL "")
        continue()
      endif()
      string(REPLACE "\t" ";" fields "${row}")
      list(LENGTH fields n)
      if(NOT n EQUAL 4)
        message(FATAL_ERROR "${table}: a line needs destination, drawing, width and height: ${row}")
      endif()
      list(GET fields 0 dest)
      list(GET fields 1 drawing)
      list(GET fields 2 width)
      list(GET fields 3 height)
      vk_svg_picture(${CMAKE_CURRENT_SOURCE_DIR}/${drawing} ${dest} ${width} ${height})
    endforeach()
  endforeach()

  set_property(GLOBAL APPEND PROPERTY VK_ACTIVITIES ${name})
  set_property(GLOBAL PROPERTY VK_ACTIVITY_${name}_TARGET ${target})
  set_property(GLOBAL PROPERTY VK_ACTIVITY_${name}_PARTS "${parts}")
  set_property(GLOBAL PROPERTY VK_ACTIVITY_${name}_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# vk_activity_tests(name [TEST test_target])
# Gives an activity's test program (test_<name> by default) what it needs: the activity's parts
# linked in, and these definitions, with the module and the content built first:
#   VK_ACTIVITY_MODULE      the built module file
#   VK_ACTIVITY_SOURCE_DIR  the activity's source folder (its data files)
#   VK_CONTENT_STAGE        the content folder the build stages (sounds, effects, pictures)
#   VK_ACTIVITY_SHOTS       where its screenshots go
function(vk_activity_tests name)
  cmake_parse_arguments(ARG "" "TEST" "" ${ARGN})
  set(test test_${name})
  if(ARG_TEST)
    set(test ${ARG_TEST})
  endif()
  get_property(target GLOBAL PROPERTY VK_ACTIVITY_${name}_TARGET)
  if(NOT target)
    message(FATAL_ERROR "vk_activity_tests(${name}): no activity of that name")
  endif()
  get_property(parts GLOBAL PROPERTY VK_ACTIVITY_${name}_PARTS)
  get_property(source GLOBAL PROPERTY VK_ACTIVITY_${name}_SOURCE_DIR)
  if(parts)
    target_link_libraries(${test} PRIVATE ${parts})
  endif()
  add_dependencies(${test} ${target} content)
  set(shots ${CMAKE_BINARY_DIR}/screenshots/${name})
  file(MAKE_DIRECTORY ${shots})
  target_compile_definitions(${test} PRIVATE
    VK_ACTIVITY_MODULE="$<TARGET_FILE:${target}>"
    VK_ACTIVITY_SOURCE_DIR="${source}"
    VK_CONTENT_STAGE="${VK_CONTENT_STAGE}"
    VK_ACTIVITY_SHOTS="${shots}")
endfunction()
