# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon: quatrelo_icongen draws it at build time; the pictures become resources of
# quatrelo_art (":/icon/icon-<size>.png", the window's icon) and, with the SVG, the icons that
# are installed into the desktop's theme.
add_executable(quatrelo_icongen ArtStyle.cpp Icon.cpp SkinKit.cpp icongen.cpp)
target_include_directories(quatrelo_icongen PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(quatrelo_icongen PRIVATE Qt6::Gui)

set(QUATRELO_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icon)
# The sizes are listed once, in QuatreloIcon.h.
file(READ include/QuatreloIcon.h icon_header)
if(NOT icon_header MATCHES "IconSizes\\[\\] = {([0-9, ]+)}")
    message(FATAL_ERROR "No IconSizes in include/QuatreloIcon.h")
endif()
string(REGEX REPLACE " *, *" ";" QUATRELO_ICON_SIZES "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS include/QuatreloIcon.h)
set(icon_pictures)
foreach(size ${QUATRELO_ICON_SIZES})
    list(APPEND icon_pictures ${QUATRELO_ICON_DIR}/icon-${size}.png)
endforeach()

add_custom_command(
    OUTPUT ${icon_pictures} ${QUATRELO_ICON_DIR}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${artgen_runtime}
        $<TARGET_FILE:quatrelo_icongen> ${QUATRELO_ICON_DIR}
    DEPENDS quatrelo_icongen
    COMMENT "Drawing the program's icon"
    VERBATIM
)
add_custom_target(quatrelo_icon_pictures ALL DEPENDS ${icon_pictures} ${QUATRELO_ICON_DIR}/icon.svg)

qt_add_resources(quatrelo_art quatrelo_icon_qrc
    PREFIX /icon
    BASE ${QUATRELO_ICON_DIR}
    FILES ${icon_pictures}
    OUTPUT_TARGETS icon_resource_targets
)
target_link_libraries(quatrelo_art PUBLIC Qt6::Gui)
foreach(target quatrelo_art ${icon_resource_targets})
    add_dependencies(${target} quatrelo_icon_pictures)
endforeach()

# For the install rules and the tests.
set_property(GLOBAL PROPERTY QUATRELO_ICON_DIR ${QUATRELO_ICON_DIR})
set_property(GLOBAL PROPERTY QUATRELO_ICON_SIZES ${QUATRELO_ICON_SIZES})
