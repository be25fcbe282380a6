# The content build: narration, effects, music and pictures are generated into the build folder
# from the sources under content/, never kept in git. Everything the content package holds is
# staged under VK_CONTENT_STAGE (the tree of the installed content folder); the application
# folder VK_APP_DIR gets music, fonts, the content-info file and the packaged archive.
#
# Each generated file is one build step whose command line carries its recipe, so editing one
# line of a table regenerates that file only, and Ninja runs the steps in parallel.

set(VK_CONTENT_STAGE ${CMAKE_BINARY_DIR}/content-stage)
set(VK_CONTENT_ZIP vumcontent_afr.zip)
set(VK_CONTENT_ID vum_afr_1)
set(VK_CONTENT_BASEURL "https://content.example.org/vum/" CACHE STRING "Where the content package is downloaded from")
set(VK_INTRO_MOVIE "modules/intro_afr.so" CACHE STRING "The intro module named by the content-info file")
file(MAKE_DIRECTORY ${VK_CONTENT_STAGE})
# The folders every installed content folder has, even before anything fills them: the modules,
# the narration of both languages, the effects and the spelling pictures. The package lists them
# as folder entries, so the unpacked content folder has them too.
set(VK_CONTENT_FOLDERS modules sounds/afr sounds/eng soundfx/mp3 piclib_a piclib_e)
foreach(folder IN LISTS VK_CONTENT_FOLDERS)
  file(MAKE_DIRECTORY ${VK_CONTENT_STAGE}/${folder})
endforeach()
set_property(GLOBAL PROPERTY VK_CONTENT_FILES "")
set_property(GLOBAL PROPERTY VK_APP_FILES "")
set_property(GLOBAL PROPERTY VK_PREINSTALLED "")
# The pre-installed content folder of the application folder: the few files of the content that
# the application needs before the content package is installed (the host points its content
# folder there until then).
set(VK_PREINSTALLED_DIR ${VK_APP_DIR}/preinstalled)

function(_vk_add_output kind file)
  set_property(GLOBAL APPEND PROPERTY ${kind} ${file})
endfunction()

# Custom commands only get build rules through a target of their own folder, so every table
# (or single file) gets a small target, which the package waits for.
function(_vk_content_target files)
  string(MD5 id "${files}")
  string(SUBSTRING ${id} 0 12 id)
  add_custom_target(content_${id} DEPENDS ${files})
  set_property(GLOBAL APPEND PROPERTY VK_CONTENT_TARGETS content_${id})
endfunction()

# vk_narration(TABLE)
# A table has one line per recording: path in the content folder <TAB> language (a or e) <TAB>
# text. Lines starting with # are comments. File names are lower-cased, as they are when loaded.
function(vk_narration table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} lines ENCODING UTF-8)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields n)
    if(NOT n EQUAL 3)
      message(FATAL_ERROR "${table}: a line needs path, language and text: ${line}")
    endif()
    list(GET fields 0 path)
    list(GET fields 1 lang)
    list(GET fields 2 text)
    string(TOLOWER "${path}" path)
    set(out ${VK_CONTENT_STAGE}/${path})
    # Modules share some words ("kat" is read and spelled): a recording another table already
    # makes is made once, by the table that came first.
    get_property(claimed GLOBAL PROPERTY VK_CONTENT_FILES)
    if(out IN_LIST claimed)
      continue()
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_SOURCE_DIR}/tools/narrate.sh ${lang} ${out} "${text}"
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/narrate.sh
      COMMENT "narration ${path}" VERBATIM)
    _vk_add_output(VK_CONTENT_FILES ${out})
    list(APPEND outs ${out})
  endforeach()
  if(outs)
    _vk_content_target("${outs}")
  endif()
endfunction()

# vk_soundfx(TABLE)
# One line per effect: path in the content folder <TAB> sox synthesis arguments. A bare file name
# ("klik.mp3") goes into the effects folder "soundfx/mp3/", where the activities look for it.
function(vk_soundfx table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 path)
    list(GET fields 1 recipe)
    if(NOT path MATCHES "/")
      set(path soundfx/mp3/${path})
    endif()
    separate_arguments(args UNIX_COMMAND "${recipe}")
    set(out ${VK_CONTENT_STAGE}/${path})
    # Activities share effects ("pong1.mp3"): one that another table already makes is made once.
    get_property(claimed GLOBAL PROPERTY VK_CONTENT_FILES)
    if(out IN_LIST claimed)
      continue()
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_SOURCE_DIR}/tools/soundfx.sh ${out} ${args}
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundfx.sh
      COMMENT "effect ${path}" VERBATIM)
    _vk_add_output(VK_CONTENT_FILES ${out})
    list(APPEND outs ${out})
  endforeach()
  if(outs)
    _vk_content_target("${outs}")
  endif()
endfunction()

# vk_music(STYLE OUT) : a composed tune in the application folder (OUT relative to it).
function(vk_music style path)
  set(out ${VK_APP_DIR}/${path})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/music.sh ${style} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/music.sh ${CMAKE_SOURCE_DIR}/tools/tune.py
    COMMENT "music ${path}" VERBATIM)
  _vk_add_output(VK_APP_FILES ${out})
  _vk_content_target(${out})
