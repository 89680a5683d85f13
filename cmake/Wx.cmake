# wxWidgets as one INTERFACE target, dayloom_wx. find_package gives only variables;
# link this target to the drawing and window parts and nowhere else.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
add_library(dayloom_wx INTERFACE)
target_include_directories(dayloom_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(dayloom_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(dayloom_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(dayloom_wx INTERFACE ${wxWidgets_LIBRARIES})

# GTK itself, for what wx does not reach: the styling of dialogs built from templates and the
# tests' screen captures. Only the controls and the window tests link it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

# fontconfig: the font list asks it which fonts are TrueType and which are symbol fonts.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
