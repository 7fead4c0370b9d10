# The program's German and French texts: translations/*.ts, kept up to date from the
# sources with `cmake --build build --target update_translations` (lupdate), compiled to
# .qm files beside the program (bin/translations/) and installed to share/quenvik/.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(QUENVIK_TS_FILES
  ${PROJECT_SOURCE_DIR}/translations/quenvik_de.ts
  ${PROJECT_SOURCE_DIR}/translations/quenvik_fr.ts)
set_source_files_properties(${QUENVIK_TS_FILES} PROPERTIES
  OUTPUT_LOCATION ${QUENVIK_BIN_DIR}/translations)
# Every part's texts: tr() in the Qt parts, QUENVIK_TEXT (base/user_text.h) in the others.
file(GLOB_RECURSE QUENVIK_TRANSLATED_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
set(QUENVIK_LUPDATE_OPTIONS -no-obsolete -locations none -tr-function-alias QT_TRANSLATE_NOOP+=QUENVIK_TEXT)
# Qt 6.7 names the lrelease target after the project unless told, and may defer the call
# to the end of the folder: the names are given and the call made at once, so that every
# Qt has quenvik_app_lrelease and the .qm list below.
set(QUENVIK_TRANSLATIONS_NEWER_QT)
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.7)
  set(QUENVIK_TRANSLATIONS_NEWER_QT
    LRELEASE_TARGET quenvik_app_lrelease LUPDATE_TARGET quenvik_app_lupdate IMMEDIATE_CALL)
endif()
qt_add_translations(quenvik_app ${QUENVIK_TRANSLATIONS_NEWER_QT}
  TS_FILES ${QUENVIK_TS_FILES}
  SOURCES ${QUENVIK_TRANSLATED_SOURCES}
  LUPDATE_OPTIONS ${QUENVIK_LUPDATE_OPTIONS}
  QM_FILES_OUTPUT_VARIABLE QUENVIK_QM_FILES)
install(FILES ${QUENVIK_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quenvik/translations)
file(RELATIVE_PATH QUENVIK_INSTALLED_TRANSLATIONS
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/quenvik ${CMAKE_INSTALL_FULL_DATADIR}/quenvik/translations)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/startup/translations.cpp
  TARGET_DIRECTORY quenvik_app PROPERTIES
  COMPILE_DEFINITIONS QUENVIK_INSTALLED_TRANSLATIONS="${QUENVIK_INSTALLED_TRANSLATIONS}")
