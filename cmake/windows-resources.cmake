# The Windows program's resource script, made from data/windows/*.in with the project's
# version: quarn_windows_resources(TARGET) adds it to TARGET's sources.
set(QUARN_WINDOWS_DATA_DIR ${PROJECT_SOURCE_DIR}/data/windows)

# Windows versions have four numbers; the project's missing ones are 0.
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    set(QUARN_VERSION_${part} 0)
  else()
    set(QUARN_VERSION_${part} ${PROJECT_VERSION_${part}})
  endif()
endforeach()
set(QUARN_VERSION_QUAD "${QUARN_VERSION_MAJOR}.${QUARN_VERSION_MINOR}.${QUARN_VERSION_PATCH}.${QUARN_VERSION_TWEAK}")
set(QUARN_VERSION_COMMAS "${QUARN_VERSION_MAJOR},${QUARN_VERSION_MINOR},${QUARN_VERSION_PATCH},${QUARN_VERSION_TWEAK}")

function(quarn_windows_resources target)
  set(QUARN_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/quarn-launcher.manifest)
  configure_file(${QUARN_WINDOWS_DATA_DIR}/quarn-launcher.manifest.in ${QUARN_MANIFEST} @ONLY)
  configure_file(${QUARN_WINDOWS_DATA_DIR}/quarn-launcher.rc.in ${CMAKE_CURRENT_BINARY_DIR}/quarn-launcher.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/quarn-launcher.rc)
  # windres reads the icon and the manifest when it compiles the script.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/quarn-launcher.rc PROPERTIES
    OBJECT_DEPENDS "${QUARN_WINDOWS_DATA_DIR}/quarn-launcher.ico;${QUARN_MANIFEST}")
endfunction()