endfunction()

# vk_content_file(SOURCE DEST) : copies a data file into the content folder. A relative SOURCE is
# taken from the calling folder.
function(vk_content_file src dest)
  get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(out ${VK_CONTENT_STAGE}/${dest})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src} COMMENT "content ${dest}" VERBATIM)
  _vk_add_output(VK_CONTENT_FILES ${out})
  _vk_content_target(${out})
endfunction()

# vk_svg_picture(SVG DEST WIDTH HEIGHT) : renders an SVG into the content folder as PNG or JPEG
# (by DEST's ending).
function(vk_svg_picture svg dest width height)
  get_filename_component(svg ${svg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(out ${VK_CONTENT_STAGE}/${dest})
  add_custom_command(OUTPUT ${out}
    COMMAND vk_svgrender ${svg} ${out} ${width} ${height}
    DEPENDS ${svg} vk_svgrender COMMENT "picture ${dest}" VERBATIM)
  _vk_add_output(VK_CONTENT_FILES ${out})
  _vk_content_target(${out})
endfunction()

# vk_piclib(LANG SVG WORD) : a spelling picture, "piclib_LANG/word.jpg" (the word lower-cased, as
# the activity asks for it), 400 × 400 like the frame it is shown in.
function(vk_piclib lang svg word)
  if(NOT lang MATCHES "^[ae]$")
    message(FATAL_ERROR "vk_piclib: the language is a or e, not ${lang}")
  endif()
  string(TOLOWER "${word}" word)
  vk_svg_picture(${svg} piclib_${lang}/${word}.jpg 400 400)
endfunction()

# vk_preinstalled(PATH...) : content files (paths in the content folder, made by a table) that the
# application folder carries as well, in its pre-installed content folder: what the learner-name
# screen, the menu and the goodbye play on a first start, before the content is installed.
function(vk_preinstalled)
  foreach(path IN LISTS ARGN)
    string(TOLOWER "${path}" path)
    set_property(GLOBAL APPEND PROPERTY VK_PREINSTALLED ${path})
  endforeach()
endfunction()

# Called once, after every module and table is known: packs the staged content folder into the
# archive under "data_afr/" of the application folder and writes the content-info file.
function(vk_content_package)
  get_property(files GLOBAL PROPERTY VK_CONTENT_FILES)
  get_property(modules GLOBAL PROPERTY VK_PACKAGED_MODULES)
  set(zip ${VK_APP_DIR}/data_afr/${VK_CONTENT_ZIP})
  set(cif ${VK_APP_DIR}/contentinfo_afr.cif)
  list(TRANSFORM VK_CONTENT_FOLDERS PREPEND ${VK_CONTENT_STAGE}/ OUTPUT_VARIABLE folders)
  # The manifest names exactly what the package holds, so a file that a table no longer names
  # leaves the package even though an earlier build left it in the stage; it is rewritten only
  # when its list changes, and then the package is rebuilt.
  set(manifest ${CMAKE_BINARY_DIR}/content-manifest.txt)
  set(lines "")
  foreach(folder IN LISTS folders)
    string(APPEND lines "${folder}/\n")
  endforeach()
  foreach(file IN LISTS files)
    string(APPEND lines "${file}\n")
  endforeach()
  foreach(module IN LISTS modules)
    string(APPEND lines "$<TARGET_FILE:${module}>\n")
  endforeach()
  file(GENERATE OUTPUT ${manifest} CONTENT "${lines}")
  add_custom_command(OUTPUT ${zip} ${cif}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folders}
    COMMAND vk_pack ${VK_CONTENT_STAGE} ${zip} ${cif} ${VK_CONTENT_ID} ${VK_CONTENT_BASEURL} ${VK_INTRO_MOVIE} ${manifest}
    DEPENDS vk_pack ${manifest} ${files} ${modules}
    COMMENT "content package ${VK_CONTENT_ZIP}" VERBATIM)
  get_property(targets GLOBAL PROPERTY VK_CONTENT_TARGETS)
  add_custom_target(content_package DEPENDS ${zip} ${cif})
  if(targets)
    add_dependencies(content_package ${targets})
  endif()

  get_property(preinstalled GLOBAL PROPERTY VK_PREINSTALLED)
  set(copies "")
  foreach(path IN LISTS preinstalled)
    if(NOT ${VK_CONTENT_STAGE}/${path} IN_LIST files)
      message(FATAL_ERROR "vk_preinstalled: no table makes ${path}")
    endif()
    add_custom_command(OUTPUT ${VK_PREINSTALLED_DIR}/${path}
      COMMAND ${CMAKE_COMMAND} -E copy ${VK_CONTENT_STAGE}/${path} ${VK_PREINSTALLED_DIR}/${path}
      DEPENDS ${VK_CONTENT_STAGE}/${path} COMMENT "pre-installed ${path}" VERBATIM)
    list(APPEND copies ${VK_PREINSTALLED_DIR}/${path})
  endforeach()
  add_custom_target(content_preinstalled DEPENDS ${copies})
  if(targets)
    add_dependencies(content_preinstalled ${targets})
  endif()

  add_custom_target(content ALL)
  add_dependencies(content content_package content_preinstalled)
endfunction()
