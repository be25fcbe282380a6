# The faces the application draws its text with travel in the application folder under fonts/,
# copied from the Debian font packages, so that text looks the same on every machine and in
# headless runs whatever fonts the user has. Each face goes with its package's licence.
#
# Include after add_library(vk): the library then depends on the copy, so building any program
# that links it lays the fonts out.

if(NOT DEFINED VK_APP_DIR)
  set(VK_APP_DIR ${CMAKE_BINARY_DIR}/app)
endif()
set(VK_FONT_DIR ${VK_APP_DIR}/fonts)

# Andika for the embedded faces (made for beginning readers), Liberation Sans for the device
# face, DejaVu Sans for every character the other two lack.
set(VK_FONT_SOURCES
  /usr/share/fonts/truetype/andika/Andika-Regular.ttf
  /usr/share/fonts/truetype/andika/Andika-Bold.ttf
  /usr/share/fonts/truetype/andika/Andika-Italic.ttf
  /usr/share/fonts/truetype/andika/Andika-BoldItalic.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(VK_FONT_LICENSES
  "/usr/share/doc/fonts-sil-andika/copyright|Andika-LICENSE.txt"
  "/usr/share/doc/fonts-liberation/copyright|LiberationSans-LICENSE.txt"
  "/usr/share/doc/fonts-dejavu-core/copyright|DejaVuSans-LICENSE.txt")

file(MAKE_DIRECTORY ${VK_FONT_DIR})
set(vk_font_outputs)
foreach(source ${VK_FONT_SOURCES})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "Font ${source} is missing: run scripts/deps.sh (fonts-sil-andika, fonts-liberation, "
      "fonts-dejavu-core)")
  endif()
  get_filename_component(name ${source} NAME)
  list(APPEND vk_font_outputs ${VK_FONT_DIR}/${name})
  add_custom_command(OUTPUT ${VK_FONT_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${VK_FONT_DIR}/${name}
    DEPENDS ${source} VERBATIM)
endforeach()
foreach(entry ${VK_FONT_LICENSES})
  string(REPLACE "|" ";" parts ${entry})
  list(GET parts 0 source)
  list(GET parts 1 name)
  if(EXISTS ${source})
    list(APPEND vk_font_outputs ${VK_FONT_DIR}/${name})
    add_custom_command(OUTPUT ${VK_FONT_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${VK_FONT_DIR}/${name}
      DEPENDS ${source} VERBATIM)
  endif()
endforeach()
add_custom_target(vk_fonts ALL DEPENDS ${vk_font_outputs})
if(TARGET vk)
  add_dependencies(vk vk_fonts)
endif()
